/*
 * Pages a list of candidates through pooled entry objects. SetElements stores the candidates,
 * moves the list to the given x and calls Layout, which returns the shown entries to the pool and
 * builds the page that starts at currentCursorIndex_; the "..." entries change that index and call
 * Layout again. Each new entry becomes the first sibling, so index 0 of currentList_ is the lowest
 * row, and the arrow keys in Update rely on that order. SetElements must run before Layout or
 * AddEntry is used, because it creates the pool.
 */
#include "devtools/console/views/AutoCompleteLayoutView.h"

#include <algorithm>

#include "devtools/console/views/AutoCompleteElement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Zelt::Dev::Console {

Platform::Ref<Platform::GameObject> AutoCompleteLayoutView::Create() {
    Platform::GameObject* entry = Platform::Object::Instantiate(*entryTemplate, listContainer);
    entry->transform()->localPosition({0, 0, 0});
    entry->transform()->localScale({1, 1, 1});
    entry->SetActive(false);
    return entry;
}

void AutoCompleteLayoutView::SetElements(const std::vector<std::string>& elements, Platform::float2 position) {
    // Built on first use. The factory captures this, which holds because the view owns the pool.
    if (!pool_) {
        pool_ = std::make_unique<Zelt::Framework::Utils::ObjectPool<Platform::Ref<Platform::GameObject>>>(
            [this] { return Create(); },
            [](Platform::Ref<Platform::GameObject>& entry) {
                if (entry) entry->SetActive(false);
            });
    }
    // Measured once. If the spare has no RectTransform the height stays 0 and the next call tries
    // again.
    if (entryTemplate && templateHeight_ <= 0) {
        // The template's height, from a spare entry (which then waits in the pool).
        auto spare = pool_->Get();
        if (auto* rt = spare ? dynamic_cast<Platform::Ui::RectTransform*>(spare->transform()) : nullptr)
            templateHeight_ = rt->rect().height;
        pool_->Pool(spare);
    }
    elements_ = elements;
    currentCursorIndex_ = 0;
    if (rectTransform) {
        const Platform::float3 p = rectTransform->position();
        rectTransform->position({position.x, p.y, p.z});
    }
    // Layout sets the size from which KeepInsideParent reads the corners, so it goes first.
    Layout();
    KeepInsideParent();
    gameObject()->SetActive(true);
}

// The list follows the caret's token but stays inside its parent (the panel): near the right
// edge it moves left, so every entry stays readable.
void AutoCompleteLayoutView::KeepInsideParent() {
    if (!rectTransform) return;
    auto* parent = dynamic_cast<Platform::Ui::RectTransform*>(rectTransform->parent());
    if (!parent) return;
    Platform::float3 own[4], bounds[4];
    rectTransform->GetWorldCorners(own);
    parent->GetWorldCorners(bounds);
    float shift = 0;
    // The right edge is corrected first and the left edge has the last word. A list from 700 to
    // 1000 in a parent from 0 to 900 shifts by -100. One from 100 to 1100 would shift by -200 and
    // start at -100, so the shift becomes -100: it starts at 0 and overhangs on the right.
    if (own[2].x > bounds[2].x) shift = bounds[2].x - own[2].x;
    if (own[0].x + shift < bounds[0].x) shift = bounds[0].x - own[0].x;
    if (shift == 0) return;
    const Platform::float3 p = rectTransform->position();
    rectTransform->position({p.x + shift, p.y, p.z});
}

void AutoCompleteLayoutView::AddEntry(const std::string& text, std::function<void()> action) {
    // The predicate accepts only references that still hold an object; the lines below use the
    // entry without a check.
    auto entry = pool_->GetUsable([](const Platform::Ref<Platform::GameObject>& e) { return static_cast<bool>(e); });
    entry->SetActive(true);
    entry->transform()->SetAsFirstSibling();
    if (auto* element = entry->GetComponent<AutoCompleteElement>()) element->Set(text, std::move(action));
    currentList_.push_back(entry);
}

void AutoCompleteLayoutView::Layout() {
    const int count = static_cast<int>(elements_.size());
    // With 10 candidates and maxElement 4 the pages start at 0, 4 and 8 and end at 4, 8 and 10.
    // The "..." entries come on top of maxElement, so a middle page has 6 rows.
    const int end = std::min(currentCursorIndex_ + maxElement, count);
    for (auto& entry : currentList_) pool_->Pool(entry);
    currentList_.clear();
    if (currentCursorIndex_ > 0) {
        AddEntry(MoreText, [this] {
            currentCursorIndex_ = std::max(0, currentCursorIndex_ - maxElement);
            Layout();
            // The page before is entered from its highest row, which continues the downward
            // movement that led here.
            FocusLast();
        });
    }
    for (int i = currentCursorIndex_; i < end; ++i) {
        // The action keeps its own copy of the text, since SetElements replaces elements_.
        const std::string candidate = elements_[static_cast<std::size_t>(i)];
        AddEntry(candidate, [this, candidate] { OnElementSelected.Invoke(this, candidate); });
    }
    if (end < count) {
        AddEntry(MoreText, [this, end] {
            currentCursorIndex_ = end;
            Layout();
            FocusFirst();
        });
    }
    if (rectTransform) {
        // Taken before the first resize, so the padding is added to the original width and does
        // not pile up with each page. Three rows of height 40 with spacing 4 and padding 4 give
        // 120 + 8 + 8 = 136.
        if (!initialSize_) initialSize_ = rectTransform->sizeDelta();
        const float n = static_cast<float>(currentList_.size());
        rectTransform->sizeDelta({initialSize_->x + padding.left + padding.right,
                                  templateHeight_ * n + elementSpace * std::max(0.f, n - 1) + padding.top + padding.bottom});
    }
}

void AutoCompleteLayoutView::ClearElements() {
    // There is no pool yet if SetElements has never run.
    if (pool_)
        for (auto& entry : currentList_) pool_->Pool(entry);
    currentList_.clear();
    gameObject()->SetActive(false);
}

bool AutoCompleteLayoutView::IsShowing() const { return gameObject()->activeInHierarchy() && !currentList_.empty(); }

bool AutoCompleteLayoutView::IsFocused() const {
    Platform::GameObject* selected = Platform::Ui::EventSystem::currentSelectedGameObject();
    if (!selected) return false;
    // An entry whose object is gone yields null and cannot match, as selected is not null here.
    return std::any_of(currentList_.begin(), currentList_.end(),
                       [selected](const auto& e) { return e.Get() == selected; });
}

void AutoCompleteLayoutView::FocusFirst() {
    if (!currentList_.empty()) Platform::Ui::EventSystem::SetSelectedGameObject(currentList_.front().Get());
}

void AutoCompleteLayoutView::FocusLast() {
    if (!currentList_.empty()) Platform::Ui::EventSystem::SetSelectedGameObject(currentList_.back().Get());
}

std::vector<AutoCompleteElement*> AutoCompleteLayoutView::CurrentList() const {
    std::vector<AutoCompleteElement*> list;
    for (const auto& e : currentList_)
        if (e) list.push_back(e->GetComponent<AutoCompleteElement>());
    return list;
}

// Keys move the focus between the entries: Up to the one above (later in the list), Down to the
// one below; the top entry goes only down. Return chooses the focused entry.
void AutoCompleteLayoutView::Update() {
    if (!IsFocused()) return;
    Platform::GameObject* selected = Platform::Ui::EventSystem::currentSelectedGameObject();
    int at = 0;
    for (int i = 0; i < static_cast<int>(currentList_.size()); ++i)
        if (currentList_[static_cast<std::size_t>(i)].Get() == selected) at = i;
    if (Platform::Input::GetKeyDown(Platform::KeyCode::UpArrow) && at + 1 < static_cast<int>(currentList_.size()))
        Platform::Ui::EventSystem::SetSelectedGameObject(currentList_[static_cast<std::size_t>(at + 1)].Get());
    else if (Platform::Input::GetKeyDown(Platform::KeyCode::DownArrow) && at > 0)
        Platform::Ui::EventSystem::SetSelectedGameObject(currentList_[static_cast<std::size_t>(at - 1)].Get());
    else if (Platform::Input::GetKeyDown(Platform::KeyCode::Return))
        if (auto* element = selected->GetComponent<AutoCompleteElement>()) element->Selected();
}

}  // namespace Zelt::Dev::Console
