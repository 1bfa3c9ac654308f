// An entry button of the quick-access panel.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class Text;
}

namespace Zelt::Dev::Console {

class QuickAccessMethodView : public Platform::Behaviour {
public:
    Platform::Ui::Text* titleText = nullptr;
    int index = 0;
    std::function<void(int)> onClicked;

    void SetMethod(const std::string& title, int methodIndex, std::function<void(int)> clicked);
    // The button.
    void Clicked();
};

}  // namespace Zelt::Dev::Console
