/*
 * Fills a message and a list of buttons from descriptions, then switches the popup on. Two
 * builders create the object trees in code and are registered under template paths: BuildPopup
 * wires the text field and list controller that Show later fills, and BuildButton supplies the
 * controller's rows. A second Show replaces the earlier rows.
 */
#include "devtools/profile/GenericPopup.h"

#include "devtools/profile/GenericButton.h"
#include "framework/pools/ListController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/widgets/UiKit.h"

using Platform::GameObject;

namespace Zelt::Dev::ProfileTool {

void GenericPopup::Show(const std::string& text, const std::vector<ButtonDescription>& buttons) {
    if (textField) textField->text(text);
    if (buttonList) {
        buttonList->ClearList();
        for (const ButtonDescription& description : buttons) {
            GameObject* row = buttonList->AddElement().Go();
            auto* button = row ? row->GetComponent<GenericButton>() : nullptr;
            if (!button) continue;
            // The click tests this Ref again after the action, because the action may have
            // destroyed the popup.
            const Platform::Ref<GameObject> popup = gameObject();
            // Copied out because description refers to the caller's vector, which may be gone by
            // the time of the click.
            auto action = description.onClick;
            const bool close = description.closePopup;
            button->Set(description.text, [popup, action, close] {
                // Hiding comes last, so with closePopup set even an action that calls Show again
                // leaves the popup hidden.
                if (action) action();
                if (close && popup) popup->SetActive(false);
            });
        }
    }
    gameObject()->SetActive(true);
}

namespace {

GameObject* BuildButton(Platform::Transform* parent) {
    GameObject* root = UiKit::Node(parent, "ProfileButton");
    UiKit::RectOf(root)->sizeDelta({400, 64});
    root->AddComponent<Platform::Ui::LayoutElement>()->preferredHeight = 64;
    auto* generic = root->AddComponent<GenericButton>();
    auto* button = UiKit::MakeButton(root, "Button", "", "Click", [generic] { generic->Click(); }, "primary",
                                     "primaryText", 24);
    UiKit::Stretch(button->gameObject());
    generic->textField = button->gameObject()->GetComponentInChildren<Platform::Ui::Text>(true);
    return root;
}

GameObject* BuildPopup(Platform::Transform* parent) {
    GameObject* canvas = UiKit::Canvas(parent, "ProfilePopupCanvas", 31000);
    auto* dim = UiKit::Box(canvas, "ProfilePopup", "overlay", nullptr);
    UiKit::Stretch(dim->gameObject());
    GameObject* popupObject = dim->gameObject();
    auto* panel = UiKit::Box(popupObject, "Panel", "surface");
    UiKit::Place(panel->gameObject(), {0.5f, 0.5f}, {0, 0}, {480, 600});
    auto* message = UiKit::Label(panel->gameObject(), "Message", "", 26, "text");
    UiKit::Place(message->gameObject(), {0.5f, 1}, {0, -24}, {432, 150});
    GameObject* list = UiKit::Node(panel->transform(), "Buttons");
    // Five rows fit in the height of 390: 5 * 64 plus 4 gaps of 14 is 376. A sixth would need 454.
    UiKit::Place(list, {0.5f, 1}, {0, -190}, {400, 390});
    auto* column = list->AddComponent<Platform::Ui::VerticalLayoutGroup>();
    column->spacing = 14;
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    auto* controller = list->AddComponent<Zelt::Framework::Utils::ListController>();
    // The row template is looked up while the popup is built, so it must be registered by then.
    controller->templates = {Platform::Prefab::Find(GenericPopup::ButtonTemplatePath)};
    // The component sits on the dimming box, not on the canvas, so switching its object off hides
    // box and panel together.
    auto* popup = popupObject->AddComponent<GenericPopup>();
    popup->textField = message;
    popup->buttonList = controller;
    popupObject->SetActive(false);
    return canvas;
}

}  // namespace

void GenericPopup::RegisterTemplates() {
    Platform::Prefab::Register(ButtonTemplatePath, &BuildButton);
    Platform::Prefab::Register(TemplatePath, &BuildPopup);
}

}  // namespace Zelt::Dev::ProfileTool
