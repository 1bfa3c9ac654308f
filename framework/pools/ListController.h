// A behaviour on a UI container that shows a list of rows made from templates, keeps one pool
// per template and one pool of row handles, and sorts the rows on screen.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/pools/ObjectPool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Platform {
class Prefab;
}  // namespace Platform

namespace Zelt::Framework::Utils {

class ListController : public Platform::Behaviour {
public:
    // Components inside a row's object that want to hear when the row is shown or removed.
    class IListElement {
    public:
        virtual ~IListElement() = default;
        virtual void Created() = 0;
        virtual void Destroyed() = 0;
    };

    // One row. Handles are recycled when their row is removed: remove a handle once, then drop it.
    class ListElementHandle {
    public:
        Platform::GameObject* Go() const { return go.Get(); }
        const Platform::Prefab* Resource() const { return resource; }

        // Calls `action` with the row object at once.
        ListElementHandle& OnCreate(const std::function<void(Platform::GameObject*)>& action);
        // Calls `action` with the component T on the row object itself (null when it has none).
        template <typename T, typename F>
        ListElementHandle& OnCreate(F&& action) {
            Platform::GameObject* object = Go();
            action(object ? object->GetComponent<T>() : nullptr);
            return *this;
        }
        // Replaces an earlier on-destroy action.
        ListElementHandle& OnDestroy(std::function<void(Platform::GameObject*)> action);
        // Moves the row first among its siblings.
        ListElementHandle& ToFront();

    private:
        friend class ListController;
        Platform::Ref<Platform::GameObject> go;
        const Platform::Prefab* resource = nullptr;
        std::function<void(Platform::GameObject*)> onDestroyAction;
    };

    ListController();

    // Row templates; the first is the default.
    std::vector<const Platform::Prefab*> templates;

    int Length() const { return static_cast<int>(currentList.size()); }
    // In order of addition, not display order. IndexOutOfRangeException when out of range.
    ListElementHandle& Item(int i);

    ListElementHandle& AddElement() { return AddElementWithIndex(0); }
    // IndexOutOfRangeException for an index outside `templates`.
    ListElementHandle& AddElementWithIndex(int index);
    ListElementHandle& AddElementWithResource(const Platform::Prefab* resource);
    void RemoveElement(ListElementHandle& handle);
    // Removes every row, the last added first.
    void ClearList();

    // Orders the rows on screen by predicate(handle), ascending or descending, keeping the order
    // of addition among equal keys. Item(i) keeps the order of addition.
    template <typename Predicate>
    void Sort(Predicate predicate, bool desc) {
        std::vector<ListElementHandle*> order;
        for (auto& h : currentList) order.push_back(h.get());
        std::stable_sort(order.begin(), order.end(), [&](ListElementHandle* a, ListElementHandle* b) {
            return desc ? predicate(*b) < predicate(*a) : predicate(*a) < predicate(*b);
        });
        for (ListElementHandle* h : order)
            if (auto* object = h->Go()) object->transform()->SetAsLastSibling();
    }

private:
    using RowPool = ObjectPool<Platform::Ref<Platform::GameObject>>;
    RowPool& PoolFor(const Platform::Prefab* resource);

    ObjectPool<std::unique_ptr<ListElementHandle>> elementHandlePool;
    std::unordered_map<const Platform::Prefab*, std::unique_ptr<RowPool>> resourcePool;
    std::vector<std::unique_ptr<ListElementHandle>> currentList;
};

}  // namespace Zelt::Framework::Utils
