// The console's quick-access panel: a row of categories and the entries of the chosen one;
// an entry runs at a press and the panel stays open.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Behaviour.h"

namespace Platform::Ui {
class ContentSizeFitter;
}

namespace Zelt::Dev::Console {

class UIListController;
class ZeltConsole;

class QuickAccessMenuView : public Platform::Behaviour {
public:
    Platform::Ui::ContentSizeFitter* contentSizeFitter = nullptr;
    UIListController* categoriesList = nullptr;
    UIListController* methodsList = nullptr;
    Platform::Event<> OnClosed;
    ZeltConsole* console = nullptr;
    std::string currentCategory;
    bool refreshLayout = false;

    void Initialize(ZeltConsole* owner) { console = owner; }
    void Show();
    void Hide();
    void SetContent(const std::string& category);
    void OnCategoryClicked(const std::string& title);
    void OnMethodClicked(int index);
    void SetCategorySelected(const std::string& category);

    void LateUpdate() override;
};

}  // namespace Zelt::Dev::Console
