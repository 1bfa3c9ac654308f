/*
 * Runs the developer console end to end: tests type lines into the singleton and check the log
 * text, the stored history, the completion lists and the calls that reached small fixture
 * commands. The usual path is Console(), which registers a set of entries, then Run(), which
 * clears the log, executes one line and splits the output. Commands record what they received in
 * one global, and the time scale and player preferences are process-wide too, so the fixture
 * resets what it shares around each test. Tests about an uninitialised or failing console take the
 * instance directly and call Initialize themselves, or not at all.
 */
#include "devtools/console/ZeltConsole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devtools/console/ConsoleManifest.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineFixture.h"

ZELT_CONSOLE_ENTRIES(console);
ZELT_CONSOLE_ENTRIES(timescale);

namespace {

using Zelt::Dev::Console::ConsoleManifest;
using Zelt::Dev::Console::ConsoleRegistrar;
using Zelt::Dev::Console::ZeltConsole;

// What the fixture's commands were called with.
struct Calls {
    std::vector<std::pair<std::string, double>> added;
    std::vector<std::string> titles;
    int level = 1;
};
// The commands are bound as template arguments, so they are plain functions with no object to hold
// state. They write here, and SetUp puts it back to its defaults.
Calls g_calls;

void AddCurrency(const std::string& id, double amount) { g_calls.added.emplace_back(id, amount); }
void ShowTitle(const std::string& title) { g_calls.titles.push_back(title); }
void Fails() { throw Platform::InvalidOperationException("it went wrong"); }
int Level() { return g_calls.level; }
void SetLevel(int level) {
    // The check comes before the assignment, so a refused value leaves the level as it was. "level
    // 0" relies on this when the test later expects 1.
    if (level < 1) throw Platform::ArgumentOutOfRangeException("The level starts at 1.");
    g_calls.level = level;
}
// This is a standard exception and not a platform one, so the log shows it as "Exception: no
// value", whereas Fails() appears under its own type name.
float Broken() { throw std::runtime_error("no value"); }
void SetBroken(float) {}
// Matches anywhere in the id, not just at its start, and keeps the order of the list. "g" gives
// gold and gems, and an empty text gives all three.
std::vector<std::string> CurrencyIds(const std::string& text) {
    std::vector<std::string> ids;
    for (const char* id : {"gold", "gems", "xp"})
        if (std::string(id).find(text) != std::string::npos) ids.push_back(id);
    return ids;
}

// The console's own block, the timescale property, and small commands shaped like the owners'.
void FixtureEntries(ConsoleRegistrar& r) {
    // The order of these calls is the order the completion test expects. Commands come before
    // properties in the listing, so level and timescale end it although level is registered among
    // the commands.
    ZeltConsoleEntries_console(r);
    // Only currencyId gets a completion callback. Asking for candidates for amount therefore
    // returns no list at all, which the completion test checks.
    r.Command<&AddCurrency>("add_currency").Param("currencyId", "", &CurrencyIds).Param("amount");
    r.Command<&ShowTitle>("title").Param("title", "The title shown");
    r.Command<&Fails>("fails").QuickAccess("Tools", 5);
    r.Property<&Level, &SetLevel>("level");
    ZeltConsoleEntries_timescale(r);
}

class ZeltConsoleTest : public TestSupport::EngineFixture {
protected:
    // The base fixture goes first because the time scale belongs to the engine it sets up. A scale
    // other than 1 left by an earlier test would break the expected "timescale: 1" lines.
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls = Calls();
        Platform::Time::timeScale(1);
    }
    void TearDown() override {
        // The singleton outlives a test unless it is destroyed here. It goes before the base
        // fixture takes the engine down, and the next test then starts with a new console and an
        // empty set of entries.
        ZeltConsole::Destroy();
        Platform::Time::timeScale(1);
        EngineFixture::TearDown();
    }
    // Initialize runs on every call, so this is meant to be used once per console. A test that
    // calls Destroy must fetch the console again through here or Instance() and not reuse its old
    // reference.
    ZeltConsole& Console(const std::function<void(ConsoleRegistrar&)>& entries = &FixtureEntries) {
        ZeltConsole& c = ZeltConsole::Instance();
        c.Initialize(entries);
        return c;
    }
    // The log lines written after the banner.
    std::vector<std::string> Lines(ZeltConsole& c) {
        std::vector<std::string> lines;
        std::string content = c.Logger().Content();
        // The banner ends with this text. When it is absent, as after Clear(), the whole content
        // is kept, so the same helper works for a new log and a cleared one.
        const std::string marker = "type 'help <cmd>' to see info about <cmd>\n\n";
        const auto at = content.find(marker);
        if (at != std::string::npos) content.erase(0, at + marker.size());
        std::size_t start = 0;
        // Each newline closes one line, so two in a row give an empty string, which is why some
        // expected lists end in "". Text after the last newline would be dropped.
        for (std::size_t nl; (nl = content.find('\n', start)) != std::string::npos; start = nl + 1)
            lines.push_back(content.substr(start, nl - start));
        return lines;
    }
    std::vector<std::string> Run(ZeltConsole& c, const std::string& input) {
        // Clearing first leaves only the output of this input. Element 0 is then the echo, "] "
        // and the line, and the answer starts at element 1.
        c.Logger().Clear();
        c.Execute(input);
        return Lines(c);
    }
};

std::string Red(const std::string& s) { return "<color=red>" + s + "</color>"; }

TEST_F(ZeltConsoleTest, ExecuteAnswersEachKindOfLine) {
    ZeltConsole& c = Console();
    struct Case {
        std::string input;
        std::vector<std::string> lines;
    };
    // Blank input is echoed as a bare "]" and does nothing else. A property takes exactly one
    // argument as a new value; with none, or with two as in "timescale 1 2", it prints the current
    // one. All cases share one console, so none of them may change the level or the time scale.
    const std::vector<Case> cases = {
        {"", {"]"}},
        {"   ", {"]"}},
        {"nosuch", {"] nosuch", Red("Invalid command")}},
        {"Help cmdlist", {"] Help cmdlist", Red("Invalid command")}},  // ids are case-sensitive
        {"help", {"] help", Red("Invalid parameters"),
                  "Description: Command to provide more information about other commands.",
                  "Usage: help <cmd:string> ", "cmd: Command ID", ""}},
        {"help level", {"] help level", "level", "Usage: level <int>", ""}},
        {"help nosuch", {"] help nosuch", Red("Cannot find command 'nosuch'")}},
        {"add_currency gold 1,5", {"] add_currency gold 1,5", Red("Invalid parameters"), "Description: ",
                                   "Usage: add_currency <currencyId:string> <amount:double> "}},
        {"add_currency gold 1 2", {"] add_currency gold 1 2", Red("Invalid parameters"), "Description: ",
                                   "Usage: add_currency <currencyId:string> <amount:double> "}},
        {"fails", {"] fails", Red("Execution failed"), Red("InvalidOperationException: it went wrong")}},
        {"timescale", {"] timescale", "timescale: 1"}},
        {"timescale 1 2", {"] timescale 1 2", "timescale: 1"}},
        {"timescale fast", {"] timescale fast", Red("Invalid parameters"), "timescale", "Usage: timescale <float>", ""}},
        {"level 0", {"] level 0", Red("Execution failed"),
                     Red("ArgumentOutOfRangeException: The level starts at 1.")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.input);
        EXPECT_EQ(Run(c, k.input), k.lines);
    }
    EXPECT_TRUE(g_calls.added.empty());  // a failed conversion invokes nothing
    EXPECT_EQ(g_calls.level, 1);
}

// A C library locale whose decimal point is a comma: the system's German one, or one built
// with localedef into a temporary folder that LOCPATH points to. Empty when neither works.
std::string CommaDecimalLocale(const std::filesystem::path& scratch) {
    const auto usable = [](const char* name) {
        // The pointer returned by setlocale may be overwritten by the next call, so the name is
        // copied before the locale is switched.
        const std::string before = std::setlocale(LC_NUMERIC, nullptr);
        // The name must both be accepted and really use a comma. localeconv() describes the
        // current locale, so it has to be read after the switch and before the old locale is put
        // back.
        const bool ok = std::setlocale(LC_NUMERIC, name) && std::string(std::localeconv()->decimal_point) == ",";
        std::setlocale(LC_NUMERIC, before.c_str());
        return ok;
    };
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
        if (usable(name)) return name;
    std::filesystem::create_directories(scratch);
    const std::string command = "localedef -i de_DE -f UTF-8 '" + (scratch / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    // A missing or failing localedef ends in an empty name, which the caller turns into a skipped
    // test and not a failed one.
    if (std::system(command.c_str()) != 0) return {};
    ::setenv("LOCPATH", scratch.c_str(), 1);
    // On success LOCPATH stays set, since the caller's own setlocale call has to find the same
    // folder. The caller unsets it when it is done.
    if (usable("de_DE.UTF-8")) return "de_DE.UTF-8";
    ::unsetenv("LOCPATH");
    return {};
}

TEST_F(ZeltConsoleTest, ArgumentsConvertWithThePointWhateverTheLocale) {
    const std::string locale = CommaDecimalLocale(dataDir() / "locales");
    if (locale.empty()) GTEST_SKIP() << "No comma-decimal C locale: neither de_DE.UTF-8 nor localedef is available.";
    // A comma-decimal language for C++ streams and for the C library.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // Groups of three digits, so a stream using this locale writes 1000 as "1.000". Number
        // formatting that followed the global locale would show it.
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale object takes ownership of the facet, so there is no delete. A locale built this
    // way has no name and does not change the C library's setting, which is why setlocale is
    // called separately below.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    const std::string cPrevious = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, locale.c_str()), nullptr);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    ZeltConsole& c = Console();
    c.Execute("add_currency gold 1.5");
    c.Execute("add_currency gold 1,5");
    c.Execute("add_currency gems -2e3");
    c.Execute("timescale 0.25");
    // The output is captured while the comma locale is still active, so printing is tested as well
    // as parsing.
    const auto lines = Run(c, "timescale");

    // Both locales go back before the results are checked. A failed assertion below returns early
    // and would otherwise leave the comma locale on for the tests that follow.
    std::setlocale(LC_NUMERIC, cPrevious.c_str());
    std::locale::global(previous);
    ::unsetenv("LOCPATH");
    // Three currency lines were typed but two calls are expected: "1,5" is refused even though the
    // active locale would read it as one and a half.
    ASSERT_EQ(g_calls.added.size(), 2u);
    EXPECT_EQ(g_calls.added[0], (std::pair<std::string, double>{"gold", 1.5}));
    EXPECT_EQ(g_calls.added[1], (std::pair<std::string, double>{"gems", -2000}));
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 0.25f);
    EXPECT_EQ(lines.back(), "timescale: 0.25");
}

TEST_F(ZeltConsoleTest, NumbersOutsideTheirTypeOrNotFiniteAreRefused) {
    ZeltConsole& c = Console();
    // 2147483648 is one above the largest 32-bit int, 1e39 is beyond float (about 3.4e38) and
    // 1e999 beyond double (about 1.8e308). At most one sign is accepted, and it needs digits after
    // it.
    for (const char* input : {"level 2147483648", "level 1.0", "level 0x10", "level ", "timescale nan", "timescale inf",
                              "timescale 1e39", "add_currency gold 1e999", "add_currency gold ++1", "level +-5",
                              "timescale +-5", "add_currency gold +-5", "level -+5", "level +"}) {
        SCOPED_TRACE(input);
        const auto lines = Run(c, input);
        ASSERT_GE(lines.size(), 2u);
        // "level " is the exception in the list: the trailing blank adds no argument, so the line
        // reads the property and prints 1.
        EXPECT_TRUE(lines[1] == Red("Invalid parameters") || (std::string(input) == "level " && lines[1] == "level: 1"))
            << lines[1];
    }
    EXPECT_TRUE(g_calls.added.empty());
    EXPECT_EQ(g_calls.level, 1);
    EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1.f);
    // A single leading plus is valid, which shows that the refusals above are about doubled or
    // lone signs.
    c.Execute("level +7");
    EXPECT_EQ(g_calls.level, 7);
}

TEST_F(ZeltConsoleTest, FloatingValuesPrintInTheInvariantForm) {
    struct Case {
        double value;
        const char* asDouble;
        const char* asFloat;
    };
    // Double switches to an exponent at 1E+15 and float at 1E+07, while both do so below 0.0001.
    // Size alone does not decide for float: 16777216 is larger than 1E+07 but prints in full, as
    // its eight digits are all needed. Exponents have at least two digits.
    const Case cases[] = {
        {1e20, "1E+20", "1E+20"},     {1e-7, "1E-07", "1E-07"},   {0.25, "0.25", "0.25"},
        {1e15, "1E+15", "1E+15"},     {1e14, "100000000000000", "1E+14"}, {1e7, "10000000", "1E+07"},
        {0.0001, "0.0001", "0.0001"}, {0.00001, "1E-05", "1E-05"}, {-2000, "-2000", "-2000"},
        {1.5e300, "1.5E+300", "Infinity"}, {16777216, "16777216", "16777216"},
    };
    const auto& asDouble = Zelt::Dev::Console::ValueTypeOf<double>();
    const auto& asFloat = Zelt::Dev::Console::ValueTypeOf<float>();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.asDouble);
        EXPECT_EQ(asDouble.format(k.value), k.asDouble);
        EXPECT_EQ(asFloat.format(static_cast<float>(k.value)), k.asFloat);
    }
    ZeltConsole& c = Console();
    // Sets the scale directly, so that only the printing side of the property is exercised and
    // must agree with the float column above.
    Platform::Time::timeScale(1e-7f);
    EXPECT_EQ(Run(c, "timescale").back(), "timescale: 1E-07");
}

TEST_F(ZeltConsoleTest, AQuotedTwoWordArgumentArrivesAsOneWithoutItsQuotes) {
    ZeltConsole& c = Console();
    // title takes one parameter, so without the quotes these two words would count as two
    // arguments and the line would be refused.
    c.Execute("title \"Hello world\"");
    c.Execute("title \"\"");  // empty quotes are a plain token, not a quoted one
    EXPECT_EQ(g_calls.titles, (std::vector<std::string>{"Hello world", ""}));
}

TEST_F(ZeltConsoleTest, AFailingGetterIsReportedNotThrown) {
    ZeltConsole& c = Console([](ConsoleRegistrar& r) {
        FixtureEntries(r);
        r.Property<&Broken, &SetBroken>("broken");
    });
    EXPECT_EQ(Run(c, "broken"), (std::vector<std::string>{"] broken", Red("Execution failed"), Red("Exception: no value")}));
    // cmdlist prints the value of each property and so calls the failing getter as well. Its error
    // becomes a line of the listing and does not escape from Execute.
    const auto list = Run(c, "cmdlist");
    EXPECT_NE(std::find(list.begin(), list.end(), Red("Exception: no value")), list.end());
    // The longest id here is clear_history with 13 characters, so timescale gets 4 blanks of
    // padding before " : 1".
    EXPECT_NE(std::find(list.begin(), list.end(), "timescale     : 1"), list.end());
}

TEST_F(ZeltConsoleTest, HistoryKeepsTheLastTwentyDistinctInputsNewestFirstAndSavesThem) {
    ZeltConsole& c = Console();
    // One more input than the history holds: "print 1" drops off the old end, which leaves "print
    // 2" as the last entry.
    for (int i = 1; i <= 21; ++i) c.Execute("print " + std::to_string(i));
    ASSERT_EQ(c.GetHistory().size(), 20u);
    EXPECT_EQ(c.GetHistory().front(), "print 21");
    EXPECT_EQ(c.GetHistory().back(), "print 2");
    c.Execute("  print 5  ");  // trimmed, moved to the front, not doubled
    c.Execute("");
    EXPECT_EQ(c.GetHistory().size(), 20u);
    EXPECT_EQ(c.GetHistory().front(), "print 5");
    EXPECT_EQ(std::count(c.GetHistory().begin(), c.GetHistory().end(), "print 5"), 1);

    // Saved at once: a fresh console reads it back from the stored file.
    const auto saved = c.GetHistory();
    ZeltConsole::Destroy();
    Platform::PlayerPrefs::Unload();
    EXPECT_EQ(Console().GetHistory(), saved);
    // The input itself is stored after the command ran.
    ZeltConsole::Instance().Execute("clear_history");
    EXPECT_EQ(Platform::PlayerPrefs::GetString(ZeltConsole::HistoryKey), "[\"clear_history\"]");
}

// Any byte string may be typed (or pasted): the history stores it as valid UTF-8, reads it back,
// and no input throws out of Execute.
TEST_F(ZeltConsoleTest, InvalidUtf8InALineIsStoredReplacedAndNeverThrows) {
    ZeltConsole& c = Console();
    const std::string bad = "print \"a\xff\xfe b \xe2\x82 \xed\xa0\x80 \xc3\xa9\"";
    EXPECT_NO_THROW(c.Execute(bad));
    EXPECT_TRUE(HasLog("a\xff\xfe b", Platform::LogType::Log));  // the command ran with the bytes as typed
    // The bytes ff and fe become one replacement character each, the cut-off sequence e2 82
    // becomes one, and the encoded surrogate ed a0 80 becomes three, one per byte. The valid é at
    // the end is untouched.
    const std::string replaced = "print \"a\xEF\xBF\xBD\xEF\xBF\xBD b \xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD \xc3\xa9\"";
    ASSERT_FALSE(c.GetHistory().empty());
    EXPECT_EQ(c.GetHistory().front(), replaced);
    // A second input saves the list again with the repaired entry in it, so this also shows that
    // the repaired text can be written once more.
    EXPECT_NO_THROW(c.Execute("help help"));
    EXPECT_NE(c.Logger().Content().find("Usage: help <cmd:string>"), std::string::npos);
    EXPECT_EQ(c.GetHistory(), (std::vector<std::string>{"help help", replaced}));

    const auto saved = c.GetHistory();
    ZeltConsole::Destroy();
    Platform::PlayerPrefs::Unload();
    EXPECT_EQ(Console().GetHistory(), saved);
}

// A pasted megabyte is not kept whole: the stored entry (and so what the history lists) is cut.
TEST_F(ZeltConsoleTest, AHugeInputIsStoredCutToTheEntryCap) {
    ZeltConsole& c = Console();
    const std::string huge = "print " + std::string(1 << 20, 'x') + "\xc3\xa9";
    c.Execute(huge);
    ASSERT_EQ(c.GetHistory().size(), 1u);
    // Compared inside EXPECT_TRUE, which keeps a failure from printing two very long strings.
    EXPECT_TRUE(c.GetHistory().front() == huge.substr(0, ZeltConsole::MaxHistoryEntryLength));
    EXPECT_EQ(c.GetHistory().front().size(), ZeltConsole::MaxHistoryEntryLength);
    // The brackets and quotes of a one-element JSON array add 4 characters, and plain letters need
    // no escapes, so 8 leaves a little room.
    EXPECT_LE(Platform::PlayerPrefs::GetString(ZeltConsole::HistoryKey).size(), ZeltConsole::MaxHistoryEntryLength + 8);

    // An entry stored long ago at full length is cut when it is read, at a character boundary.
    ZeltConsole::Destroy();
    // The cap falls between the two bytes of the first é. Cutting exactly there would leave half a
    // character, so the whole é goes and the entry ends one byte short of the cap.
    const std::string accents = std::string(ZeltConsole::MaxHistoryEntryLength - 1, 'a') + "\xc3\xa9\xc3\xa9";
    // Writing to the preferences directly bypasses the cut made by Execute, so only the one made
    // on reading can shorten this entry.
    Platform::PlayerPrefs::SetString(ZeltConsole::HistoryKey, nlohmann::json(std::vector<std::string>{accents}).dump());
    ASSERT_EQ(Console().GetHistory().size(), 1u);
    EXPECT_EQ(ZeltConsole::Instance().GetHistory().front(), std::string(ZeltConsole::MaxHistoryEntryLength - 1, 'a'));
}

TEST_F(ZeltConsoleTest, AConsoleUsedBeforeInitializeKeepsTheStoredHistory) {
    Platform::PlayerPrefs::SetString(ZeltConsole::HistoryKey, "[\"older\"]");
    // Execute has to load the stored list before it adds to it. Otherwise the save that follows
    // would overwrite "older". An unknown command is remembered like any other input.
    ZeltConsole::Instance().Execute("typed");
    EXPECT_EQ(ZeltConsole::Instance().GetHistory(), (std::vector<std::string>{"typed", "older"}));
    EXPECT_EQ(Platform::PlayerPrefs::GetString(ZeltConsole::HistoryKey), "[\"typed\",\"older\"]");
}

TEST_F(ZeltConsoleTest, AMalformedStoredHistoryIsWarnedAboutAndStartsEmpty) {
    // Four ways to be wrong: not JSON, not an array, an array of numbers, and an array with one
    // null. The last shows that one bad element discards the whole list, since "ok" is not kept.
    for (const char* stored : {"not json", "{\"a\":1}", "[1, 2]", "[\"ok\", null]"}) {
        SCOPED_TRACE(stored);
        // The history is read when a console is built, so each round needs a new one. The log is
        // cleared as well, or the warning of the previous round would satisfy the check.
        ZeltConsole::Destroy();
        ClearLog();
        Platform::PlayerPrefs::SetString(ZeltConsole::HistoryKey, stored);
        EXPECT_TRUE(Console().GetHistory().empty());
        EXPECT_TRUE(HasLog("zelt_console_history", Platform::LogType::Warning));
    }
}

TEST_F(ZeltConsoleTest, CmdListPadsIdsToTheLongestAndListsPropertiesWithValues) {
    // The manifest's order: the console's table, commands first, then properties. Owners whose
    // blocks are not wired in yet are simply absent.
    const std::vector<std::string> table = {
        "help", "cmdlist", "clear_history", "print", "clear", "snapshot", "add_currency", "remove_currency",
        "infinite_currency", "level_up", "reset_game", "disable_tutorial", "next_tutorial_step", "new_area_text",
        "generic", "shop", "safe_area", "debug_panel", "player_level", "timescale"};
    ZeltConsole& c = Console(&ConsoleManifest::RegisterAll);
    const auto lines = Run(c, "cmdlist");
    std::vector<std::string> ids;
    std::size_t longest = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        ids.push_back(lines[i].substr(0, lines[i].find(' ')));
        longest = std::max(longest, ids.back().size());
    }
    std::vector<std::string> expected;
    // Filtering the table by what was listed checks order and strangers at once: an id out of
    // place or not in the table makes the two lists differ. A missing id goes unnoticed here, so
    // the loop below names those that must be present.
    for (const auto& id : table)
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) expected.push_back(id);
    EXPECT_EQ(ids, expected);
    for (const char* id : {"help", "cmdlist", "clear_history", "print", "clear", "snapshot", "reset_game", "generic",
                           "safe_area", "debug_panel", "timescale"})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;

    // Every id is padded to the longest: "clear_history" (13) with the console's own blocks, and
    // "next_tutorial_step" (18) once the tutorial's block is in, giving "help" + 14 blanks + " : cmd".
    EXPECT_EQ(static_cast<std::size_t>(c.maxIdLength()), longest);
    if (std::find(ids.begin(), ids.end(), "next_tutorial_step") != ids.end()) {
        EXPECT_EQ(c.maxIdLength(), 18);
    }
    EXPECT_EQ(lines[1], "help" + std::string(longest - 4, ' ') + " : cmd");
    EXPECT_EQ(lines.back(), "timescale" + std::string(longest - 9, ' ') + " : 1");
}

TEST_F(ZeltConsoleTest, CompletionListsIdsAndParameterCandidates) {
    ZeltConsole& c = Console();
    // The text may stand anywhere in the id, as in "title" and "timescale". Results keep the
    // listing order and are not ranked by how well they match.
    EXPECT_EQ(c.GetCommands("le"), (std::vector<std::string>{"clear_history", "clear", "title", "level", "timescale"}));
    EXPECT_EQ(c.GetCommands(""), (std::vector<std::string>{"help", "cmdlist", "clear_history", "print", "clear",
                                                           "add_currency", "title", "fails", "level", "timescale"}));
    EXPECT_EQ(c.GetParameterAutoComplete("add_currency", 0, "g"), (std::vector<std::string>{"gold", "gems"}));
    // No value means there is nothing to ask: the parameter has no callback, the index is past the
    // last parameter, or the command is unknown.
    EXPECT_EQ(c.GetParameterAutoComplete("add_currency", 1, "g"), std::nullopt);  // amount has none
    EXPECT_EQ(c.GetParameterAutoComplete("add_currency", 2, "g"), std::nullopt);
    EXPECT_EQ(c.GetParameterAutoComplete("help", 0, "clear"), (std::vector<std::string>{"clear_history", "clear"}));
    EXPECT_EQ(c.GetParameterAutoComplete("nosuch", 0, ""), std::nullopt);
}

TEST_F(ZeltConsoleTest, AliasesAddQuickAccessAndCommandsAndTheirNestingIsBounded) {
    // The settings must be in place before Console() is called, because initialisation turns the
    // aliases into entries. The second alias runs itself, and the third has neither a command id
    // nor a category.
    Platform::Resources::SetMemory("ZeltConsoleSettings", R"({"commandAliases": [
        {"name": "Rich", "command": "add_currency gold 1000", "aliasCommand": "rich", "category": "Money"},
        {"name": "Loop", "command": "loop", "aliasCommand": "loop", "category": ""},
        {"name": "Named only", "command": "title x"}]})");
    ZeltConsole& c = Console();
    // "Tools" comes from the fixture's fails command and the others from the aliases. An empty
    // category and an absent one both land in "Default", which therefore holds two entries.
    EXPECT_EQ(c.GetQuickAccessCategories(), (std::vector<std::string>{"Tools", "Money", "Default"}));
    c.Execute("rich");
    ASSERT_EQ(g_calls.added.size(), 1u);
    EXPECT_EQ(g_calls.added[0].second, 1000);
    // Pressing the entry runs the same command as typing its alias, so the count goes from 1 to 2.
    c.ExecuteQuickAccess("Money", 0);
    EXPECT_EQ(g_calls.added.size(), 2u);
    ASSERT_EQ(c.GetQuickAccesses("Default")->size(), 2u);
    EXPECT_EQ((*c.GetQuickAccesses("Default"))[1].Name(), "Named only");
    EXPECT_EQ(c.maxIdLength(), 13);  // alias ids do not widen the listing

    // The alias calls itself until the nesting limit stops it. The test returns at all only
    // because of that limit, and the stop is reported like any other failed command.
    const auto lines = Run(c, "loop");
    EXPECT_NE(std::find(lines.begin(), lines.end(), Red("Execution failed")), lines.end());
    c.ExecuteQuickAccess("Tools", 0);  // a failing entry is reported in the log
    EXPECT_NE(c.Logger().Content().find("it went wrong"), std::string::npos);
    c.ExecuteQuickAccess("Tools", 1);  // out of range: nothing
    c.ExecuteQuickAccess("Nope", 0);
}

TEST_F(ZeltConsoleTest, QuickAccessListsSortByPriorityKeepingTheOrderOfEquals) {
    ZeltConsole& c = Console([](ConsoleRegistrar& r) {
        r.Command<&Fails>("a", "A").QuickAccess("Default", 3);
        r.Command<&Fails>("b", "B").QuickAccess("", 0);
        r.Command<&Fails>("c", "C").QuickAccess("Default", -100);
        r.Command<&Fails>("d", "D").QuickAccess("Default", 0);
    });
    std::vector<std::string> names;
    for (const auto& e : *c.GetQuickAccesses("Default")) names.push_back(e.Name());
    // Lower numbers come first: C at -100, then B and D at 0 in the order they were registered,
    // then A at 3. B was given an empty category and still appears, as that means "Default".
    EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "D", "A"}));
}

// A quick-access entry is pressed without arguments: a command with parameters cannot be one.
TEST_F(ZeltConsoleTest, AQuickAccessEntryOnACommandWithParametersIsRefused) {
    ZeltConsole& c = ZeltConsole::Instance();
    // title needs an argument that a press cannot supply, so the mistake surfaces at registration
    // and not when someone presses the entry.
    EXPECT_THROW(c.Initialize([](ConsoleRegistrar& r) { r.Command<&ShowTitle>("title").QuickAccess("Tools"); }),
                 Platform::InvalidOperationException);
    EXPECT_EQ(c.GetQuickAccesses("Tools"), nullptr);
    c.ExecuteQuickAccess("Tools", 0);  // nothing there to press
}

TEST_F(ZeltConsoleTest, ADuplicateIdStopsInitialisation) {
    // Gives the final check its meaning: with nothing stored, the history would be empty whether
    // or not loading had been reached.
    Platform::PlayerPrefs::SetString(ZeltConsole::HistoryKey, "[\"kept\"]");
    ZeltConsole& c = ZeltConsole::Instance();
    EXPECT_THROW(c.Initialize([](ConsoleRegistrar& r) {
        r.Command<&Fails>("x");
        r.Command<&Fails>("x");
    }),
                 Platform::DuplicateKeyException);
    EXPECT_TRUE(c.GetHistory().empty());  // nothing after the duplicate ran
}

TEST_F(ZeltConsoleTest, LogMirrorsEngineLinesByFilterAndStaysBounded) {
    ZeltConsole& c = Console();
    c.Logger().Clear();
    Platform::Log::Error("disk on fire");
    Platform::Log::Warning("just a warning");
    Platform::Log::Info("just info");
    const std::string text = c.Logger().Content();
    // A mirrored error takes a red header line followed by the message on a line of its own, so
    // the two parts are searched for separately.
    EXPECT_NE(text.find("<color=red>[Engine] ["), std::string::npos);
    EXPECT_NE(text.find("]\ndisk on fire\n"), std::string::npos);
    EXPECT_EQ(text.find("just a warning"), std::string::npos);  // the default filter is errors only
    EXPECT_EQ(text.find("just info"), std::string::npos);

    // print goes to the engine log only, which the error filter does not mirror.
    c.Logger().Clear();
    c.Execute("print hello");
    EXPECT_TRUE(HasLog("hello", Platform::LogType::Log));
    EXPECT_EQ(c.Logger().Content(), "] print hello\n");

    for (int i = 0; i < 5000; ++i) c.Logger().Log("line " + std::to_string(i) + " of a long run of output");
    EXPECT_LE(c.Logger().Content().size(), Zelt::Dev::Console::ZeltConsoleLogger::MaxContentLength);
    // rfind with position 0 only tests the start of the text. The newest line must not be all that
    // is left: trimming drops old text from the front and keeps as much as fits.
    EXPECT_EQ(c.Logger().Content().rfind("line 4999", 0), std::string::npos);
    EXPECT_NE(c.Logger().Content().find("line 4999 of a long run of output\n"), std::string::npos);

    // One line longer than the whole log keeps its tail, from a character boundary.
    const std::size_t max = Zelt::Dev::Console::ZeltConsoleLogger::MaxContentLength;
    std::string wide;
    while (wide.size() < max + 100) wide += "\xc3\xa9";
    c.Logger().Log("start " + wide + " end");
    const std::string tail = c.Logger().Content();
    EXPECT_LE(tail.size(), max);
    // Each é takes two bytes, so a cut in the middle of one costs a single extra byte. The tail is
    // therefore either max or max - 1 bytes long.
    EXPECT_GT(tail.size(), max - 2);
    EXPECT_EQ(tail.substr(tail.size() - 5), " end\n");
    EXPECT_EQ(tail.substr(0, 2), "\xc3\xa9");
    c.Logger().Log("next");
    // Adding to a full log removes text from the front, so the end of the previous line is still
    // there, directly before the new one.
    EXPECT_EQ(c.Logger().Content().substr(c.Logger().Content().size() - 10), " end\nnext\n");
}

TEST_F(ZeltConsoleTest, EngineLinesFromAnotherThreadAreAnnouncedOnTheMainThread) {
    ZeltConsole& c = Console();
    std::vector<std::thread::id> raisedOn;
    // The handler fills a plain vector without a lock. That works only because the event is raised
    // on the main thread; a call from the worker would race with it.
    c.Logger().OnLogChanged.Add([&](Zelt::Dev::Console::ZeltConsoleLogger*, const std::string&) {
        raisedOn.push_back(std::this_thread::get_id());
    });
    std::thread worker([] {
        for (int i = 0; i < 20; ++i) Platform::Log::Error("from a worker " + std::to_string(i));
    });
    for (int i = 0; i < 20; ++i) c.Logger().Log("from main " + std::to_string(i));
    worker.join();
    // The worker's lines are already in the content before RaisePending is called. The text is
    // shared at once, and just the announcement waits for the main thread.
    const std::string text = c.Logger().Content();
    EXPECT_NE(text.find("from a worker 19"), std::string::npos);
    EXPECT_NE(text.find("from main 19"), std::string::npos);
    c.Logger().RaisePending();
    for (const auto& id : raisedOn) EXPECT_EQ(id, std::this_thread::get_id());
    const auto count = raisedOn.size();
    c.Logger().RaisePending();  // nothing new
    EXPECT_EQ(raisedOn.size(), count);
}

TEST_F(ZeltConsoleTest, TheBannerNamesTheConsoleAndTheProgram) {
    // Initialize is left out on purpose, so the log holds the banner and nothing else.
    ZeltConsole& c = ZeltConsole::Instance();
    EXPECT_EQ(c.Logger().Content(),
              "\n\n\n<b><color=#ED184A>Zelt Console v1.1.2</color></b>\nTessera - 0.1.0\n\ntype 'cmdlist' to see all "
              "commands\ntype 'help <cmd>' to see info about <cmd>\n\n");
    // Without Initialize every input is an unknown command.
    EXPECT_EQ(Run(c, "help"), (std::vector<std::string>{"] help", Red("Invalid command")}));
    // Even clear is unknown before Initialize, so the log is not emptied and the refusal is its
    // last line.
    c.Execute("clear");
    EXPECT_EQ(Lines(c).back(), Red("Invalid command"));
}

}  // namespace
