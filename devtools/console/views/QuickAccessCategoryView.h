// A category button of the quick-access panel.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class Image;
class Text;
}  // namespace Platform::Ui

namespace Zelt::Dev::Console {

class QuickAccessCategoryView : public Platform::Behaviour {
public:
    // Either widget may be null; the setters then skip it.
    Platform::Ui::Image* buttonImage = nullptr;
    Platform::Ui::Text* titleText = nullptr;
    // Read at each SetSelected call, so a new value shows only after the next one.
    Platform::Color selectedButtonColor{1, 1, 1, 1}, unselectedButtonColor{1, 1, 1, 1};
    Platform::Color selectedTitleColor{0, 0, 0, 1}, unselectedTitleColor{0, 0, 0, 1};
    // Also the key: onClicked receives it, and QuickAccessMenuView compares it with the chosen
    // category.
    std::string title;
    std::function<void(const std::string&)> onClicked;

    void SetCategory(const std::string& categoryTitle, std::function<void(const std::string&)> clicked);
    void SetSelected(bool selected);
    bool IsSelected() const { return selected_; }
    // The button.
    void Clicked();

private:
    // Changed through SetSelected, which keeps the colours in step.
    bool selected_ = false;
};

}  // namespace Zelt::Dev::Console
