// A small pooled list of element objects made from templates, in display order, for the
// console's quick-access panel. Misuse is logged, never thrown.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Platform {
class Prefab;
}

namespace Zelt::Dev::Console {

// Components in an element that hear when it is shown and when it goes back to the pool.
class IUIListElement {
public:
    virtual ~IUIListElement() = default;
    virtual void Showed() = 0;
    virtual void Pooled() = 0;
};

class UIListController : public Platform::Behaviour {
public:
    std::vector<const Platform::Prefab*> templates;

    using OnCreate = std::function<void(int index, Platform::GameObject* element)>;
    using OnPooled = std::function<void(Platform::GameObject* element)>;

    void CreateList(int count, const OnCreate& onCreate, const OnPooled& onElementPooled = {}, int templateIndex = 0);
    // The same, handing the element's component T (null when it has none).
    template <typename T>
    void CreateList(int count, const std::function<void(int, T*)>& onCreate, const OnPooled& onElementPooled = {},
                    int templateIndex = 0) {
        CreateList(
            count, [&](int i, Platform::GameObject* e) { onCreate(i, e ? e->GetComponent<T>() : nullptr); },
            onElementPooled, templateIndex);
    }
    Platform::GameObject* AddElement(const std::function<void(Platform::GameObject*)>& onCreate, int templateIndex = 0,
                                     bool addToFront = false);
    void RemoveElement(Platform::GameObject* object, int index);
    void RemoveElement(Platform::GameObject* object);
    void ClearList(const OnPooled& onElementPooled = {});

    Platform::GameObject* Item(int i) const;
    int Length() const { return static_cast<int>(listElements.size()); }

private:
    Platform::GameObject* Take(int templateIndex);

    std::vector<std::vector<Platform::Ref<Platform::GameObject>>> objectPool;
    std::vector<std::pair<Platform::Ref<Platform::GameObject>, int>> listElements;
};

}  // namespace Zelt::Dev::Console
