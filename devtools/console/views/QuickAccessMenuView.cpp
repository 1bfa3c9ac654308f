/*
 * Fills a row of categories and a column of entries from the console, and runs a pressed entry by
 * category and index. Show builds the row, selects "Default" and activates the panel. A category
 * press leads to SetContent, which rebuilds the column and sets refreshLayout for LateUpdate.
 */
#include "devtools/console/views/QuickAccessMenuView.h"

#include "devtools/console/ZeltConsole.h"
#include "devtools/console/views/QuickAccessCategoryView.h"
#include "devtools/console/views/QuickAccessMethodView.h"
#include "devtools/console/views/UIListController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutGroup.h"

namespace Zelt::Dev::Console {

void QuickAccessMenuView::Show() {
    // Initialize must have set the console; otherwise the panel stays as it is.
    if (!console) return;
    const auto categories = console->GetQuickAccessCategories();
    if (categoriesList)
        categoriesList->CreateList<QuickAccessCategoryView>(
            static_cast<int>(categories.size()), [&](int i, QuickAccessCategoryView* view) {
                if (view)
                    view->SetCategory(categories[static_cast<std::size_t>(i)],
                                      [this](const std::string& title) { OnCategoryClicked(title); });
            });
    // Comes after the row is built, since the highlight is set on the existing category views.
    SetContent("Default");
    gameObject()->SetActive(true);
}

void QuickAccessMenuView::Hide() {
    gameObject()->SetActive(false);
    // Handlers run with the panel already inactive.
    OnClosed.Invoke();
}

void QuickAccessMenuView::SetCategorySelected(const std::string& category) {
    if (!categoriesList) return;
    for (int i = 0; i < categoriesList->Length(); ++i)
        if (auto* item = categoriesList->Item(i))
            if (auto* view = item->GetComponent<QuickAccessCategoryView>()) view->SetSelected(view->title == category);
}

void QuickAccessMenuView::SetContent(const std::string& category) {
    SetCategorySelected(category);
    currentCategory = category;
    const auto* entries = console ? console->GetQuickAccesses(category) : nullptr;
    if (methodsList) {
        if (entries && !entries->empty()) {
            // Names are copied: an entry may change the lists while the views are being built.
            std::vector<std::string> names;
            for (const auto& e : *entries) names.push_back(e.Name());
            methodsList->CreateList<QuickAccessMethodView>(
                static_cast<int>(names.size()), [&](int i, QuickAccessMethodView* view) {
                    // The index is the position in the console's list for currentCategory, and
                    // OnMethodClicked sends back both.
                    if (view) view->SetMethod(names[static_cast<std::size_t>(i)], i, [this](int index) { OnMethodClicked(index); });
                });
        } else {
            // A category that is unknown or has no entries leaves an empty column.
            methodsList->ClearList();
        }
    }
    refreshLayout = true;
}

void QuickAccessMenuView::OnCategoryClicked(const std::string& title) { SetContent(title); }

void QuickAccessMenuView::OnMethodClicked(int index) {
    if (console) console->ExecuteQuickAccess(currentCategory, index);
}

void QuickAccessMenuView::LateUpdate() {
    if (!refreshLayout) return;
    // Several content changes before this call cost a single Apply.
    refreshLayout = false;
    if (contentSizeFitter) contentSizeFitter->Apply();
}

}  // namespace Zelt::Dev::Console
