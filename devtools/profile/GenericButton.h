// A button of the developer profile popup: its label and the action its click runs.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class Text;
}

namespace Zelt::Dev::ProfileTool {

class GenericButton : public Platform::Behaviour {
public:
    Platform::Ui::Text* textField = nullptr;
    std::function<void()> onClick;

    void Set(const std::string& text, std::function<void()> action);
    // Bound to the button's click.
    void Click();
};

}  // namespace Zelt::Dev::ProfileTool
