// The console over the owners' own registration blocks, through the manifest.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "devtools/console/ConsoleManifest.h"
#include "devtools/console/ZeltConsole.h"
#include "devtools/entries/ConsoleHost.h"
#include "meta/currency/CurrencyExtensions.h"
#include "tests/meta/MetaGameFixture.h"
#include "ui/framework/SafeArea.h"

namespace {

using Zelt::Dev::Console::ConsoleHost;
using Zelt::Dev::Console::ConsoleManifest;
using Zelt::Dev::Console::ZeltConsole;

class ConsoleOwnersTest : public MetaGameFixture {
protected:
    // The console goes first, while the game its commands work on still stands.
    void TearDown() override {
        ZeltConsole::Destroy();
        MetaGameFixture::TearDown();
    }
    // The newline ties the match to the end of a log line, so text that goes on after the expected
    // words doesn't count.
    bool Logged(ZeltConsole& c, const std::string& line) {
        return c.Logger().Content().find(line + "\n") != std::string::npos;
    }
};

// Amounts are typed with a point whatever the machine's locale says. The test therefore runs under
// a decimal comma, where a parser that follows the locale would refuse "1.5" and accept "1,5".
TEST_F(ConsoleOwnersTest, CurrencyAndLevelCommandsRunFromTypedLines) {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale owns the facet and deletes it, so the bare new needs no matching delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // Copied into a string, because the returned pointer may be overwritten by the next setlocale
    // call.
    const std::string cPrevious = std::setlocale(LC_NUMERIC, nullptr);
    // The C locale is set apart from the C++ one, as the two are used by different parsing
    // functions. Where the German locale isn't installed this call changes nothing, and the C++
    // comma still applies.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    ZeltConsole& c = ZeltConsole::Instance();
    c.Initialize(&ConsoleManifest::RegisterAll);
    CurrencyExtensions::SetCurrency(meta(), "gold", 10);
    c.Execute("add_currency gold 1.5");
    c.Logger().Clear();
    c.Execute("add_currency gold 1,5");
    EXPECT_TRUE(Logged(c, "<color=red>Invalid parameters</color>"));
    EXPECT_TRUE(Logged(c, "Usage: add_currency <currencyId:string> <amount:double> "));
    c.Execute("remove_currency gold 0.5");

    // Both locales are restored before the first ASSERT, which would return early on failure and
    // leave the comma to later tests.
    std::setlocale(LC_NUMERIC, cPrevious.c_str());
    std::locale::global(previous);
    // 10 + 1.5 - 0.5. The line with the comma added nothing.
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 11.0);

    const auto candidates = c.GetParameterAutoComplete("add_currency", 0, "go");
    ASSERT_TRUE(candidates.has_value());
    EXPECT_EQ(candidates->front(), "gold");
    EXPECT_EQ(c.GetParameterAutoComplete("infinite_currency", 0, "go"), candidates);

    c.Logger().Clear();
    // 0 is a valid number, so the command runs and fails by itself. The "x" below can't be read as
    // an int, so that command isn't run and its usage is shown.
    c.Execute("player_level 0");
    EXPECT_TRUE(Logged(c, "<color=red>Execution failed</color>"));
    c.Logger().Clear();
    c.Execute("level_up x");
    EXPECT_TRUE(Logged(c, "Usage: level_up <count:int> "));
}

// Pins the whole list, so adding, dropping or moving a registration block fails here until the
// list is updated.
TEST_F(ConsoleOwnersTest, TheFullTableListsInOrderPaddedToTheLongestId) {
    ZeltConsole& c = ZeltConsole::Instance();
    c.Initialize(&ConsoleManifest::RegisterAll);
    EXPECT_EQ(c.GetCommands(""),
              (std::vector<std::string>{"help", "cmdlist", "clear_history", "print", "clear", "snapshot", "add_currency",
                                        "remove_currency", "infinite_currency", "level_up", "reset_game",
                                        "disable_tutorial", "next_tutorial_step", "new_area_text", "generic", "shop",
                                        "safe_area", "debug_panel", "player_level", "timescale"}));
    // The length of "next_tutorial_step". The log pads shorter ids to it: "help" gets 14 spaces
    // and "timescale" 9.
    EXPECT_EQ(c.maxIdLength(), 18);
    c.Logger().Clear();
    c.Execute("cmdlist");
    EXPECT_TRUE(Logged(c, "help" + std::string(14, ' ') + " : cmd"));
    EXPECT_TRUE(Logged(c, "next_tutorial_step : cmd"));
    // An entry that holds a value is listed with that value where a command shows "cmd".
    EXPECT_TRUE(Logged(c, "timescale" + std::string(9, ' ') + " : 1"));
    const auto* quick = c.GetQuickAccesses("Default");
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->front().Name(), "OpenDebugPanel");
}

TEST_F(ConsoleOwnersTest, SafeAreaWritesToTheConsoleThatRunsItAndNothingOnceItIsGone) {
    ZeltConsole& c = ZeltConsole::Instance();
    // Creating the console is enough to make it the current host. Initialize has not been called
    // yet.
    EXPECT_NE(ConsoleHost::Current(), nullptr);
    c.Initialize(&ConsoleManifest::RegisterAll);
    c.Logger().Clear();
    c.Execute("safe_area");
    for (const auto& line : Zelt::UI::SafeArea::SafeAreaLines()) EXPECT_TRUE(Logged(c, line)) << line;

    ZeltConsole::Destroy();
    EXPECT_EQ(ConsoleHost::Current(), nullptr);
    // With no host the call must pass quietly, without bringing back the instance that was just
    // destroyed.
    Zelt::UI::SafeArea::PrintSafeArea();
    EXPECT_FALSE(ZeltConsole::HasInstance()) << "the command makes no console of its own";
}

}  // namespace
