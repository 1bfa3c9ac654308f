/*
 * Keeps an entity's components in an array indexed by component number and reports changes to the
 * owning context. Adding, replacing and removing check the index and the enabled flag first, then
 * end in Put, Take or the in-place swap in ReplaceComponent. These update the array before they
 * call the context, so observers find the new state in the entity, and a replaced or removed
 * instance goes to its pool only after that call. Initialize must come first, then Reactivate,
 * before components can be added. Destruction and the release of the last owner are handed on to
 * the context.
 */
#include "platform/ecs/Entity.h"

#include <algorithm>
#include <cstdio>

#include "platform/ecs/Context.h"
#include "platform/ecs/ContextInfo.h"
#include "platform/ecs/EcsException.h"

namespace Platform::Ecs {

namespace {

// Owners are untyped pointers, so an error text can name one only by its address.
std::string OwnerText(const void* owner) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%p", owner);
    return buffer;
}

// Puts the old instance back into its pool even when an observer throws.
struct ReturnToPool {
    ComponentPool& pool;
    IComponent* component;
    ~ReturnToPool() {
        if (component != nullptr) pool.Push(component);
    }
};

}  // namespace

// components_ holds plain pointers, so no component is freed here; the context keeps the instances
// it adopted.
Entity::~Entity() = default;

const ContextInfo& Entity::contextInfo() const { return context_->contextInfo(); }

void Entity::Initialize(ContextBase& context, int slot, int totalComponents) {
    context_ = &context;
    slot_ = slot;
    // The array length is the valid index range from here on. The entity stays disabled until
    // Reactivate.
    components_.assign(static_cast<std::size_t>(totalComponents), nullptr);
}

// The slot and the component array carry over from one life to the next, so the array must be
// empty already; InternalDestroy sees to that.
void Entity::Reactivate(int creationIndex) {
    creationIndex_ = creationIndex;
    enabled_ = true;
}

// Falls back to the bare number, so an error text can be built for an index that has no name: 7
// with five names gives "7".
std::string Entity::ComponentName(int index) const {
    const auto& components = context_->contextInfo().components;
    if (index >= 0 && static_cast<std::size_t>(index) < components.size()) return components[static_cast<std::size_t>(index)].name;
    return std::to_string(index);
}

// Must run before components_ is indexed, because the vector's operator[] checks nothing. With
// five slots, 0 to 4 pass while -1 and 5 throw.
void Entity::CheckIndex(int index) const {
    if (index >= 0 && index < totalComponents()) return;
    throw ComponentIndexOutOfRangeException(
        "Component index " + std::to_string(index) + " is outside the " + std::to_string(totalComponents()) +
            " components of context '" + context_->name() + "'!",
        "Use the index constants of the context's component lookup.");
}

void Entity::CheckEnabled(const char* verb, int index) const {
    if (enabled_) return;
    throw EntityIsNotEnabledException(
        std::string("Cannot ") + verb + " component '" + ComponentName(index) + "' of " + ToString() + "!",
        "The entity was destroyed; only live entities can change.");
}

void Entity::AddComponent(int index, IComponent* component) {
    CheckIndex(index);
    CheckEnabled("add", index);
    if (components_[static_cast<std::size_t>(index)] != nullptr)
        throw EntityAlreadyHasComponentException(
            "Cannot add component '" + ComponentName(index) + "' to " + ToString() + ": it has one already!",
            "Test the presence property before adding, or use Replace" + ComponentName(index) + "().");
    if (component == nullptr)
        throw Platform::ArgumentNullException("Cannot add a null component '" + ComponentName(index) + "' to " +
                                              ToString() + ".");
    Put(index, component);
}

void Entity::AddComponent(int index, std::unique_ptr<IComponent> component) {
    // Adoption comes before the checks, so the context has the instance even when the add is then
    // refused.
    AddComponent(index, AdoptComponent(std::move(component)));
}

void Entity::Put(int index, IComponent* component) {
    components_[static_cast<std::size_t>(index)] = component;
    ++componentCount_;
    context_->ComponentAddedOrRemoved(*this, index, component);
}

// The slot must be taken: the count drops without a test here, so callers check first.
void Entity::Take(int index) {
    IComponent* previous = components_[static_cast<std::size_t>(index)];
    components_[static_cast<std::size_t>(index)] = nullptr;
    --componentCount_;
    // Destroyed on leaving the method, after the observers have run. Until then they can read the
    // old values, and CreateComponent cannot pop this instance and overwrite it.
    ReturnToPool back{context_->GetComponentPool(index), previous};
    context_->ComponentAddedOrRemoved(*this, index, previous);
}

void Entity::ReplaceComponent(int index, IComponent* component) {
    CheckIndex(index);
    CheckEnabled("replace", index);
    IComponent* previous = components_[static_cast<std::size_t>(index)];
    if (previous == nullptr) {
        // Null on an empty index changes nothing and raises no event.
        if (component != nullptr) Put(index, component);
        return;
    }
    if (component == nullptr) {
        Take(index);
        return;
    }
    // The count stays as it is. Observers get the new instance from the entity and the old one as
    // an argument.
    components_[static_cast<std::size_t>(index)] = component;
    // When the same instance is set again it is still in use, so it must not go to the pool, where
    // CreateComponent could hand it out a second time.
    ReturnToPool back{context_->GetComponentPool(index), previous != component ? previous : nullptr};
    context_->ComponentReplaced(*this, index, previous, component);
}

void Entity::ReplaceComponent(int index, std::unique_ptr<IComponent> component) {
    ReplaceComponent(index, AdoptComponent(std::move(component)));
}

void Entity::RemoveComponent(int index) {
    CheckIndex(index);
    CheckEnabled("remove", index);
    if (components_[static_cast<std::size_t>(index)] == nullptr)
        throw EntityDoesNotHaveComponentException(
            "Cannot remove component '" + ComponentName(index) + "' from " + ToString() + ": it has none!",
            "Test the presence property before removing.");
    Take(index);
}

// Has no enabled check, because InternalDestroy calls it on an entity that is already disabled.
// Slots are tested as the loop reaches them, so one that an observer emptied meanwhile is skipped.
void Entity::RemoveAllComponents() {
    for (int i = 0; i < totalComponents(); ++i)
        if (components_[static_cast<std::size_t>(i)] != nullptr) Take(i);
}

// Works on a disabled entity too, so observers can still read the components that are left while
// it is being destroyed.
IComponent* Entity::GetComponent(int index) const {
    CheckIndex(index);
    IComponent* c = components_[static_cast<std::size_t>(index)];
    if (c == nullptr)
        throw EntityDoesNotHaveComponentException(
            "Cannot get component '" + ComponentName(index) + "' from " + ToString() + ": it has none!",
            "Test the presence property before reading.");
    return c;
}

// An empty list gives true, and an index out of range counts as absent instead of throwing.
bool Entity::HasComponents(const std::vector<int>& indices) const {
    for (int i : indices)
        if (!HasComponent(i)) return false;
    return true;
}

// An empty list gives false.
bool Entity::HasAnyComponent(const std::vector<int>& indices) const {
    for (int i : indices)
        if (HasComponent(i)) return true;
    return false;
}

std::vector<IComponent*> Entity::GetComponents() const {
    std::vector<IComponent*> result;
    result.reserve(static_cast<std::size_t>(componentCount_));
    for (IComponent* c : components_)
        if (c != nullptr) result.push_back(c);
    return result;
}

// Walks the slots in the same order as GetComponents, so with no change in between, entry k of
// both results belongs to the same component.
std::vector<int> Entity::GetComponentIndices() const {
    std::vector<int> result;
    result.reserve(static_cast<std::size_t>(componentCount_));
    for (int i = 0; i < totalComponents(); ++i)
        if (components_[static_cast<std::size_t>(i)] != nullptr) result.push_back(i);
    return result;
}

ComponentPool& Entity::GetComponentPool(int index) const {
    CheckIndex(index);
    return context_->GetComponentPool(index);
}

IComponent* Entity::AdoptComponent(std::unique_ptr<IComponent> component) {
    return context_->AdoptComponent(std::move(component));
}

bool Entity::IsRetainedBy(const void* owner) const {
    return std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
}

// The owner is only compared and printed here, never dereferenced.
void Entity::Retain(const void* owner) {
    if (IsRetainedBy(owner))
        throw EntityIsAlreadyRetainedByOwnerException(
            "Owner " + OwnerText(owner) + " cannot retain " + ToString() + ": it holds the entity already!",
            "An owner retains an entity once; release it before retaining it again.");
    owners_.push_back(owner);
}

// The last owner fills the gap, so the order is not kept: releasing A from A, B, C leaves C, B.
void Entity::Release(const void* owner) {
    auto it = std::find(owners_.begin(), owners_.end(), owner);
    if (it == owners_.end())
        throw EntityIsNotRetainedByOwnerException(
            "Owner " + OwnerText(owner) + " cannot release " + ToString() + ": it does not hold the entity!",
            "Only an owner that retained the entity can release it.");
    *it = owners_.back();
    owners_.pop_back();
    // The list is already empty at this point, so the context sees a retain count of 0.
    if (owners_.empty()) context_->EntityReleased(*this);
}

void Entity::Destroy() {
    if (!enabled_)
        throw EntityIsNotEnabledException("Cannot destroy " + ToString() + ": it was destroyed already!",
                                          "Test isEnabled before destroying an entity you may have destroyed.");
    context_->DestroyEntity(*this);
}

void Entity::InternalDestroy() {
    // Cleared before the removals, so an observer that tries to add, replace, remove or destroy
    // gets EntityIsNotEnabledException.
    enabled_ = false;
    RemoveAllComponents();
}

std::string Entity::ToString() const {
    // Before Initialize there is no context, but then there are no slots either, so the loop never
    // asks for a component name and the text is "? entity -1 ()".
    std::string s = (context_ != nullptr ? context_->name() : std::string("?")) + " entity " +
                    std::to_string(creationIndex_) + " (";
    bool first = true;
    for (int i = 0; i < totalComponents(); ++i) {
        IComponent* c = components_[static_cast<std::size_t>(i)];
        if (c == nullptr) continue;
        if (!first) s += ", ";
        first = false;
        std::string own = c->ToString();
        s += own.empty() ? ComponentName(i) : own;
    }
    s += ')';
    return s;
}

}  // namespace Platform::Ecs
