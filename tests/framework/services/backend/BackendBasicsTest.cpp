/*
 * Checks the backend's plain value types without a server: exception texts, hashed auth tokens,
 * random strings, the country table, JSON forms and the region taken from the locale. The inputs
 * are literals and the expected results are exact strings where the output is fixed. Tokens and
 * random strings differ from call to call, so those tests check shape, length and verification
 * instead. The region test changes the process environment and puts it back at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "framework/services/backend/BackendException.h"
#include "framework/services/backend/Country.h"
#include "framework/services/backend/ZeltBackendAuthService.h"

namespace Backend = Zelt::Framework::Services::ZeltBackendBase;
using Backend::Models::Entities::Country;
using Backend::Models::Exceptions::BackendException;
using Backend::Service::ZeltBackendAuthService;
using Backend::Utils::StringUtils;

TEST(BackendException, TextFormsCarryCodeMessageAndDetail) {
    struct Case { BackendException e; const char* text; };
    // A missing detail drops its whole part, so the first text ends after "expired". An empty
    // message keeps its label, which gives "Msg: , Detail: bad".
    const Case cases[] = {
        {BackendException("12003", std::string("expired"), std::nullopt), "Code: 12003, Msg: expired"},
        {BackendException::RequestConnectionError("Connection refused"),
         "Code: 50001, Msg: Couldn't send request., Detail: Connection refused"},
        {BackendException::RequestConnectionTimeoutError("Request timeout"),
         "Code: 50003, Msg: Couldn't send request. Timeout., Detail: Request timeout"},
        {BackendException::RequestError("HTTP/1.1 500 Internal Server Error"),
         "Code: 50002, Msg: Couldn't send request., Detail: HTTP/1.1 500 Internal Server Error"},
        {BackendException::JsonDeSerializationError("bad"), "Code: 11500, Msg: , Detail: bad"},
        {BackendException::ModuleNotFoundException("x"), "Code: 50000, Msg: Module Not Found!, Detail: x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(c.e.what()), c.text);
        EXPECT_EQ(c.e.ToString(), c.text);
    }
}

TEST(BackendAuth, TokensAreBcryptOverKeyTimeAndNonce) {
    const auto a = ZeltBackendAuthService::GetAuthHeaders("secret");
    const auto b = ZeltBackendAuthService::GetAuthHeaders("secret");
    EXPECT_NE(a.nonce, b.nonce);  // even within one millisecond
    EXPECT_NE(a.token, b.token);
    EXPECT_EQ(a.nonce.size(), 32u);
    // A bcrypt string is 60 characters long and opens with its version and cost, here 2b and 10.
    EXPECT_EQ(a.token.size(), 60u);
    EXPECT_EQ(a.token.rfind("$2b$10$", 0), 0u);
    // The salt is random, so hashing the same text again gives another string. The check has to go
    // through VerifyToken, with key, timestamp and nonce joined by underscores.
    EXPECT_TRUE(ZeltBackendAuthService::VerifyToken("secret_" + a.timestamp + "_" + a.nonce, a.token));
    EXPECT_FALSE(ZeltBackendAuthService::VerifyToken("other_" + a.timestamp + "_" + a.nonce, a.token));
    // The key is the last argument but comes first in the text: "1", "n", "k" becomes "k_1_n".
    EXPECT_EQ(ZeltBackendAuthService::CreateHashData("1", "n", "k"), "k_1_n");
}

TEST(BackendAuth, RandomStringsAreLettersOfTheAskedLength) {
    EXPECT_EQ(StringUtils::GetRandomStringWithLength(0), "");
    // A negative length counts as zero and does not throw.
    EXPECT_EQ(StringUtils::GetRandomStringWithLength(-3), "");
    std::set<char> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string s = StringUtils::GetRandomStringWithLength(32);
        ASSERT_EQ(s.size(), 32u);
        for (char ch : s) {
            ASSERT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) << s;
            seen.insert(ch);
        }
    }
    // The bound stays below 52 so that a rare unlucky run does not fail the test, while a
    // generator limited to one letter case, 26 letters, would.
    EXPECT_GT(seen.size(), 45u);  // 1,600 draws reach nearly all 52 letters
}

TEST(BackendCountry, TableOrderAndLookups) {
    ASSERT_EQ(Country::All().size(), 197u);
    EXPECT_EQ(Country::Countries().size(), 197u);  // codes are unique
    EXPECT_EQ(Country::Countries().at("WW")->Name, "World Wide");
    EXPECT_EQ(Country::All()[1].Code, "AF");
    EXPECT_EQ(Country::All().back().Code, "ZW");
    EXPECT_EQ(Country::Afghanistan().LocalizedName, "افغانستان");
    EXPECT_EQ(Country::Albania().LocalizedName, "Shqipëria");
    EXPECT_EQ(Country::Austria().LocalizedName, "Österreich");
    EXPECT_EQ(Country::AntiguaAndBarbuda().Code, "AG");
    // Comparing addresses shows that the map points at the same object the accessor returns, not
    // at a copy.
    EXPECT_EQ(&Country::WorldWide(), Country::Countries().at("WW"));
}

TEST(BackendJson, ModelsUseTheBackendsMemberNames) {
    using Backend::Models::Entities::AuthHeaders;
    namespace Json = Platform::Json;
    // Comparing the dumped text pins the order of the members as well as their names.
    EXPECT_EQ(Json::Dump(Json::ToJson(AuthHeaders("t", "1", "n"))), R"({"token":"t","timestamp":"1","nonce":"n"})");
    EXPECT_EQ(Json::Dump(Json::ToJson(BackendException::RequestConnectionError("refused"))),
              R"({"code":"50001","msg":"Couldn't send request.","detail":"refused"})");
    // Absent optionals are written as null, not left out.
    EXPECT_EQ(Json::Dump(Json::ToJson(BackendException("12003", std::nullopt, std::nullopt))),
              R"({"code":"12003","msg":null,"detail":null})");
    EXPECT_EQ(Json::Dump(Json::ToJson(Country::Austria())), R"({"name":"Austria","localized_name":"Österreich","code":"AT"})");
    Country read;
    Json::Read(Json::Parse(R"({"name":"Chad","localized_name":"Tchad","code":"TD"})"), read);
    EXPECT_EQ(read.LocalizedName, "Tchad");
    EXPECT_EQ(read.Code, "TD");
}

namespace {
struct Scores {
    // The default is not zero, so a value that was skipped can be told from one that was reset.
    int best = 7;
    std::string name;
    TESSERA_REFLECT(Scores, best, name)
};
}  // namespace

TEST(BackendJson, IgnoreErrorsReadsPastBadValues) {
    const auto json = Platform::Json::Parse(R"({"best":"many","name":"ann"})");
    Scores scores;
    // "many" is no int, so best keeps its 7, and reading goes on to name.
    BackendException::IgnoreErrors().Read(json, scores);
    EXPECT_EQ(scores.best, 7);
    EXPECT_EQ(scores.name, "ann");
    Scores strict;
    EXPECT_THROW(Platform::Json::Read(json, strict), Platform::Json::JsonException);
}

TEST(BackendCountry, TheCurrentRegionComesFromTheCulture) {
    const char* saved = std::getenv("LC_ALL");
    // The text is copied because the setenv call below may invalidate the pointer from getenv.
    const std::string previous = saved ? saved : "";
    ::setenv("LC_ALL", "de_AT.UTF-8", 1);
    const auto region = Country::GetCurrentRegion();
    ASSERT_TRUE(region.has_value());
    EXPECT_EQ(region->TwoLetterISORegionName, "AT");
    EXPECT_EQ(region->Name, "AT");
    EXPECT_EQ(Country::GetCurrentTwoLetterISORegionName(), "AT");
    ::setenv("LC_ALL", "C", 1);
    // The "C" locale names no region: the optional is empty and the code is an empty string.
    EXPECT_FALSE(Country::GetCurrentRegion().has_value());
    EXPECT_EQ(Country::GetCurrentTwoLetterISORegionName(), "");
    // A variable that was unset before is removed again, since setting it to "" would not be the
    // same state.
    if (saved) ::setenv("LC_ALL", previous.c_str(), 1);
    else ::unsetenv("LC_ALL");
}
