// An entity: one component slot per index of its context, a creation index, and an owner-tracked
// retain count that keeps a destroyed entity out of reuse while someone (a collector) still
// holds it. Entities are made and owned by their context; generated entity classes derive from
// this one and add the named accessors.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/ComponentPool.h"
#include "platform/ecs/IComponent.h"

namespace Platform::Ecs {

class ContextBase;
class ContextInfo;

class Entity {
public:
    Entity() = default;
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Unique among the entities a context has made since its creation index was last reset.
    int creationIndex() const { return creationIndex_; }
    // False once destroyed (until the context hands the object out again as a new entity).
    bool isEnabled() const { return enabled_; }
    int totalComponents() const { return static_cast<int>(components_.size()); }
    ContextBase& context() const { return *context_; }
    const ContextInfo& contextInfo() const;

    // Add: the index must be empty (EntityAlreadyHasComponentException). The component must come
    // from CreateComponent, from the pool, or be a shared flag instance that outlives the context;
    // the unique_ptr form hands any other instance to the context, which keeps it from then on.
    void AddComponent(int index, IComponent* component);
    void AddComponent(int index, std::unique_ptr<IComponent> component);
    // Replace: adds when the index is empty; null removes; the old instance goes back to the pool.
    // Observers see removed, added, updated, also when the instance is the same.
    void ReplaceComponent(int index, IComponent* component);
    void ReplaceComponent(int index, std::unique_ptr<IComponent> component);
    // The index must be taken (EntityDoesNotHaveComponentException).
    void RemoveComponent(int index);
    void RemoveAllComponents();

    // The component at index; EntityDoesNotHaveComponentException when the index is empty.
    IComponent* GetComponent(int index) const;
    template <typename T>
    T& GetComponentAs(int index) const { return static_cast<T&>(*GetComponent(index)); }

    bool HasComponent(int index) const {
        return index >= 0 && index < static_cast<int>(components_.size()) && components_[index] != nullptr;
    }
    bool HasComponents(const std::vector<int>& indices) const;
    bool HasAnyComponent(const std::vector<int>& indices) const;
    int componentCount() const { return componentCount_; }
    // Present components and their indices, ascending by index.
    std::vector<IComponent*> GetComponents() const;
    std::vector<int> GetComponentIndices() const;

    // An instance of T for index: the pool's most recent one when there is one (fields hold old
    // values: the caller sets every field), else a new one that the context keeps.
    template <typename T>
    T* CreateComponent(int index) {
        if (IComponent* pooled = GetComponentPool(index).Pop()) return static_cast<T*>(pooled);
        return static_cast<T*>(AdoptComponent(std::make_unique<T>()));
    }
    ComponentPool& GetComponentPool(int index) const;
    // Hands the instance to the context, which keeps it alive as long as it lives.
    IComponent* AdoptComponent(std::unique_ptr<IComponent> component);

    // An owner may hold an entity once: retaining twice raises
    // EntityIsAlreadyRetainedByOwnerException, releasing without a retain
    // EntityIsNotRetainedByOwnerException. The context itself holds every live entity.
    void Retain(const void* owner);
    void Release(const void* owner);
    int retainCount() const { return static_cast<int>(owners_.size()); }
    bool IsRetainedBy(const void* owner) const;

    // Removes every component (observers see each removal, the entity already disabled) and
    // returns the entity to its context; EntityIsNotEnabledException when already destroyed.
    void Destroy();

    // "Game entity 3 (Currency, UniqueId=gold)": component names or their own text forms.
    std::string ToString() const;

    // The object's fixed position among its context's entity objects (not the creation index).
    int slot() const { return slot_; }

private:
    friend class ContextBase;
    void Initialize(ContextBase& context, int slot, int totalComponents);
    void Reactivate(int creationIndex);
    void InternalDestroy();
    void CheckIndex(int index) const;
    void CheckEnabled(const char* verb, int index) const;
    void Put(int index, IComponent* component);
    void Take(int index);
    std::string ComponentName(int index) const;

    ContextBase* context_ = nullptr;
    int slot_ = -1;
    int creationIndex_ = -1;
    bool enabled_ = false;
    int componentCount_ = 0;
    std::vector<IComponent*> components_;
    std::vector<const void*> owners_;
};

}  // namespace Platform::Ecs
