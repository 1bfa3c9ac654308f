/*
 * Checks the text, severity and filtering of the lines that Dbg writes. The DbgTest fixture hooks
 * a handler into Platform::Log, so a Dbg call made on any thread ends up as an entry in the
 * fixture's list, which the tests then compare in order. The small AudioService class and the
 * global function exist as callers, because the class tag in a line depends on where the call is
 * made. The switch Dbg::isLoggable is shared static state, so the fixture turns it off before and
 * after each test.
 */
#include "framework/logging/Dbg.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/logging/LogColor.h"
#include "framework/services/ServiceStatus.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tests/framework/hub/HubFixture.h"

namespace LoggingTestCallers {

// Stands in for a service whose own members log; its own namespace keeps it apart from the
// real service in the layer's test program.
class AudioService {
public:
    void Warn(const std::string& message) { Zelt::Framework::Utils::Dbg::LogWarning(message); }
    void Info(const std::string& message) { Zelt::Framework::Utils::Dbg::Log(message); }
    void Colored(const std::string& message) { Zelt::Framework::Utils::Dbg::Log(message, Zelt::Framework::Utils::LogColor::DEEP_PINK); }
    // The call sits inside a lambda, yet the expected tag is still the enclosing class,
    // [AudioService].
    void InLambda() {
        auto f = [] { Zelt::Framework::Utils::Dbg::LogError("from lambda"); };
        f();
    }
    static void Async() { Zelt::Framework::Utils::Dbg::LogErrorAsync("async"); }
};

}  // namespace LoggingTestCallers

// Placed outside any class and namespace, so its line has to carry the tag [NoClass].
static void LogFromGlobalFunction() { Zelt::Framework::Utils::Dbg::LogWarning("global"); }

namespace {

using namespace Zelt::Framework::Utils;
using LoggingTestCallers::AudioService;

// One captured log line; the handler's second string argument is dropped.
struct Line {
    std::string text;
    Platform::LogType type;
};

class DbgTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dbg::isLoggable = false;
        // The handler captures this and appends to lines, so it must not outlive the fixture;
        // TearDown removes it with the id kept in hook.
        hook = Platform::Log::AddHandler([this](const std::string& text, const std::string&, Platform::LogType type) {
            lines.push_back({text, type});
        });
    }
    void TearDown() override {
        Platform::Log::RemoveHandler(hook);
        Dbg::isLoggable = false;
    }
    // Builds the expected prefix from the current frame counter. This matches only while no frame
    // passes between the logging call and the comparison.
    std::string Frame() const { return "[" + std::to_string(Platform::Time::frameCount()) + "] "; }

    std::uint64_t hook = 0;
    std::vector<Line> lines;
    AudioService audio;
};

TEST_F(DbgTest, InformationLinesOnlyWhileLoggableWarningsAndErrorsAlways) {
    audio.Info("info");
    Dbg::LogAsync("async info");
    Dbg::Log("coloured", LogColor::RED);
    audio.Warn("w");
    Dbg::LogError("e");
    Dbg::LogWarningAsync("wa");
    // The three information calls add nothing while the switch is off, which leaves w, e and wa in
    // call order.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].type, Platform::LogType::Warning);
    EXPECT_EQ(lines[1].type, Platform::LogType::Error);
    EXPECT_EQ(lines[2].type, Platform::LogType::Warning);

    Dbg::isLoggable = true;
    lines.clear();
    audio.Info("info");
    Dbg::LogAsync("async info");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].type, Platform::LogType::Log);
    EXPECT_EQ(lines[0].text, Frame() + "[AudioService]info");
}

TEST_F(DbgTest, LineIsFrameBlankClassTagAndMessageWithoutBlank) {
    audio.Warn("x");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, Frame() + "[AudioService]x");
    EXPECT_EQ(Dbg::FormatLine(812, "[AudioService]", "x"), "[812] [AudioService]x");
}

// In a running engine the frame field is the engine's frame counter.
class DbgFrameTest : public Zelt::Framework::Testing::EngineTest {};

TEST_F(DbgFrameTest, WarningInFrame812) {
    AudioService audio;
    // The engine is advanced first so that the frame field has a known value to compare with.
    Frames(812);
    audio.Warn("x");
    AudioService::Async();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "[812] [AudioService]x");
    EXPECT_EQ(lines[0].type, Platform::LogType::Warning);
    // Logged in the same frame 812, but the async variant prints -1 in place of the frame number.
    EXPECT_EQ(lines[1].text, "[-1] [AudioService]async");
}

TEST_F(DbgTest, AsyncVariantsPrintMinusOneOnAnyThread) {
    AudioService::Async();
    // Joining before lines is read guarantees that the other thread has finished its push into the
    // vector.
    std::thread([] { Dbg::LogWarningAsync("t"); }).join();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "[-1] [AudioService]async");
    EXPECT_EQ(lines[0].type, Platform::LogType::Error);
    // rfind with position 0 is a starts-with test. Only the prefix is pinned here, not the tag of
    // a lambda inside a test body.
    EXPECT_EQ(lines[1].text.rfind("[-1] [", 0), 0u);
}

TEST_F(DbgTest, ColouredLineWrapsFrameAndClassToo) {
    Dbg::isLoggable = true;
    audio.Colored("saved");
    Dbg::LogAsync("a", LogColor::CYAN);
    ASSERT_EQ(lines.size(), 2u);
    // The opening colour tag comes before the frame field and the closing tag after the message,
    // so the whole line is coloured.
    EXPECT_EQ(lines[0].text, "<color=#FF1493>" + Frame() + "[AudioService]saved</color>");
    EXPECT_EQ(lines[1].text.rfind("<color=#00FFFF>[-1] [", 0), 0u);
    EXPECT_TRUE(lines[1].text.ends_with("]a</color>"));
}

TEST_F(DbgTest, AbsentColourIsNoColourWithLoggingOffOrOn) {
    // A typed null pointer and a bare nullptr may pick different overloads, so both forms are
    // passed.
    const char* noColour = nullptr;
    Dbg::Log("off", nullptr);
    Dbg::LogAsync("off", noColour);
    EXPECT_TRUE(lines.empty());
    Dbg::isLoggable = true;
    Dbg::Log("plain", nullptr);
    Dbg::LogAsync("plain async", noColour);
    ASSERT_EQ(lines.size(), 2u);
    // TEST_F generates a class named fixture_test_Test and the body is its member, hence this long
    // tag.
    EXPECT_EQ(lines[0].text, Frame() + "[DbgTest_AbsentColourIsNoColourWithLoggingOffOrOn_Test]plain");
    EXPECT_TRUE(lines[1].text.ends_with("]plain async"));
    EXPECT_EQ(lines[1].text.find("<color"), std::string::npos);
}

TEST_F(DbgTest, CallerTagForLambdasAndFunctionsOutsideClasses) {
    audio.InLambda();
    LogFromGlobalFunction();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, Frame() + "[AudioService]from lambda");
    EXPECT_EQ(lines[1].text, Frame() + "[NoClass]global");
}

TEST_F(DbgTest, MessagesOfAnyKindAsText) {
    const char* none = nullptr;
    // A null C string counts as an empty message: the line ends right after the tag.
    Dbg::LogWarning(none);
    Dbg::LogWarning(42);
    Dbg::LogWarning(true);
    Dbg::LogWarning(0.5f);
    Dbg::LogWarning(std::string_view("view"));
    Dbg::LogWarning(Zelt::Framework::Services::ServiceStatus::INITIALIZED);
    // An enum without known names prints its number, so Bare::One gives 1, while ServiceStatus
    // above prints its name.
    enum class Bare { Zero, One };
    Dbg::LogWarning(Bare::One);
    ASSERT_EQ(lines.size(), 7u);
    const std::string tag = "[DbgTest_MessagesOfAnyKindAsText_Test]";
    EXPECT_EQ(lines[0].text, Frame() + tag);
    EXPECT_EQ(lines[1].text, Frame() + tag + "42");
    EXPECT_EQ(lines[2].text, Frame() + tag + "True");
    EXPECT_EQ(lines[3].text, Frame() + tag + "0.5");
    EXPECT_EQ(lines[4].text, Frame() + tag + "view");
    EXPECT_EQ(lines[5].text, Frame() + tag + "INITIALIZED");
    EXPECT_EQ(lines[6].text, Frame() + tag + "1");
}

}  // namespace
