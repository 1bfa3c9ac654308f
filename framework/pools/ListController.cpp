/*
 * Builds, shows and recycles the rows of a list. Adding takes a row object from its template's
 * pool and a handle from the handle pool, joins them, activates the row and tells its components.
 * Removing runs the components' and the caller's hooks, then gives row and handle back to their
 * pools. The list owns the handles in use, and callers only borrow references to them.
 */
#include "framework/pools/ListController.h"

#include <string>

#include "framework/pools/GameObjectPool.h"
#include "platform/core/Exceptions.h"
#include "platform/engine/Prefab.h"

namespace Zelt::Framework::Utils {

using Platform::GameObject;
using Platform::Prefab;
using Platform::Ref;

namespace {
// The row object and its active children, in the engine's component order.
template <typename F>
void ForEachElement(GameObject* row, F&& f) {
    if (!row) return;
    for (auto* element : row->GetComponentsInChildren<ListController::IListElement>(false)) f(*element);
}
}  // namespace

ListController::ListElementHandle& ListController::ListElementHandle::OnCreate(
    const std::function<void(GameObject*)>& action) {
    if (action) action(Go());
    return *this;
}

ListController::ListElementHandle& ListController::ListElementHandle::OnDestroy(std::function<void(GameObject*)> action) {
    onDestroyAction = std::move(action);
    return *this;
}

// Changes the display order only; Item still counts in order of addition.
ListController::ListElementHandle& ListController::ListElementHandle::ToFront() {
    if (auto* object = Go()) object->transform()->SetAsFirstSibling();
    return *this;
}

ListController::ListController()
    : elementHandlePool([] { return std::make_unique<ListElementHandle>(); },
                        [](std::unique_ptr<ListElementHandle>& h) {
                            // Runs when a handle is given back. Without it a recycled handle could
                            // fire the previous row's action, and would keep alive whatever that
                            // action captured.
                            h->go = nullptr;
                            h->resource = nullptr;
                            h->onDestroyAction = nullptr;
                        }) {}

ListController::ListElementHandle& ListController::Item(int i) {
    if (i < 0 || i >= Length())
        throw Platform::IndexOutOfRangeException("List row " + std::to_string(i) + " of " + std::to_string(Length()));
    return *currentList[static_cast<std::size_t>(i)];
}

ListController::RowPool& ListController::PoolFor(const Prefab* resource) {
    auto& pool = resourcePool[resource];
    if (!pool) {
        // Capturing this is sound because the pool is a member and goes away with the controller.
        pool = std::make_unique<RowPool>(
            [this, resource]() -> Ref<GameObject> {
                GameObject* row = GameObject::Instantiate(*resource, transform());
                if (!row) return nullptr;
                // Done once per object, under this container. Returning a row only deactivates it,
                // so a scale or position the caller sets later is still there on reuse.
                row->transform()->localScale({1, 1, 1});
                row->transform()->localPosition({0, 0, 0});
                row->SetActive(false);
                return row;
            },
            [](Ref<GameObject>& row) {
                if (row) row->SetActive(false);
            });
    }
    return *pool;
}

ListController::ListElementHandle& ListController::AddElementWithIndex(int index) {
    // The sign is tested before the cast, which would turn -1 into a huge index. With no
    // templates, AddElement ends here too, since index 0 is already outside.
    if (index < 0 || static_cast<std::size_t>(index) >= templates.size())
        throw Platform::IndexOutOfRangeException("List template " + std::to_string(index) + " of " +
                                                 std::to_string(templates.size()));
    return AddElementWithResource(templates[static_cast<std::size_t>(index)]);
}

ListController::ListElementHandle& ListController::AddElementWithResource(const Prefab* resource) {
    if (!resource) throw Platform::ArgumentNullException("The list row template is null.");
    Ref<GameObject> row = PoolFor(resource).GetUsable(IsAlive);
    // Thrown before a handle is taken, so the list is unchanged.
    if (!row) throw Platform::InvalidOperationException("The list row template " + resource->path() + " built nothing.");

    auto handle = elementHandlePool.Get();
    handle->go = row;
    handle->resource = resource;
    // A reused row keeps its old place among its siblings, so it is moved to the end to appear as
    // the newest.
    row->transform()->SetAsLastSibling();
    // Must precede Created: the component search skips inactive objects and would find nothing.
    row->SetActive(true);
    ForEachElement(row.Get(), [](IListElement& e) { e.Created(); });
    // The vector holds pointers, so handle references stay valid when it grows.
    currentList.push_back(std::move(handle));
    return *currentList.back();
}

void ListController::RemoveElement(ListElementHandle& handle) {
    GameObject* row = handle.Go();
    // Runs while the row is still active, as the search requires. If the row object was destroyed,
    // this does nothing and the on-destroy action below receives null.
    ForEachElement(row, [](IListElement& e) { e.Destroyed(); });
    if (handle.onDestroyAction) handle.onDestroyAction(row);
    if (auto pool = resourcePool.find(handle.resource); pool != resourcePool.end() && handle.go)
        pool->second->Pool(handle.go);
    const auto it = std::find_if(currentList.begin(), currentList.end(), [&](const auto& h) { return h.get() == &handle; });
    if (it == currentList.end()) return;  // not one of ours (or already removed)
    // Ownership is taken out before the erase, which would otherwise delete the handle instead of
    // leaving it for recycling.
    std::unique_ptr<ListElementHandle> owned = std::move(*it);
    currentList.erase(it);
    elementHandlePool.Pool(std::move(owned));
}

void ListController::ClearList() {
    while (!currentList.empty()) RemoveElement(*currentList.back());
}

}  // namespace Zelt::Framework::Utils
