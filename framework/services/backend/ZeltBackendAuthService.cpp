/*
 * Makes the three values that authenticate a backend request and can check a token against its
 * input. The path runs from the clock and the OS random source to a timestamp and a nonce, which
 * are joined with the secret key and hashed with bcrypt. The timestamp and nonce travel beside the
 * token, since a checker needs them to rebuild the hashed text. No state is kept between calls.
 */
#include "framework/services/backend/ZeltBackendAuthService.h"

#include <crypt.h>
#include <sys/random.h>

#include <chrono>
#include <cstring>

#include "platform/core/Exceptions.h"

namespace Zelt::Framework::Services::ZeltBackendBase {

namespace {
void FillRandom(unsigned char* out, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        // getrandom may deliver fewer bytes than asked, so the loop continues from what has
        // arrived. A signal interruption is retried; other errors throw.
        const ssize_t r = getrandom(out + got, n - got, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            throw Platform::InvalidOperationException("the system random source is unavailable");
        }
        got += static_cast<std::size_t>(r);
    }
}
}  // namespace

std::string Utils::StringUtils::GetRandomStringWithLength(int n) {
    if (n < 1) return "";
    std::string out;
    out.reserve(static_cast<std::size_t>(n));
    unsigned char buf[64];
    while (static_cast<int>(out.size()) < n) {
        FillRandom(buf, sizeof buf);
        for (unsigned char b : buf) {
            // A byte has 256 values, and 256 = 4 * 52 + 48. Keeping 208 to 255 would give the
            // first 48 letters a fifth chance against four for the rest. For example, 207 gives
            // index 51, 'Z', while 208 is dropped.
            if (b >= 208) continue;  // 208 = 4 * 52: rejection keeps the draw uniform
            out += LETTERS[b % 52];
            if (static_cast<int>(out.size()) == n) break;
        }
    }
    return out;
}

std::string Service::ZeltBackendAuthService::CreateHashData(const std::string& timestamp, const std::string& nonce,
                                                            const std::string& secretKey) {
    return secretKey + "_" + timestamp + "_" + nonce;
}

std::string Service::ZeltBackendAuthService::CreateToken(const std::string& hashData) {
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn("$2b$", BCRYPT_COST, nullptr, 0, salt, sizeof salt))
        throw Platform::InvalidOperationException("bcrypt: could not make a salt");
    crypt_data data;
    std::memset(&data, 0, sizeof data);
    // The result points into data, so it must be copied to a string before data goes out of scope;
    // the return does that. A leading '*' is the library's failure mark.
    const char* hash = crypt_r(hashData.c_str(), salt, &data);
    if (!hash || hash[0] == '*') throw Platform::InvalidOperationException("bcrypt: hashing failed");
    return hash;
}

bool Service::ZeltBackendAuthService::VerifyToken(const std::string& hashData, const std::string& token) {
    crypt_data data;
    std::memset(&data, 0, sizeof data);
    // The token itself serves as the setting: its prefix holds the cost and salt, so equal input
    // hashes to the same text.
    const char* hash = crypt_r(hashData.c_str(), token.c_str(), &data);
    return hash && hash[0] != '*' && token == hash;
}

Models::Entities::AuthHeaders Service::ZeltBackendAuthService::GetAuthHeaders(const std::string& secretKey) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
    std::string timestamp = std::to_string(ms);
    std::string nonce = Utils::StringUtils::GetRandomStringWithLength(NONCE_LENGTH);
    std::string token = CreateToken(CreateHashData(timestamp, nonce, secretKey));
    return {std::move(token), std::move(timestamp), std::move(nonce)};
}

}  // namespace Zelt::Framework::Services::ZeltBackendBase
