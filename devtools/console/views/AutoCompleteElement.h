// One entry of the console's candidate list: its text, coloured while it has the focus or is
// pressed, and the action its button runs.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/EventHandlers.h"

namespace Platform::Ui {
class Text;
}

namespace Zelt::Dev::Console {

class AutoCompleteElement : public Platform::Behaviour,
                            public Platform::Ui::ISelectHandler,
                            public Platform::Ui::IPointerDownHandler,
                            public Platform::Ui::IPointerUpHandler {
public:
    // Bytes of a candidate shown before it is cut with an ellipsis.
    static constexpr std::size_t MaxShownLength = 160;

    Platform::Ui::Text* contentText = nullptr;
    Platform::Color unselectedTextColor{1, 1, 1, 1};
    Platform::Color selectedTextColor{1, 1, 1, 1};
    std::function<void()> onSelected;

    void Set(const std::string& text, std::function<void()> selected);
    const std::string& Text() const;
    // The entry's button.
    void Selected();

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerDown(Platform::Ui::PointerEventData& data) override;
    void OnPointerUp(Platform::Ui::PointerEventData& data) override;
};

}  // namespace Zelt::Dev::Console
