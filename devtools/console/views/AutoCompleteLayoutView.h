// The console's candidate list: one page of at most `maxElement` candidates above the input line,
// with "..." entries that page back (on top) and forward (at the bottom). Later entries are placed
// above earlier ones, so the first candidate sits next to the input line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/pools/ObjectPool.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/LayoutGroup.h"

namespace Platform {
class GameObject;
class Prefab;
class Transform;
}  // namespace Platform
namespace Platform::Ui {
class RectTransform;
}

namespace Zelt::Dev::Console {

class AutoCompleteElement;

class AutoCompleteLayoutView : public Platform::Behaviour {
public:
    static constexpr const char* MoreText = "...";

    // (sender, chosen candidate)
    Platform::Event<AutoCompleteLayoutView*, const std::string&> OnElementSelected;

    Platform::Ui::RectTransform* rectTransform = nullptr;
    Platform::Ui::RectOffset padding;
    float elementSpace = 0;
    int maxElement = 4;
    Platform::Transform* listContainer = nullptr;
    const Platform::Prefab* entryTemplate = nullptr;

    void SetElements(const std::vector<std::string>& elements, Platform::float2 position);
    void ClearElements();
    bool IsFocused() const;
    void FocusFirst();
    void FocusLast();

    // Shown entries in creation order (the first is the bottom one).
    std::vector<AutoCompleteElement*> CurrentList() const;
    int currentCursorIndex() const { return currentCursorIndex_; }
    bool IsShowing() const;

    void Update() override;

private:
    void Layout();
    void KeepInsideParent();
    void AddEntry(const std::string& text, std::function<void()> action);
    Platform::Ref<Platform::GameObject> Create();

    std::unique_ptr<Zelt::Framework::Utils::ObjectPool<Platform::Ref<Platform::GameObject>>> pool_;
    std::vector<std::string> elements_;
    int currentCursorIndex_ = 0;
    std::vector<Platform::Ref<Platform::GameObject>> currentList_;
    float templateHeight_ = 0;
    std::optional<Platform::float2> initialSize_;
};

}  // namespace Zelt::Dev::Console
