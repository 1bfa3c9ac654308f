// The developer profile popup: a message and a column of buttons, each with its own action and the
// choice of closing the popup after it. It sits on its own canvas, outside the game's UI frames;
// nothing shows it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class Text;
}
namespace Zelt::Framework::Utils {
class ListController;
}

namespace Zelt::Dev::ProfileTool {

struct ButtonDescription {
    std::string text;
    std::function<void()> onClick;  // may be empty
    bool closePopup = false;
};

class GenericPopup : public Platform::Behaviour {
public:
    static constexpr const char* TemplatePath = "Dev/ProfilePopup";
    static constexpr const char* ButtonTemplatePath = "Dev/ProfilePopupButton";

    Platform::Ui::Text* textField = nullptr;
    Zelt::Framework::Utils::ListController* buttonList = nullptr;

    void Show(const std::string& text, const std::vector<ButtonDescription>& buttons);

    // Registers the popup's templates (its canvas, stored hidden, and its button row).
    static void RegisterTemplates();
};

}  // namespace Zelt::Dev::ProfileTool
