// The generator refuses declarations that would change the component tables: a count that differs
// from the totals, a repeated name, an inconsistent cleanup order, an unknown type.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs generate.py with python3 as a child process and judges it by its exit status and printed
// text. Check copies the declaration files to a temporary directory, lets a callback edit the copy
// and runs the generator on it with --check. EventOrder instead runs it on the real source tree
// with --list and picks the event systems of one context out of the listing. The edits search for
// literal pieces of the declarations, so rewording those files can call for a change here.
std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the generator is started. Earlier content is replaced.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

struct Result {
    // Holds what pclose returns, a wait status and not the plain exit code, so compare it just
    // with 0.
    int status;
    std::string output;
};

// A copy of the declarations, changed by edit, checked by the generator.
Result Check(const std::function<void(const fs::path&)>& edit) {
    const fs::path source = fs::path(TESSERA_SOURCE_DIR) / "world";
    // The test's name is part of the path, which keeps tests apart. Cases inside one test share
    // the directory and must run one after the other.
    const fs::path dir = fs::temp_directory_path() /
                         ("world-decl-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an interrupted run have to go first, since copy_file fails when its target
    // exists.
    fs::remove_all(dir);
    for (const char* sub : {"contexts", "game", "input", "effect", "meta", "config", "quest"}) {
        fs::create_directories(dir / sub);
        const fs::path name = std::string(sub) == "contexts" ? "shared.toml" : "components.toml";
        fs::copy_file(source / sub / name, dir / sub / name);
    }
    edit(dir);
    // The script comes from the source tree and the declarations from the edited copy. The
    // redirect matters because popen reads standard output alone, and messages on standard error
    // would be missing from the result.
    const std::string command = "python3 '" + (source / "generate.py").string() + "' --source-dir '" + dir.string() +
                                "' --check 2>&1";
    // If popen fails, the status stays -1 and the output empty, which no test here takes for
    // acceptance.
    Result r{-1, ""};
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // A line longer than 511 characters arrives in several pieces, and appending joins them
        // again.
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
        r.status = pclose(pipe);
    }
    fs::remove_all(dir);
    return r;
}

// Changes the first occurrence only. ASSERT_NE leaves just this function when the text is not
// found, so Check still runs on the unedited copy; the printed text tells which edit has gone
// stale.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read(file);
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    Write(file, text);
}

// The baseline for the refusals: an unedited copy passes, so a failure in the next test comes from
// its edit and not from the copying.
TEST(Generator, AcceptsTheDeclarationsAsTheyStand) {
    auto r = Check([](const fs::path&) {});
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(Generator, RefusesDeclarationsThatChangeTheTables) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> edit;
        // A piece of the expected output, searched for anywhere in it, so text around it may
        // change freely.
        const char* message;
    };
    const Case cases[] = {
        {"an unknown declaration key",
         [](const fs::path& d) {
             Replace(d / "meta/components.toml", "name = \"RefreshTaskSet\"", "name = \"RefreshTaskSet\"\nuniq = true");
         },
         "unknown key 'uniq'"},
        {"one component fewer",
         [](const fs::path& d) {
             // Takes one flag away, so the totals in the message are 24 + 12 + 32 = 68, one short
             // of 69. Adding a component to Meta changes these numbers.
             Replace(d / "meta/components.toml", "[[component]]\nname = \"ShopTrigger\"\nkind = \"flag\"\n", "");
         },
         "Meta declares 68 components (24 data, 12 flags, 32 listener holders); expected 69"},
        {"a name repeated with other case",
         [](const fs::path& d) {
             // Differs from the existing Position by case alone and must still count as a repeat.
             Replace(d / "game/components.toml", "name = \"UnloadScene\"", "name = \"position\"");
         },
         "component name 'position' repeats in Game"},
        {"a shared component declared again",
         [](const fs::path& d) {
             Replace(d / "quest/components.toml", "name = \"UpdateLoginTaskTracker\"", "name = \"UniqueId\"");
         },
         "is a shared component"},
        {"a cleanup left out of the order",
         [](const fs::path& d) {
             // InputData still has its cleanup but is no longer listed, so the order is
             // incomplete.
             Replace(d / "input/components.toml", "cleanup_order = [\"InputData\"]", "cleanup_order = []");
         },
         "missing ['InputData']"},
        {"an unknown field type",
         [](const fs::path& d) { Replace(d / "input/components.toml", "\"delta: float32\"", "\"delta: real\""); },
         "unknown type 'real'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Check makes a new copy for each case, so edits do not add up.
        auto r = Check(c.edit);
        EXPECT_NE(r.status, 0) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

}  // namespace

namespace {

// The event systems of each feature, in the order the generator adds them.
std::vector<std::string> EventOrder(const std::string& context) {
    const std::string command = "python3 '" + (fs::path(TESSERA_SOURCE_DIR) / "world" / "generate.py").string() +
                                "' --source-dir '" + (fs::path(TESSERA_SOURCE_DIR) / "world").string() +
                                "' --check --list 2>&1";
    std::vector<std::string> events;
    std::string current;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) {
            std::string line = buffer.data();
            if (!line.empty() && line.back() == '\n') line.pop_back();
            // A line that is not indented opens a section, and its text up to the first space
            // names the context. Indented lines that follow belong to it until the next such line.
            if (!line.empty() && line[0] != ' ') current = line.substr(0, line.find(' '));
            const std::string mark = "  event ";
            // rfind from position 0 matches at the start of the line only. "  event
            // TimerEventSystem" gives "TimerEventSystem".
            if (current == context && line.rfind(mark, 0) == 0) events.push_back(line.substr(mark.size()));
        }
        pclose(pipe);
    }
    return events;
}

// Whole lists are compared, so a missing, extra or moved system fails. Names sort without their
// Any prefix: AnyTapHelper stands between Dragging and Tapped. For one component the entity's own
// event precedes the Any event, and the change precedes the removal. In Game the alphabet starts
// again at Destroyed, where the second priority group begins.
TEST(Generator, EventFeaturesFollowPriorityNameTargetAndKind) {
    EXPECT_EQ(EventOrder("Game"),
              (std::vector<std::string>{"DraggingEventSystem", "DraggingRemovedEventSystem", "AnyTapHelperEventSystem",
                                        "TappedEventSystem", "TimerEventSystem", "TimerRemovedEventSystem",
                                        "DestroyedEventSystem", "DestroyViewEventSystem", "PositionEventSystem",
                                        "RotationEventSystem", "ScaleEventSystem"}));
    EXPECT_EQ(EventOrder("Quest"),
              (std::vector<std::string>{"TaskEventSystem", "AnyTaskEventSystem", "TaskCompletedEventSystem",
                                        "AnyTaskCompletedEventSystem", "AnyTaskSetTaskEventSystem",
                                        "AnyTaskSetTaskRemovedEventSystem"}));
    EXPECT_EQ(EventOrder("Meta"),
              (std::vector<std::string>{
                  "CurrencyEventSystem", "AnyCurrencyEventSystem", "CurrencyRechargeEventSystem",
                  "CurrencyRechargeRemovedEventSystem", "AnyDailyRewardEventSystem", "AnyDailyShopProductEventSystem",
                  "AnyDailyShopProductRemovedEventSystem", "DailyShopProductPurchasedEventSystem",
                  "EndSessionEventSystem", "AnyEndSessionEventSystem", "ExtraEnergyRechargeEventSystem",
                  "ExtraRechargeLimitEventSystem", "FreePurchaseCounterEventSystem",
                  "AnyFreePurchaseCounterEventSystem", "HighScoreEventSystem", "AnyHighScoreEventSystem",
                  "InfiniteCurrencyEventSystem", "InfiniteCurrencyRemovedEventSystem", "PlayerLevelEventSystem",
                  "AnyPlayerLevelEventSystem", "PurchasedProductsEventSystem", "RefreshingShopProductEventSystem",
                  "ScoreEventSystem", "AnyScoreEventSystem", "AnyShopProductEventSystem",
                  "AnyShopProductRemovedEventSystem", "TaskProgressionEventSystem", "AnyTaskProgressionEventSystem",
                  "AnyTaskSetEventSystem", "AnyTaskSetRemovedEventSystem", "TimedShopProductEventSystem",
                  "AnyTimedShopProductRemovedEventSystem"}));
}

}  // namespace
