// The web-address opener only takes http(s) addresses and, in tests, only records them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sdk/UrlOpener.h"
#include "tests/support/EngineFixture.h"

using Platform::Sdk::UrlOpener;
using ::testing::ElementsAre;

namespace {

// The opener keeps its record in static state, so it is reset on both sides of each test; the
// exact list compared below must hold this test's calls alone.
class UrlOpenerTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UrlOpener::Reset();
    }
    void TearDown() override {
        UrlOpener::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(UrlOpenerTest, OnlyWebAddressesWithoutControlCharactersAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/terms", true},
        {"HTTP://example.org/a?b=c&d=e", true},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"", false},
    };
    for (const auto& [url, openable] : cases) EXPECT_EQ(UrlOpener::OpenURL(url), openable) << url;
    // Accepted addresses are kept in call order and as written: the upper-case scheme passes and
    // is not rewritten.
    EXPECT_THAT(UrlOpener::Opened(), ElementsAre("https://example.org/terms", "HTTP://example.org/a?b=c&d=e"));
    // Two of the eight cases pass, and each of the six refusals, the empty string included, logs
    // one error.
    EXPECT_EQ(CountLogs(Platform::LogType::Error), 6);
}

}  // namespace
