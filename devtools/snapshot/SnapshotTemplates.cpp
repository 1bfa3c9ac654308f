/*
 * Builds the snapshot canvas and its writer rows in code and registers both builders as templates.
 * BuildCanvas makes two windows through the shared Window helper, attaches their components, wires
 * the buttons to them and leaves both hidden. The canvas also carries a pump that passes on errors
 * logged by other threads, since those threads may not touch the windows.
 */
#include "devtools/snapshot/SnapshotTemplates.h"

#include "devtools/snapshot/ChooseSnapshotWriterWindow.h"
#include "devtools/snapshot/SnapshotErrorOccuredWindow.h"
#include "devtools/snapshot/SnapshotWriterButton.h"
#include "devtools/snapshot/ZeltSnapshot.h"
#include "framework/pools/ListController.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/widgets/UiKit.h"

using Platform::GameObject;
using Platform::Render::TextAnchor;

namespace Zelt::Dev::Snapshot {
namespace {

// Shows the error window for errors that were logged off the main thread.
class SnapshotCanvasPump : public Platform::Behaviour {
public:
    void Update() override {
        // The check matters because Instance would create a new snapshot object if the old one had
        // been destroyed.
        if (ZeltSnapshot::HasInstance()) ZeltSnapshot::Instance().ShowPendingError();
    }
};

GameObject* BuildWriterButton(Platform::Transform* parent) {
    GameObject* root = UiKit::Node(parent, "WriterButton");
    UiKit::RectOf(root)->sizeDelta({400, 64});
    root->AddComponent<Platform::Ui::LayoutElement>()->preferredHeight = 64;
    auto* writer = root->AddComponent<SnapshotWriterButton>();
    // The raw pointer can be captured because the button is a child of the object that holds the
    // writer component.
    auto* button = UiKit::MakeButton(root, "Button", "", "Clicked", [writer] { writer->Clicked(); }, "primary",
                                     "primaryText", 24);
    UiKit::Stretch(button->gameObject());
    // The label is created by MakeButton with an empty text, so it is fetched here for Set to fill
    // later.
    writer->nameText = button->gameObject()->GetComponentInChildren<Platform::Ui::Text>(true);
    return root;
}

// Makes a stretched dimming box with a titled panel inside it. It returns the panel, where callers
// place their content; the box is the panel's parent.
GameObject* Window(GameObject* canvas, const std::string& name, const std::string& title, float height) {
    auto* dim = UiKit::Box(canvas, name, "overlay", nullptr);
    UiKit::Stretch(dim->gameObject());
    auto* panel = UiKit::Box(dim->gameObject(), "Panel", "surface");
    UiKit::Place(panel->gameObject(), {0.5f, 0.5f}, {0, 0}, {460, height});
    auto* label = UiKit::Label(panel->gameObject(), "Title", title, 28, "text", TextAnchor::MiddleCenter, true);
    UiKit::Place(label->gameObject(), {0.5f, 1}, {0, -20}, {420, 60});
    return panel->gameObject();
}

GameObject* BuildCanvas(Platform::Transform* parent) {
    GameObject* canvas = UiKit::Canvas(parent, "ZeltSnapshotCanvas", 32100);
    // Placed on the canvas, which stays active here, and not on a window, because both windows are
    // switched off below.
    canvas->AddComponent<SnapshotCanvasPump>();

    GameObject* chooser = Window(canvas, "ChooseSnapshotWriterWindow", "Share the snapshot", 380);
    // Window returned the panel, so the component goes on its parent; Show and Hide then switch
    // the dimming box together with the panel.
    auto* chooserWindow = chooser->transform()->parent()->gameObject()->AddComponent<ChooseSnapshotWriterWindow>();
    GameObject* list = UiKit::Node(chooser->transform(), "Writers");
    // Two writer rows fit in the height of 180: 2 * 64 + 10 = 138. A third would need 212.
    UiKit::Place(list, {0.5f, 1}, {0, -96}, {400, 180});
    auto* column = list->AddComponent<Platform::Ui::VerticalLayoutGroup>();
    column->spacing = 10;
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    auto* controller = list->AddComponent<Zelt::Framework::Utils::ListController>();
    // Looked up while the canvas is built, so the row template has to be registered before the
    // canvas is instantiated.
    controller->templates = {Platform::Prefab::Find(SnapshotTemplates::WriterButtonPath)};
    chooserWindow->listController = controller;
    auto* close = UiKit::MakeButton(chooser, "Close", "Close", "Hide", [chooserWindow] { chooserWindow->Hide(); },
                                    "secondary", "secondaryText", 24);
    UiKit::Place(close->gameObject(), {0.5f, 0}, {0, 24}, {200, 60});
    // Hidden until Finish shows it with the writer names.
    chooserWindow->gameObject()->SetActive(false);

    GameObject* error = Window(canvas, "SnapshotErrorOccuredWindow", "An error occurred", 300);
    auto* errorWindow = error->transform()->parent()->gameObject()->AddComponent<SnapshotErrorOccuredWindow>();
    auto* text = UiKit::Label(error, "Text", "Take a diagnostic snapshot?", 24, "text");
    UiKit::Place(text->gameObject(), {0.5f, 1}, {0, -90}, {420, 60});
    auto* take = UiKit::MakeButton(error, "Take", "Take", "Take", [errorWindow] { errorWindow->Take(); });
    // The two 200-wide buttons stand 220 apart, at -110 and 110, which leaves a gap of 20 between
    // them.
    UiKit::Place(take->gameObject(), {0.5f, 0}, {-110, 24}, {200, 60});
    auto* hide = UiKit::MakeButton(error, "Hide", "Later", "Hide", [errorWindow] { errorWindow->Hide(); }, "secondary",
                                   "secondaryText");
    UiKit::Place(hide->gameObject(), {0.5f, 0}, {110, 24}, {200, 60});
    errorWindow->gameObject()->SetActive(false);
    return canvas;
}

}  // namespace

// Must run before ZeltSnapshot::Initialize, which looks for CanvasPath and only logs a warning
// when it is not registered.
void SnapshotTemplates::Register() {
    Platform::Prefab::Register(WriterButtonPath, &BuildWriterButton);
    Platform::Prefab::Register(ZeltSnapshot::CanvasPath, &BuildCanvas);
}

}  // namespace Zelt::Dev::Snapshot
