// The anonymous user id, the install date, "install" before consent, and the first start's
// "install" then "login" through the real analytics service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/hub/MonoService.h"
#include "framework/logging/Dbg.h"
#include "framework/services/analytics/AnalyticsService.h"
#include "framework/services/user/Md5.h"
#include "framework/services/user/UserService.h"
#include "platform/core/WallClock.h"
#include "tests/framework/services/analytics/AnalyticsTestDoubles.h"
#include "tests/support/EngineFixture.h"

using namespace Zelt::Framework::Services;
using namespace Zelt::Framework::Services::User;
using AnalyticsTest::FixedAtt;
using AnalyticsTest::MemoryCoreRecord;
using AnalyticsTest::RecordingAdapter;
using Platform::DateTime;
using Platform::Guid;
using ::testing::ElementsAre;

namespace {

// Prints the digest in byte order as 32 lower-case characters, the form of the expected literals.
std::string Hex(const std::array<std::uint8_t, 16>& digest) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : digest) {
        // The high half goes first: 0x7d gives index 7, then 13, so "7d".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// MD5 works on 64-byte blocks and pads with one marker byte and an 8-byte length. 56 characters
// need 56 + 1 + 8 = 65 bytes, so the padding spills into a second block, while the 80-character
// text already fills more than one block by itself.
TEST(Md5, KnownDigestsAcrossBlockBoundaries) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, hex] : cases) EXPECT_EQ(Hex(Md5(text)), hex) << text.size();
}

// The first three groups have their bytes reversed: 7d29ed6c becomes 6ced297d, bab6 becomes b6ba
// and 89a3 becomes a389. The last eight bytes keep their order. Changing this would give a
// different id for the same source.
TEST(UserIdDerivation, TheDigestOfTheSourceTextIsPrintedWithLittleEndianFirstGroups) {
    // md5("6f9619ff-8b86-d011-b42d-00c04fc964ff") = 7d29ed6c bab6 89a3 24d1 679db788c442
    EXPECT_EQ(UserService::UserIdFrom(Guid::Parse("6f9619ff-8b86-d011-b42d-00c04fc964ff")),
              "6ced297d-b6ba-a389-24d1-679db788c442");
    EXPECT_EQ(UserService::UserIdFrom(Guid::Empty()), "4ac8899f-9f55-3657-36a4-7ff8daed0d33");
}

class UserServiceTest : public TestSupport::EngineFixture {
protected:
    // The order follows the constructor references: analytics needs the hub, and the user service
    // needs analytics. The adapter is shared with the test so that sent events can be read back.
    // Neither service is started here, because the tests differ in what they store first and in
    // when they call `OnInit`.
    void SetUp() override {
        EngineFixture::SetUp();
        hub = std::make_shared<Mono::MonoService>();
        adapter = std::make_shared<RecordingAdapter>();
        analytics = std::make_unique<Analytics::AnalyticsService>(
            record, att, *hub, std::vector<std::shared_ptr<Analytics::IAnalyticsAdapter>>{adapter});
        user = std::make_unique<UserService>(record, *analytics);
    }
    // Released in reverse order of construction, so no service outlives one it was given by
    // reference, and all are gone before the base fixture is torn down.
    void TearDown() override {
        user.reset();
        analytics.reset();
        hub.reset();
        EngineFixture::TearDown();
    }
    // Accepts the 8-4-4-4-12 layout: 32 lower-case hex digits and four dashes make 36 characters.
    // The length is checked first.
    static bool IsIdText(const std::string& id) {
        if (id.size() != 36) return false;
        for (size_t i = 0; i < id.size(); ++i) {
            const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            // Comparing the two flags catches both a missing dash at a group border and a stray
            // dash elsewhere.
            if (dash != (id[i] == '-')) return false;
            // The cast is needed because the character functions are undefined for negative `char`
            // values.
            if (!dash && !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
            if (std::isupper(static_cast<unsigned char>(id[i]))) return false;
        }
        return true;
    }

    // The tests compare stored dates with `DateTime::Now()` for exact equality, so the time must
    // not move between the service's reading and the test's.
    Platform::ScopedWallClock wall{std::make_shared<Platform::ManualWallClock>(
        DateTime(2026, 5, 4, 10, 0, 0).Ticks(), Platform::TimeSpan(2, 0, 0))};
    std::shared_ptr<Mono::MonoService> hub;
    MemoryCoreRecord record;
    FixedAtt att;
    std::shared_ptr<RecordingAdapter> adapter;
    std::unique_ptr<Analytics::AnalyticsService> analytics;
    std::unique_ptr<UserService> user;
};

TEST_F(UserServiceTest, AFirstStartSendsInstallAndStoresTheDateAndANewId) {
    user->OnInit();
    EXPECT_EQ(user->GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_TRUE(user->IsNewInstall());
    // Analytics has not been started at this point, yet the event already reaches the adapter.
    ASSERT_EQ(adapter->EventNames(), std::vector<std::string>{"install"});
    EXPECT_TRUE(adapter->events[0].data.empty());
    EXPECT_TRUE(adapter->events[0].eventPayload.empty());  // sent before any payload is registered

    EXPECT_TRUE(IsIdText(user->GetUserId())) << user->GetUserId();
    // The empty fallback makes a missing row fail here, since the id was just shown to have 36
    // characters.
    EXPECT_EQ(record.Get<std::string>(UserService::USER_ID_KEY, ""), user->GetUserId());
    EXPECT_EQ(record.Get<DateTime>(UserService::INSTALL_DATE, DateTime()), DateTime::Now());
    EXPECT_EQ(user->GetInstallTime(), DateTime::Now());
    EXPECT_EQ(user->GetInstallTime().Kind(), Platform::DateTimeKind::Local);

    const auto& payload = analytics->GetEventPayload();
    // Payload entries are callables, hence the extra `()` that fetches the value.
    EXPECT_EQ(payload.At("user_id")(), Platform::Value(user->GetUserId()));
    EXPECT_EQ(payload.At("install_date")(), Platform::Value(DateTime::Now()));
}

TEST_F(UserServiceTest, AStartWithStoredConsentKeepsEverythingAndSendsNothing) {
    const DateTime installed(2025, 12, 24, 8, 30, 0, Platform::DateTimeKind::Local);
    record.Set(UserService::GDPR_IS_ACCEPTED, true);
    record.Set(UserService::INSTALL_DATE, installed);
    record.Set(UserService::USER_ID_KEY, std::string("kept-id"));
    // The flag is static, so it is on only around `OnInit`, long enough to capture the log line,
    // and does not leak into later tests.
    Zelt::Framework::Utils::Dbg::isLoggable = true;
    user->OnInit();
    Zelt::Framework::Utils::Dbg::isLoggable = false;
    EXPECT_TRUE(HasLog("User id => kept-id  install date => 12/24/2025 08:30:00  is new install => False"));
    EXPECT_FALSE(user->IsNewInstall());
    EXPECT_TRUE(adapter->events.empty());
    EXPECT_EQ(user->GetUserId(), "kept-id");
    EXPECT_EQ(user->GetInstallTime(), installed);
}

// A stored empty text counts as present for `GetUserId`, which returns it without generating
// anything. `OnInit` is the step that treats it as missing and writes a new id.
TEST_F(UserServiceTest, AnEmptyStoredIdIsReturnedBeforeStartAndReplacedAtStart) {
    record.Set(UserService::USER_ID_KEY, std::string());
    EXPECT_EQ(user->GetUserId(), "");
    user->OnInit();
    EXPECT_TRUE(IsIdText(user->GetUserId()));
    EXPECT_EQ(record.Get<std::string>(UserService::USER_ID_KEY, ""), user->GetUserId());
}

// With no row at all, `GetUserId` generates the id itself. `OnInit` must then keep it, or an id
// handed out early would stop matching the user.
TEST_F(UserServiceTest, AnIdAskedForBeforeStartIsGeneratedOnceAndKept) {
    const std::string early = user->GetUserId();
    EXPECT_TRUE(IsIdText(early));
    user->OnInit();
    EXPECT_EQ(user->GetUserId(), early);
}

// Both services see the same fixed time and share analytics, and only the records differ, so the
// ids cannot be derived from the clock alone.
TEST_F(UserServiceTest, TwoInstallsGetDifferentIds) {
    user->OnInit();
    MemoryCoreRecord otherRecord;
    UserService other(otherRecord, *analytics);
    other.OnInit();
    EXPECT_NE(other.GetUserId(), user->GetUserId());
}

TEST_F(UserServiceTest, SetUserIdReplacesTheStoredId) {
    user->OnInit();
    user->SetUserId("chosen");
    EXPECT_EQ(user->GetUserId(), "chosen");
    // Read from the record directly, to show that the new id is written through and not just held
    // in the service.
    EXPECT_EQ(record.Get<std::string>(UserService::USER_ID_KEY, ""), "chosen");
}

TEST_F(UserServiceTest, InstallTakesIndexOneAndTheLoginAfterConsentIndexTwo) {
    // The user service has to start first: it sends "install" and registers its payload entries,
    // which the "login" sent during the analytics start then carries.
    user->OnInit();
    analytics->OnInit();
    ASSERT_EQ(adapter->EventNames(), (std::vector<std::string>{"install", "login"}));
    const auto& login = adapter->events[1];
    // "install" carries no payload but still used up index 1, so "login" gets 2.
    EXPECT_EQ(*login.Payload("event_index"), Platform::Value(2));
    EXPECT_EQ(*login.Payload("session_index"), Platform::Value(1));
    // The user entries lead the payload in the order id, then date, ahead of the event and session
    // indices.
    EXPECT_EQ(login.eventPayload[0].first, "user_id");
    EXPECT_EQ(login.eventPayload[1].first, "install_date");
}

}  // namespace
