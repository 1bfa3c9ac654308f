/*
 * Drives the console's panel as a player would, with text, keys and button presses sent through
 * the engine and a frame stepped for each to arrive. A small command table with recording
 * functions stands in for the game's, so a test can see what a line ran. The console is a single
 * instance: each test builds it through Console(), opens it by toggling, and TearDown destroys it.
 * Candidate lists read bottom first throughout, index 0 being the entry next to the input line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/console/ZeltConsole.h"
#include "devtools/console/views/AutoCompleteElement.h"
#include "devtools/console/views/AutoCompleteLayoutView.h"
#include "devtools/console/views/ConsoleTemplates.h"
#include "devtools/console/views/QuickAccessMenuView.h"
#include "devtools/console/views/QuickAccessMethodView.h"
#include "devtools/console/views/UIListController.h"
#include "devtools/console/views/ZeltConsoleTrigger.h"
#include "devtools/console/views/ZeltConsoleView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SdlEvents.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/UiPalette.h"

// These stand outside the unnamed namespace. Declared inside it, the functions would have internal
// linkage and could not refer to definitions in another source file.
ZELT_CONSOLE_ENTRIES(console);
ZELT_CONSOLE_ENTRIES(timescale);
ZELT_CONSOLE_ENTRIES(new_area_text);

namespace {

namespace fs = std::filesystem;
using namespace Zelt::Dev::Console;
using Platform::KeyCode;

// Commands are bound to plain functions as template arguments and can't capture a fixture, so what
// they did is kept in globals that SetUp clears.
std::vector<std::pair<std::string, double>> g_added;
void AddCurrency(const std::string& id, double amount) { g_added.emplace_back(id, amount); }
// Matches anywhere in the id and keeps the fixed order: "g" gives gold and gems, "x" gives xp, and
// an empty text gives all three.
std::vector<std::string> CurrencyIds(const std::string& text) {
    std::vector<std::string> ids;
    for (const char* id : {"gold", "gems", "xp"})
        if (std::string(id).find(text) != std::string::npos) ids.push_back(id);
    return ids;
}
int g_pressed = 0;
void Press() { ++g_pressed; }

// The order of registration is the order in which candidates are listed. Only the currency
// parameter has a source of candidates. The two press commands lie in different quick access
// categories, so the menu has something to switch between.
void Entries(ConsoleRegistrar& r) {
    ZeltConsoleEntries_console(r);
    r.Command<&AddCurrency>("add_currency").Param("currencyId", "", &CurrencyIds).Param("amount");
    r.Command<&Press>("press", "Press me").QuickAccess("Default", 0);
    r.Command<&Press>("press_too", "Press me too").QuickAccess("Other", 0);
    ZeltConsoleEntries_timescale(r);
}

class ConsoleViewsTest : public TestSupport::EngineFixture {
protected:
    // The screen size and the templates are set before a test creates the console, whose views are
    // laid out and built from them.
    void SetUp() override {
        EngineFixture::SetUp();
        UseRealAssets();
        UiPalette::Reset();
        Platform::Screen::SetSize(540, 960);
        Platform::Touch::TouchInput::Install();
        ConsoleTemplates::Register();
        g_added.clear();
        g_pressed = 0;
    }
    // The console is destroyed before the engine underneath it is taken down.
    void TearDown() override {
        ZeltConsole::Destroy();
        EngineFixture::TearDown();
    }
    ZeltConsole& Console() {
        ZeltConsole& c = ZeltConsole::Instance();
        c.Initialize(&Entries);
        return c;
    }
    // Toggles, so it opens only a console that is closed. The frame gives the input line time to
    // take the focus.
    ZeltConsoleView* Open(ZeltConsole& c) {
        c.Toggle();
        StepFrames(1);
        return c.View();
    }
    static std::vector<std::string> Shown(AutoCompleteLayoutView* list) {
        std::vector<std::string> texts;
        for (auto* e : list->CurrentList()) texts.push_back(e->Text());
        return texts;
    }
    // Types into the focused input line through the platform's text events.
    void Type(const std::string& text) {
        Platform::SdlEvents::PushText(text);
        StepFrames(1);
    }
    // The release is only queued here and arrives with the next frame stepped. Tests that depend
    // on a key being up again step one more frame after this.
    void Key(KeyCode key) {
        Platform::SdlEvents::PushKey(key, true);
        StepFrames(1);
        Platform::SdlEvents::PushKey(key, false);
    }
};

// A hidden panel isn't kept up to date. It catches up when shown again, and the same view is
// reused.
TEST_F(ConsoleViewsTest, ToggleShowsTheLogAndFollowsItUntilHidden) {
    ZeltConsole& c = Console();
    ZeltConsoleView* view = Open(c);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsActive());
    EXPECT_TRUE(view->inputField->isFocused());
    EXPECT_EQ(view->content->text(), c.Logger().Content());
    c.Execute("nosuch");
    EXPECT_EQ(view->content->text(), c.Logger().Content());
    c.Toggle();
    EXPECT_FALSE(view->IsActive());
    // Logged while the panel is hidden, so its text must now lag behind the log.
    c.Execute("help help");
    EXPECT_NE(view->content->text(), c.Logger().Content());
    c.Toggle();  // the same panel again, caught up
    EXPECT_EQ(c.View(), view);
    EXPECT_EQ(view->content->text(), c.Logger().Content());
}

TEST_F(ConsoleViewsTest, NewAreaTextClosesTheConsoleThatRunsIt) {
    ZeltConsole& c = ZeltConsole::Instance();
    // Registers this one entry alone. The command has to find the console that runs it by itself.
    c.Initialize([](ConsoleRegistrar& r) { ZeltConsoleEntries_new_area_text(r); });
    ZeltConsoleView* view = Open(c);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsActive());
    c.Execute("new_area_text");
    EXPECT_FALSE(view->IsActive()) << "so the banner is seen";
}

TEST_F(ConsoleViewsTest, TypingCompletesTheTokenLeftOfTheCaret) {
    ZeltConsole& c = Console();
    ZeltConsoleView* view = Open(c);
    AutoCompleteLayoutView* list = view->autoCompleteLayout;
    Type("cl");
    // "clear_history" comes first because it was registered first. The shorter exact match gets no
    // preference.
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"clear_history", "clear"}));
    Type("ear_history");  // the full id of the only match
    // Once the token is complete and nothing else matches, a list would only offer what is already
    // typed.
    EXPECT_FALSE(list->IsShowing());

    view->ClearText();
    Type("add_currency go");
    // 12 characters of the command, a space and "go". Choosing "gold" makes 18, including the
    // space added so that the next parameter can be typed at once.
    EXPECT_EQ(view->inputField->caretPosition(), 15);
    ASSERT_EQ(Shown(list), (std::vector<std::string>{"gold"}));
    list->CurrentList()[0]->Selected();
    EXPECT_EQ(view->inputField->text(), "add_currency gold ");
    EXPECT_EQ(view->inputField->caretPosition(), 18);
    StepFrames(1);
    EXPECT_FALSE(list->IsShowing());  // the amount has no candidates
    Type("2.5");
    // Return submits the line here because the input line has the focus. With a focused candidate
    // the same key chooses that candidate.
    Key(KeyCode::Return);
    ASSERT_EQ(g_added.size(), 1u);
    EXPECT_EQ(g_added[0], (std::pair<std::string, double>{"gold", 2.5}));
    EXPECT_EQ(view->inputField->text(), "");
    StepFrames(1);
    EXPECT_TRUE(view->inputField->isFocused());  // ready for the next line

    // Completing in the middle of the line: the caret's token is replaced, the rest kept.
    view->inputField->text("add_currency x 5");
    // Just behind the "x": 12 characters, a space and the token. The 5 after the caret plays no
    // part in the search.
    view->inputField->caretPosition(14);
    view->HandleCaret();
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"xp"}));
}

TEST_F(ConsoleViewsTest, SevenCandidatesPageByFourWithMoreEntries) {
    ZeltConsole& c = Console();
    AutoCompleteLayoutView* list = Open(c)->autoCompleteLayout;
    std::string chosen;
    list->OnElementSelected.Add([&](AutoCompleteLayoutView*, const std::string& t) { chosen = t; });
    // A page holds four candidates, with "..." on the sides where more follow. Seven make a first
    // page of four and a second of three.
    list->SetElements({"c1", "c2", "c3", "c4", "c5", "c6", "c7"}, {0, 0});
    // Creation order, bottom first: the "..." to the next page is the top entry.
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"c1", "c2", "c3", "c4", "..."}));
    list->CurrentList().back()->Selected();
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"...", "c5", "c6", "c7"}));
    // Turning a page leaves the focus on the "..." that leads back, so the same key press can undo
    // it.
    EXPECT_EQ(Platform::Ui::EventSystem::currentSelectedGameObject(), list->CurrentList().front()->gameObject());
    list->CurrentList().front()->Selected();
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"c1", "c2", "c3", "c4", "..."}));
    EXPECT_EQ(Platform::Ui::EventSystem::currentSelectedGameObject(), list->CurrentList().back()->gameObject());
    EXPECT_TRUE(list->IsFocused());
    // Counts hidden entries too. If it is unchanged after the next list, the entries were reused.
    const int children = list->listContainer->childCount();
    list->CurrentList()[2]->Selected();
    EXPECT_EQ(chosen, "c3");
    EXPECT_FALSE(list->IsShowing());  // the console view puts the choice into the line
    // The entries are pooled, not made anew.
    list->SetElements({"a", "b"}, {0, 0});
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list->listContainer->childCount(), children);
}

TEST_F(ConsoleViewsTest, UpOnAnEmptyLineShowsTheHistoryNewestAtTheBottom) {
    ZeltConsole& c = Console();
    c.Execute("help help");
    c.Execute("timescale");
    ZeltConsoleView* view = Open(c);
    Key(KeyCode::UpArrow);
    AutoCompleteLayoutView* list = view->autoCompleteLayout;
    // The newest line is at index 0, the bottom, closest to where the player types.
    ASSERT_EQ(Shown(list), (std::vector<std::string>{"timescale", "help help"}));
    // Focus moves only after the arrow key is up. Otherwise the same press could also move the
    // selection on.
    StepFrames(1);  // the key is released: the list takes the focus
    EXPECT_TRUE(list->IsFocused());
    list->CurrentList()[1]->Selected();
    // No space is added here, unlike after a chosen parameter: a history entry is a whole line.
    EXPECT_EQ(view->inputField->text(), "help help");  // an empty line takes the entry as it is
    EXPECT_FALSE(list->IsShowing());

    view->ShowHistory();
    EXPECT_TRUE(list->IsShowing());
    view->ShowHistory();  // the button hides a showing list
    EXPECT_FALSE(list->IsShowing());
}

TEST_F(ConsoleViewsTest, KeysMoveThroughTheCandidatesChooseAndReturnToTheLine) {
    ZeltConsole& c = Console();
    ZeltConsoleView* view = Open(c);
    AutoCompleteLayoutView* list = view->autoCompleteLayout;
    auto selected = [] { return Platform::Ui::EventSystem::currentSelectedGameObject(); };
    // Looks the entry up at each call, since the list's content changes during the test.
    auto entry = [&](int i) { return list->CurrentList()[static_cast<std::size_t>(i)]->gameObject(); };

    Type("cl");
    ASSERT_EQ(Shown(list), (std::vector<std::string>{"clear_history", "clear"}));
    Key(KeyCode::UpArrow);
    StepFrames(1);  // released: the first (bottom) entry takes the focus
    EXPECT_EQ(view->inputField->text(), "cl");  // the caret went back, the line is unchanged
    ASSERT_EQ(selected(), entry(0));
    Key(KeyCode::UpArrow);
    EXPECT_EQ(selected(), entry(1));
    // The selection stops at both ends and doesn't wrap around: up from the top stays there, and
    // so does down from the bottom.
    Key(KeyCode::UpArrow);  // the top entry goes only down
    EXPECT_EQ(selected(), entry(1));
    Key(KeyCode::DownArrow);
    EXPECT_EQ(selected(), entry(0));
    Key(KeyCode::DownArrow);
    EXPECT_EQ(selected(), entry(0));
    Key(KeyCode::Return);
    // Return on an entry completes the line and doesn't run it.
    EXPECT_EQ(view->inputField->text(), "clear_history ");
    EXPECT_FALSE(list->IsShowing());
    StepFrames(1);
    EXPECT_TRUE(view->inputField->isFocused());

    // Escape or Backspace on a focused entry gives the input line back.
    for (KeyCode back : {KeyCode::Escape, KeyCode::Backspace}) {
        SCOPED_TRACE(static_cast<int>(back));
        // Each round starts from an empty line. What the round before left in it would change the
        // candidates.
        view->ClearText();
        StepFrames(1);
        Type("cl");
        Key(KeyCode::UpArrow);
        StepFrames(1);
        ASSERT_TRUE(list->IsFocused());
        EXPECT_FALSE(view->inputField->isFocused());
        Key(back);
        StepFrames(1);
        EXPECT_TRUE(view->inputField->isFocused());
        // Going back to the line must not submit it.
        EXPECT_TRUE(g_added.empty());
    }
}

// A token near the right edge would place the list partly outside the panel: it moves left.
TEST_F(ConsoleViewsTest, TheCandidateListStaysInsideThePanel) {
    ZeltConsole& c = Console();
    ZeltConsoleView* view = Open(c);
    AutoCompleteLayoutView* list = view->autoCompleteLayout;
    Platform::Ui::Canvas::ForceUpdateCanvases();  // the screen-sized layout that drawing makes
    // A text event holds at most 31 bytes.
    Type("add_currency");
    for (int i = 0; i < 3; ++i) Type(std::string(16, ' '));
    Type("g");
    ASSERT_EQ(Shown(list), (std::vector<std::string>{"gold", "gems"}));
    // The panel is the list's direct parent, so it is the frame the list has to fit in.
    auto* panel = dynamic_cast<Platform::Ui::RectTransform*>(list->rectTransform->parent());
    ASSERT_NE(panel, nullptr);
    Platform::float3 own[4], bounds[4];
    list->rectTransform->GetWorldCorners(own);
    panel->GetWorldCorners(bounds);
    // Corners 0 and 2 are diagonal, so together they give the left and right edges. The 0.01 on
    // the right allows for rounding where the list is pushed exactly to the border.
    EXPECT_GE(own[0].x, bounds[0].x);
    EXPECT_LE(own[2].x, bounds[2].x + 0.01f);

    // Near the left edge it stays at its token.
    view->ClearText();
    Type("add_currency g");
    list->rectTransform->GetWorldCorners(own);
    // Strictly inside on both sides: a short line must not be moved to the border.
    EXPECT_GT(own[0].x, bounds[0].x);
    EXPECT_LT(own[2].x, bounds[2].x);
}

// A pasted megabyte in the history is listed short: the entry is stored cut, and a candidate
// shows at most one line's worth of it.
TEST_F(ConsoleViewsTest, ALongHistoryEntryIsListedShort) {
    ZeltConsole& c = Console();
    c.Execute("print " + std::string(1 << 20, 'y'));
    ZeltConsoleView* view = Open(c);
    view->ShowHistory();
    AutoCompleteLayoutView* list = view->autoCompleteLayout;
    ASSERT_EQ(list->CurrentList().size(), 1u);
    // Sizes, not texts: a failure must not print the megabyte.
    const std::string shown = list->CurrentList()[0]->Text();
    // The three extra bytes are the ellipsis in UTF-8, one character on the screen.
    EXPECT_EQ(shown.size(), AutoCompleteElement::MaxShownLength + 3);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
    list->CurrentList()[0]->Selected();
    EXPECT_TRUE(view->inputField->text() == c.GetHistory().front());
    // The line gets the entry as stored in the history, not the shorter text shown in the list.
    EXPECT_EQ(view->inputField->text().size(), ZeltConsole::MaxHistoryEntryLength);
}

TEST_F(ConsoleViewsTest, SubmittingWithEscapeRunsNothing) {
    ZeltConsole& c = Console();
    ZeltConsoleView* view = Open(c);
    Type("add_currency gold 1");
    // Held down over the Submit below. Key() would queue the release at once.
    Platform::SdlEvents::PushKey(KeyCode::Escape, true);
    StepFrames(1);
    view->Submit();
    EXPECT_TRUE(g_added.empty());
    // A refused submit keeps the text, so the same line can be run after the key is up.
    EXPECT_EQ(view->inputField->text(), "add_currency gold 1");
    Platform::SdlEvents::PushKey(KeyCode::Escape, false);
    StepFrames(1);
    view->Submit();
    EXPECT_EQ(g_added.size(), 1u);
}

// The count of taps depends on the pause between them: 0.6 s starts it again, while 0.3 s is still
// quick enough.
TEST_F(ConsoleViewsTest, ThreeQuickTapsOrTheKeyToggleTheConsole) {
    ZeltConsole& c = Console();
    auto* trigger = c.Trigger()->GetComponentInChildren<ZeltConsoleTrigger>(true);
    ASSERT_NE(trigger, nullptr);
    trigger->button->Press();
    trigger->button->Press();
    StepSeconds(0.6f);
    trigger->button->Press();
    trigger->button->Press();
    // Still null, since the panel is not made until the console is first opened.
    EXPECT_EQ(c.View(), nullptr);  // two, a pause, then two: not three in a row
    StepSeconds(0.3f);
    // The third in a row: the two taps after the long pause and this one.
    trigger->button->Press();
    ASSERT_NE(c.View(), nullptr);
    EXPECT_TRUE(c.View()->IsActive());

    Key(KeyCode::Tab);
    EXPECT_FALSE(c.View()->IsActive());
    Key(KeyCode::Tab);
    EXPECT_TRUE(c.View()->IsActive());
}

TEST_F(ConsoleViewsTest, TriggerPositionNoneHidesTheButtonAndKeepsTheKey) {
    // The settings must be in place before Console() creates the instance. 96 is the character
    // code of the backquote, the key pressed below.
    Platform::Resources::SetMemory("ZeltConsoleSettings", R"({"triggerPosition": 0, "toggleKey": 96})");
    ZeltConsole& c = Console();
    auto* trigger = c.Trigger()->GetComponentInChildren<ZeltConsoleTrigger>(true);
    // The trigger object still exists and listens for the key. Only its button is hidden.
    EXPECT_FALSE(trigger->button->gameObject()->activeSelf());
    Key(KeyCode::BackQuote);
    ASSERT_NE(c.View(), nullptr);
    EXPECT_TRUE(c.View()->IsActive());
}

// The menu and the panel take turns: opening one hides the other, and hiding the menu brings the
// panel back.
TEST_F(ConsoleViewsTest, QuickAccessReplacesThePanelAndRunsEntries) {
    ZeltConsole& c = Console();
    ZeltConsoleView* view = Open(c);
    view->OpenQuickAccess();
    QuickAccessMenuView* menu = view->quickAccessMenuView;
    EXPECT_FALSE(view->rootRectTransform->gameObject()->activeSelf());
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_EQ(menu->categoriesList->Length(), 2);
    // The first category is shown on opening, so only "Press me" is listed until "Other" is
    // clicked.
    ASSERT_EQ(menu->methodsList->Length(), 1);
    auto* method = menu->methodsList->Item(0)->GetComponent<QuickAccessMethodView>();
    EXPECT_EQ(method->titleText->text(), "Press me");
    method->Clicked();
    EXPECT_EQ(g_pressed, 1);
    EXPECT_TRUE(menu->gameObject()->activeSelf());  // stays open
    menu->OnCategoryClicked("Other");
    ASSERT_EQ(menu->methodsList->Length(), 1);
    EXPECT_EQ(menu->methodsList->Item(0)->GetComponent<QuickAccessMethodView>()->titleText->text(), "Press me too");
    menu->Hide();
    EXPECT_TRUE(view->rootRectTransform->gameObject()->activeSelf());
}

TEST_F(ConsoleViewsTest, ListControllerPoolsElementsAndLogsMisuse) {
    ZeltConsole& c = Console();
    ZeltConsoleView* view = Open(c);
    view->OpenQuickAccess();
    UIListController* list = view->quickAccessMenuView->methodsList;
    Platform::GameObject* before = list->Item(0);
    // Grows the list from one element to three. The old element must be among them, at whichever
    // place the pool hands it out.
    list->CreateList(3, [](int, Platform::GameObject*) {});
    EXPECT_EQ(list->Length(), 3);
    EXPECT_TRUE(list->Item(0) == before || list->Item(1) == before || list->Item(2) == before);
    Platform::GameObject* stranger = Platform::GameObject::Create("Stranger");
    // An object the list didn't make is refused with a warning that names it, and the length stays
    // as it was.
    list->RemoveElement(stranger);
    EXPECT_TRUE(HasLog("Stranger", Platform::LogType::Warning));
    EXPECT_EQ(list->Length(), 3);
    // An index past the end is misuse too: logged, nothing removed.
    for (int index : {3, 4, 1000}) {
        // Cleared in each round, or the first warning would satisfy the later checks. With three
        // elements 3 is the first index past the end.
        ClearLog();
        list->RemoveElement(list->Item(0), index);
        EXPECT_TRUE(HasLog("cannot be pooled", Platform::LogType::Warning)) << index;
        EXPECT_EQ(list->Length(), 3);
        EXPECT_TRUE(list->Item(0)->activeSelf());
    }
}

// The pictures are written for people to look at. The test itself only checks that each could be
// captured and saved.
TEST_F(ConsoleViewsTest, ScreenshotsInBothThemes) {
    ASSERT_TRUE(Platform::Render::Renderer::Initialize());
    const fs::path shots = fs::path(TESSERA_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    for (const char* theme : {"light", "dark"}) {
        SCOPED_TRACE(theme);
        // Chosen before the console is created, so its views are built with this theme's colours.
        UiPalette::Use(theme);
        ZeltConsole& c = Console();
        ZeltConsoleView* view = Open(c);
        // Fills the log with different kinds of output: a usage text, an unknown command, a value
        // and the table of commands.
        c.Execute("help add_currency");
        c.Execute("nosuch");
        c.Execute("timescale");
        c.Execute("cmdlist");
        StepFrames(2);
        Platform::Render::RenderTexture target(Platform::Screen::width(), Platform::Screen::height());
        EXPECT_TRUE(target.Capture(UiPalette::Get("background"))
                        .SavePNG((shots / (std::string("console_empty_line_") + theme + ".png")).string()));
        Type("add_currency g");
        StepFrames(2);
        EXPECT_TRUE(target.Capture(UiPalette::Get("background")).SavePNG((shots / (std::string("console_") + theme + ".png")).string()));
        // Candidates for a token near the right edge stay inside the panel.
        view->ClearText();
        Type("add_currency");
        for (int i = 0; i < 3; ++i) Type(std::string(16, ' '));
        Type("g");
        StepFrames(2);
        EXPECT_TRUE(target.Capture(UiPalette::Get("background"))
                        .SavePNG((shots / (std::string("console_candidates_right_") + theme + ".png")).string()));
        view->ClearText();
        view->OpenQuickAccess();
        StepFrames(2);
        EXPECT_TRUE(target.Capture(UiPalette::Get("background"))
                        .SavePNG((shots / (std::string("console_quick_access_") + theme + ".png")).string()));
        // The next theme needs views made anew, so the console is destroyed inside the loop and
        // not left to TearDown.
        ZeltConsole::Destroy();
        StepFrames(1);
    }
    Platform::Render::Renderer::Shutdown();
}

}  // namespace
