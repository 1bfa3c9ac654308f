/*
 * Keeps a list of template instances and a pool of idle ones for each template index. AddElement
 * takes an idle instance or creates one, activates it, lets the caller fill it and then calls
 * Showed on its IUIListElement components. RemoveElement pools and deactivates the object, drops
 * it from the list and calls Pooled. listElements stores the template index beside each object, so
 * that it returns to the right pool.
 */
#include "devtools/console/views/UIListController.h"

#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"

namespace Zelt::Dev::Console {
namespace {

void CallAll(Platform::GameObject* object, void (IUIListElement::*call)()) {
    // The argument true includes inactive objects, which Pooled needs because RemoveElement has
    // switched the object off by then.
    for (auto* c : object->GetComponentsInChildren<Platform::Component>(true))
        if (auto* e = dynamic_cast<IUIListElement*>(c)) (e->*call)();
}

}  // namespace

void UIListController::CreateList(int count, const OnCreate& onCreate, const OnPooled& onElementPooled,
                                  int templateIndex) {
    ClearList(onElementPooled);
    for (int i = 0; i < count; ++i)
        AddElement([&](Platform::GameObject* e) { if (onCreate) onCreate(i, e); }, templateIndex, false);
}

Platform::GameObject* UIListController::Take(int templateIndex) {
    if (templateIndex < 0 || templateIndex >= static_cast<int>(templates.size()) || !templates[templateIndex]) {
        Platform::Log::Error("The list " + gameObject()->name() + " has no template " + std::to_string(templateIndex) + ".");
        return nullptr;
    }
    // Pools are added on demand: a first request for template 2 creates pools 0 to 2.
    if (static_cast<int>(objectPool.size()) <= templateIndex) objectPool.resize(templateIndex + 1);
    auto& idle = objectPool[templateIndex];
    Platform::GameObject* instance = nullptr;
    // Idle references whose object is gone are dropped until a live one turns up or the pool is
    // empty.
    while (!idle.empty() && !instance) {
        instance = idle.front().Get();
        idle.erase(idle.begin());
    }
    if (!instance) {
        instance = Platform::Object::Instantiate(*templates[templateIndex], transform());
        instance->transform()->localScale({1, 1, 1});
        instance->transform()->localPosition({0, 0, 0});
    }
    listElements.emplace_back(instance, templateIndex);
    return instance;
}

Platform::GameObject* UIListController::AddElement(const std::function<void(Platform::GameObject*)>& onCreate,
                                                   int templateIndex, bool addToFront) {
    Platform::GameObject* instance = Take(templateIndex);
    if (!instance) return nullptr;
    // Only the sibling order changes. Take has appended the element to listElements, so Item
    // follows the order of creation, not the order on screen.
    if (addToFront) instance->transform()->SetAsFirstSibling();
    else instance->transform()->SetAsLastSibling();
    instance->SetActive(true);
    if (onCreate) onCreate(instance);
    CallAll(instance, &IUIListElement::Showed);
    return instance;
}

// The index alone decides what is removed; the object serves only for the messages.
void UIListController::RemoveElement(Platform::GameObject* object, int index) {
    if (index < 0 || index >= Length()) {
        Platform::Log::Warning("The list element " + (object ? object->name() : std::string("(none)")) +
                               " is not in the list " + gameObject()->name() + " and cannot be pooled.");
        return;
    }
    auto& [ref, templateIndex] = listElements[static_cast<std::size_t>(index)];
    if (!ref) {
        Platform::Log::Error("The list element " + (object ? object->name() : std::string("(none)")) +
                             " is gone and cannot be returned to the pool.");
    } else {
        objectPool[static_cast<std::size_t>(templateIndex)].push_back(ref);
        ref->SetActive(false);
    }
    // Copied before erase, which invalidates ref.
    Platform::GameObject* removed = ref.Get();
    listElements.erase(listElements.begin() + index);
    if (removed) CallAll(removed, &IUIListElement::Pooled);
}

void UIListController::RemoveElement(Platform::GameObject* object) {
    // Without a match the index stays -1, and the call below only logs a warning.
    int index = -1;
    for (int i = 0; i < Length(); ++i)
        if (listElements[static_cast<std::size_t>(i)].first.Get() == object) index = i;
    RemoveElement(object, index);
}

void UIListController::ClearList(const OnPooled& onElementPooled) {
    // Goes backwards, so that erasing an element does not move those still to be visited. The
    // callback sees each object before it is deactivated, and gets null if the object is gone.
    for (int i = Length() - 1; i >= 0; --i) {
        Platform::GameObject* object = listElements[static_cast<std::size_t>(i)].first.Get();
        if (onElementPooled) onElementPooled(object);
        RemoveElement(object, i);
    }
    listElements.clear();
}

Platform::GameObject* UIListController::Item(int i) const {
    if (i < 0 || i >= Length()) return nullptr;
    return listElements[static_cast<std::size_t>(i)].first.Get();
}

}  // namespace Zelt::Dev::Console
