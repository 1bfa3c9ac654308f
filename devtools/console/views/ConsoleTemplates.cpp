/*
 * Builds the console panel, its trigger and their list entries as object trees. Each Build
 * function creates a root under the given parent, adds the view component, points the view's
 * fields at the widgets it has just made and returns the root; Register ties these functions to
 * resource paths. BuildConsole also builds the quick-access panel, and both look up their entry
 * templates with Prefab::Find, so Register has to run before a console is built. Button handlers
 * capture raw view pointers, which works because view and button belong to the same tree.
 */
#include "devtools/console/views/ConsoleTemplates.h"

#include "devtools/console/views/AutoCompleteElement.h"
#include "devtools/console/views/AutoCompleteLayoutView.h"
#include "devtools/console/views/QuickAccessCategoryView.h"
#include "devtools/console/views/QuickAccessMenuView.h"
#include "devtools/console/views/QuickAccessMethodView.h"
#include "devtools/console/views/UIListController.h"
#include "devtools/console/views/ZeltConsoleTrigger.h"
#include "devtools/console/views/ZeltConsoleView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/widgets/UiKit.h"
#include "ui/widgets/UiPalette.h"

using Platform::GameObject;
using Platform::Render::TextAnchor;

namespace Zelt::Dev::Console {
namespace {

// The log reads like a terminal in both themes: light text on near-black, where the red error
// lines and the banner colour stay readable.
constexpr Platform::Color LogBackground{0.055f, 0.063f, 0.075f, 1};
constexpr Platform::Color LogText{0.902f, 0.902f, 0.902f, 1};
// The trigger uses one less, 31999, so an open console is drawn over it.
constexpr int SortingOrder = 32000;

// Places a rectangle by its distances from the anchors. With anchors {0, 1} and {1, 1}, offsets
// {24, -72} and {-150, -16} give a strip that starts 24 from the left, stops 150 short of the
// right and runs from 16 to 72 below the top, so it is 56 high. The offsets are set last, against
// the anchors and pivot already in place.
void Anchor(GameObject* go, Platform::float2 min, Platform::float2 max, Platform::float2 pivot,
            Platform::float2 offsetMin, Platform::float2 offsetMax) {
    auto* r = UiKit::RectOf(go);
    r->anchorMin(min);
    r->anchorMax(max);
    r->pivot(pivot);
    r->offsetMin(offsetMin);
    r->offsetMax(offsetMax);
}

// The default colour keys give the plain look; Run passes the primary pair to stand out.
Platform::Ui::Button* SmallButton(GameObject* parent, const std::string& name, const std::string& label,
                                  std::function<void()> handler, const std::string& colorKey = "secondary",
                                  const std::string& textKey = "secondaryText") {
    return UiKit::MakeButton(parent, name, label, name, std::move(handler), colorKey, textKey, 20);
}

GameObject* BuildEntry(Platform::Transform* parent) {
    GameObject* root = UiKit::Node(parent, "AutoCompleteEntry");
    // The height appears twice on purpose: AutoCompleteLayoutView measures this rectangle to size
    // its box, while the layout group reads preferredHeight below. Change both together, or the
    // box no longer fits its rows.
    UiKit::RectOf(root)->sizeDelta({300, 40});
    auto* box = UiKit::Box(root, "Background", "surfaceAlt");
    root->AddComponent<Platform::Ui::LayoutElement>()->preferredHeight = 40;
    UiKit::Stretch(box->gameObject());
    auto* button = root->AddComponent<Platform::Ui::Button>();
    button->targetGraphic(box);
    auto* label = UiKit::Label(root, "Text", "", 20, "text", TextAnchor::MiddleLeft);
    UiKit::Stretch(label->gameObject());
    // Indents the left edge only. It has to follow Stretch, which sets the whole rectangle.
    UiKit::RectOf(label->gameObject())->offsetMin({14, 0});
    auto* element = root->AddComponent<AutoCompleteElement>();
    element->contentText = label;
    // Plain colour values, read from the palette when the entry is built.
    element->unselectedTextColor = UiPalette::Get("text");
    element->selectedTextColor = UiPalette::Get("primary");
    button->onClick().AddPersistentListener("Selected", [element] { element->Selected(); });
    return root;
}

GameObject* BuildCategory(Platform::Transform* parent) {
    GameObject* root = UiKit::Node(parent, "Category");
    UiKit::RectOf(root)->sizeDelta({150, 44});
    auto* le = root->AddComponent<Platform::Ui::LayoutElement>();
    le->preferredWidth = 150;
    le->preferredHeight = 44;
    auto* image = UiKit::Box(root, "Background", "secondary", UiKit::PillSprite);
    UiKit::Stretch(image->gameObject());
    // The view colours the image and the title by selection. Their ThemeColor components are
    // removed at once, so that nothing else writes the same colours.
    Platform::Object::DestroyImmediate(image->GetComponent<ThemeColor>());
    auto* label = UiKit::Label(root, "Title", "", 20, "secondaryText", TextAnchor::MiddleCenter, true);
    Platform::Object::DestroyImmediate(label->GetComponent<ThemeColor>());
    UiKit::Stretch(label->gameObject());
    auto* button = root->AddComponent<Platform::Ui::Button>();
    button->targetGraphic(image);
    auto* view = root->AddComponent<QuickAccessCategoryView>();
    view->buttonImage = image;
    view->titleText = label;
    // QuickAccessCategoryView::SetSelected switches between these two pairs; each title colour
    // belongs to the button colour of the same state.
    view->selectedButtonColor = UiPalette::Get("primary");
    view->unselectedButtonColor = UiPalette::Get("secondary");
    view->selectedTitleColor = UiPalette::Get("primaryText");
    view->unselectedTitleColor = UiPalette::Get("secondaryText");
    button->onClick().AddPersistentListener("Clicked", [view] { view->Clicked(); });
    return root;
}

GameObject* BuildMethod(Platform::Transform* parent) {
    GameObject* root = UiKit::Node(parent, "Method");
    // The width is only a starting value, as the Methods column controls the width of its
    // children. The height matches preferredHeight.
    UiKit::RectOf(root)->sizeDelta({460, 52});
    root->AddComponent<Platform::Ui::LayoutElement>()->preferredHeight = 52;
    // An entry has no selected state, so unlike a category it keeps its theme colours.
    auto* image = UiKit::Box(root, "Background", "surfaceAlt");
    UiKit::Stretch(image->gameObject());
    auto* label = UiKit::Label(root, "Title", "", 22, "text", TextAnchor::MiddleLeft);
    UiKit::Stretch(label->gameObject());
    UiKit::RectOf(label->gameObject())->offsetMin({18, 0});
    auto* button = root->AddComponent<Platform::Ui::Button>();
    button->targetGraphic(image);
    auto* view = root->AddComponent<QuickAccessMethodView>();
    view->titleText = label;
    button->onClick().AddPersistentListener("Clicked", [view] { view->Clicked(); });
    return root;
}

QuickAccessMenuView* BuildQuickAccess(GameObject* canvas) {
    auto* panel = UiKit::Box(canvas, "QuickAccess", "surface");
    GameObject* go = panel->gameObject();
    UiKit::Stretch(go, 16);
    auto* title = UiKit::Label(go, "Title", "Quick access", 28, "text", TextAnchor::MiddleLeft, true);
    // The right inset of 150 leaves room for Close: 110 wide plus its margin of 20 makes 130, with
    // a gap of 20.
    Anchor(title->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {24, -72}, {-150, -16});

    auto* categories = UiKit::Node(go->transform(), "Categories");
    // The row lies from 84 to 136 below the top, 52 high, which holds the 44 high category
    // buttons. The entries start at 152.
    Anchor(categories, {0, 1}, {1, 1}, {0.5f, 1}, {20, -136}, {-20, -84});
    auto* row = categories->AddComponent<Platform::Ui::HorizontalLayoutGroup>();
    row->spacing = 10;
    auto* categoryList = categories->AddComponent<UIListController>();
    categoryList->templates = {Platform::Prefab::Find(ConsoleTemplates::CategoryPath)};

    auto* methods = UiKit::Node(go->transform(), "Methods");
    // The column starts only 8 high and the fitter gives it its real height. The pivot's y of 1
    // keeps the top edge in place, so it grows downwards.
    Anchor(methods, {0, 1}, {1, 1}, {0.5f, 1}, {20, -160}, {-20, -152});
    auto* column = methods->AddComponent<Platform::Ui::VerticalLayoutGroup>();
    column->spacing = 8;
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    // QuickAccessMenuView applies this fitter from LateUpdate after its entries have changed.
    auto* fitter = methods->AddComponent<Platform::Ui::ContentSizeFitter>();
    fitter->verticalFit = Platform::Ui::ContentSizeFitter::FitMode::PreferredSize;
    auto* methodList = methods->AddComponent<UIListController>();
    methodList->templates = {Platform::Prefab::Find(ConsoleTemplates::MethodPath)};

    auto* view = go->AddComponent<QuickAccessMenuView>();
    view->contentSizeFitter = fitter;
    view->categoriesList = categoryList;
    view->methodsList = methodList;
    auto* close = SmallButton(go, "Close", "Close", [view] { view->Hide(); });
    UiKit::Place(close->gameObject(), {1, 1}, {-20, -20}, {110, 48});
    go->SetActive(false);
    return view;
}

GameObject* BuildConsole(Platform::Transform* parent) {
    GameObject* canvas = UiKit::Canvas(parent, "ZeltConsole", SortingOrder);
    // Added before the widgets, because the button handlers below capture it.
    auto* view = canvas->AddComponent<ZeltConsoleView>();

    GameObject* root = UiKit::Node(canvas->transform(), "Root");
    UiKit::Stretch(root);
    view->rootRectTransform = UiKit::RectOf(root);
    auto* panel = UiKit::Box(root, "Panel", "surface");
    UiKit::Stretch(panel->gameObject(), 16);
    GameObject* p = panel->gameObject();

    auto* title = UiKit::Label(p, "Title", "Console", 28, "text", TextAnchor::MiddleLeft, true);
    Anchor(title->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {24, -72}, {-150, -16});
    auto* close = SmallButton(p, "Close", "Close", [view] { view->Close(); });
    UiKit::Place(close->gameObject(), {1, 1}, {-20, -20}, {110, 48});

    // The log: its newest line at the bottom, older lines clipped at the top.
    auto* logArea = UiKit::Box(p, "Log", "surface");
    // Box has attached a ThemeColor for "surface"; it goes before the fixed colour is set, so that
    // a theme cannot repaint the log.
    Platform::Object::DestroyImmediate(logArea->GetComponent<ThemeColor>());
    logArea->color(LogBackground);
    // The top inset of 84 clears the title, which ends at 72. The bottom inset of 160 leaves room
    // for the input line, from 92 to 144, and the row of buttons below it.
    Anchor(logArea->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {16, 160}, {-16, -84});
    logArea->gameObject()->AddComponent<Platform::Ui::RectMask2D>();
    GameObject* contentGo = UiKit::Node(logArea->transform(), "Content");
    UiKit::Stretch(contentGo, 14);
    auto* content = contentGo->AddComponent<Platform::Ui::Text>();
    content->font("Mono");
    content->fontSize(17);
    content->alignment(TextAnchor::LowerLeft);
    content->color(LogText);
    content->raycastTarget(false);
    view->content = content;

    // The input line and its buttons.
    auto* inputBox = UiKit::Box(p, "Input", "surfaceAlt");
    // The right inset of 196 follows from the buttons beside the field: ClearText takes 16 to 96
    // from the right edge and Submit takes 104 to 188, with gaps of 8. A change to either width
    // needs a new inset here.
    Anchor(inputBox->gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {16, 92}, {-196, 144});
    auto* field = inputBox->gameObject()->AddComponent<Platform::Ui::InputField>();
    field->targetGraphic(inputBox);
    GameObject* textGo = UiKit::Node(inputBox->transform(), "Text");
    UiKit::Stretch(textGo);
    UiKit::RectOf(textGo)->offsetMin({14, 0});
    auto* inputText = textGo->AddComponent<Platform::Ui::Text>();
    inputText->font("Mono");
    inputText->fontSize(22);
    inputText->alignment(TextAnchor::MiddleLeft);
    // The command stays on one line, and markup typed into it shows as plain characters instead of
    // being applied.
    inputText->wrap(false);
    inputText->richText(false);
    inputText->raycastTarget(false);
    // This text is not made by UiKit::Label, so it gets its theme key and its first colour by
    // hand.
    textGo->AddComponent<ThemeColor>()->key = "text";
    inputText->color(UiPalette::Get("text"));
    auto* placeholder = UiKit::Label(inputBox->gameObject(), "Placeholder", "type a command", 22, "text",
                                     TextAnchor::MiddleLeft);
    UiKit::Stretch(placeholder->gameObject());
    UiKit::RectOf(placeholder->gameObject())->offsetMin({14, 0});
    field->textComponent(inputText);
    field->placeholder(placeholder);
    view->inputField = field;
    // Glyph positions are relative to the text's pivot; the pointer is anchored there.
    GameObject* pointer = UiKit::Node(textGo->transform(), "AutoCompletePointer");
    UiKit::Place(pointer, UiKit::RectOf(textGo)->pivot(), {0, 0}, {0, 0});
    view->autoCompletePointer = UiKit::RectOf(pointer);

    auto* run = SmallButton(p, "Submit", "Run", [view] { view->Submit(); }, "primary", "primaryText");
    UiKit::Place(run->gameObject(), {1, 0}, {-104, 92}, {84, 52});
    auto* clear = SmallButton(p, "ClearText", "X", [view] { view->ClearText(); });
    UiKit::Place(clear->gameObject(), {1, 0}, {-16, 92}, {80, 52});
    auto* history = SmallButton(p, "History", "History", [view] { view->ShowHistory(); });
    UiKit::Place(history->gameObject(), {0, 0}, {16, 24}, {160, 52});
    auto* quick = SmallButton(p, "QuickAccess", "Quick access", [view] { view->OpenQuickAccess(); });
    UiKit::Place(quick->gameObject(), {0, 0}, {188, 24}, {200, 52});

    // The candidate list sits on the input line; entries stack upwards.
    GameObject* listGo = UiKit::Node(p->transform(), "AutoComplete");
    // The y of 148 is 4 above the top of the input line, 92 + 52 = 144. The width of 300 becomes
    // the base width in Layout, which adds the padding to make 308; the height of 0 is replaced
    // there.
    UiKit::Place(listGo, {0, 0}, {16, 148}, {300, 0});
    auto* list = listGo->AddComponent<AutoCompleteLayoutView>();
    list->rectTransform = UiKit::RectOf(listGo);
    list->padding = {4, 4, 4, 4};
    list->elementSpace = 4;
    list->maxElement = 4;
    auto* column = listGo->AddComponent<Platform::Ui::VerticalLayoutGroup>();
    // Layout computes the box height from the list's own padding and elementSpace, so the group
    // that places the rows must use the same values.
    column->padding = list->padding;
    column->spacing = list->elementSpace;
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    list->listContainer = listGo->transform();
    list->entryTemplate = Platform::Prefab::Find(ConsoleTemplates::AutoCompleteEntryPath);
    view->autoCompleteLayout = list;
    listGo->SetActive(false);

    // Built on the canvas after Root, which makes it a later sibling that covers the panel when
    // shown.
    view->quickAccessMenuView = BuildQuickAccess(canvas);
    canvas->SetActive(false);
    return canvas;
}

GameObject* BuildTrigger(Platform::Transform* parent) {
    GameObject* canvas = UiKit::Canvas(parent, "ZeltConsoleTrigger", SortingOrder - 1);
    auto* image = UiKit::Box(canvas, "Button", "overlay", UiKit::RoundedSprite);
    UiKit::Place(image->gameObject(), {1, 1}, {0, 0}, {72, 72});
    auto* button = image->gameObject()->AddComponent<Platform::Ui::Button>();
    button->targetGraphic(image);
    // No click handler is attached here; the trigger component receives the button itself.
    canvas->AddComponent<ZeltConsoleTrigger>()->button = button;
    return canvas;
}

}  // namespace

// The order of these calls is free, although BuildConsole needs the entry templates: the lookups
// happen when a panel is built, not here.
void ConsoleTemplates::Register() {
    Platform::Prefab::Register(AutoCompleteEntryPath, &BuildEntry);
    Platform::Prefab::Register(CategoryPath, &BuildCategory);
    Platform::Prefab::Register(MethodPath, &BuildMethod);
    Platform::Prefab::Register(ZeltConsoleView::TemplatePath, &BuildConsole);
    Platform::Prefab::Register(ZeltConsoleTrigger::TemplatePath, &BuildTrigger);
}

}  // namespace Zelt::Dev::Console
