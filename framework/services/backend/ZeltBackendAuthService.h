// Builds the authentication headers the backend checks: a bcrypt token over key, time and nonce.
#pragma once

#include <string>

#include "platform/core/Reflection.h"

namespace Zelt::Framework::Services::ZeltBackendBase::Models::Entities {

struct AuthHeaders {
    AuthHeaders(std::string token, std::string timestamp, std::string nonce)
        : token(std::move(token)), timestamp(std::move(timestamp)), nonce(std::move(nonce)) {}
    std::string token;
    std::string timestamp;
    std::string nonce;
    TESSERA_REFLECT(AuthHeaders, token, timestamp, nonce)
};

}  // namespace Zelt::Framework::Services::ZeltBackendBase::Models::Entities

namespace Zelt::Framework::Services::ZeltBackendBase::Service {

struct ZeltBackendAuthService {
    static constexpr int NONCE_LENGTH = 32;
    static constexpr int BCRYPT_COST = 10;

    static Models::Entities::AuthHeaders GetAuthHeaders(const std::string& secretKey);
    // secretKey + "_" + timestamp + "_" + nonce.
    static std::string CreateHashData(const std::string& timestamp, const std::string& nonce, const std::string& secretKey);
    // The 60-character "$2b$10$..." bcrypt text with a fresh salt from the OS random source.
    static std::string CreateToken(const std::string& hashData);
    // True when `token` is the bcrypt hash of `hashData` (what the server does).
    static bool VerifyToken(const std::string& hashData, const std::string& token);
};

}  // namespace Zelt::Framework::Services::ZeltBackendBase::Service

namespace Zelt::Framework::Services::ZeltBackendBase::Utils {

struct StringUtils {
    static constexpr const char* LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Letters drawn from the OS random source (a clock-seeded generator repeats within a tick).
    static std::string GetRandomStringWithLength(int n);
};

}  // namespace Zelt::Framework::Services::ZeltBackendBase::Utils
