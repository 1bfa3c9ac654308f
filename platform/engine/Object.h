// Base of everything the engine owns (game objects and components): a name, an instance id,
// destruction (deferred to the end of the frame, or immediate) and the weak reference Ref<T>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Platform {

class GameObject;
class Transform;
class Prefab;

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A component's name is its game object's name.
    virtual const std::string& name() const;
    virtual void name(std::string value);
    std::int64_t GetInstanceID() const { return id_; }
    // True once Destroy has been asked for (the object still lives until the frame ends) or the
    // object has been destroyed.
    bool IsDestroyRequested() const { return destroyRequested_; }
    bool IsDestroyed() const { return destroyed_; }

    // Destroys at the end of the current frame (after the end-of-frame routines), or after
    // `delay` scaled seconds. Null is ignored. Destroying a GameObject destroys its subtree; its
    // routines resume no more from the moment of the request.
    static void Destroy(Object* object, float delay = 0.f);
    // Destroys now: OnDisable / OnDestroy run inside this call; the memory is freed at the end
    // of the frame, so pointers held by a running dispatch stay valid until then.
    static void DestroyImmediate(Object* object);
    // Moves a root object (or the root of the given object's tree) to the persistent scene.
    static void DontDestroyOnLoad(Object* object);

    // Builds a template registered by resource path; null (with an error line) when none is.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Shared token that expires when the object is destroyed (see Ref).
    std::weak_ptr<void> LifeToken() const { return life_; }

protected:
    explicit Object(std::string name);

private:
    friend class ObjectRegistry;
    std::string name_;
    std::int64_t id_;
    std::shared_ptr<void> life_;
    bool destroyRequested_ = false;
    bool destroyed_ = false;

    static std::vector<Object*> AllLiveObjects(bool includeInactive);
};

// A weak reference to an engine object: false once the object is destroyed, like a null check
// on a destroyed engine object.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* object)  // NOLINT: implicit, like assigning the pointer
        : ptr_(object), life_(object ? object->LifeToken() : std::weak_ptr<void>{}) {}
    T* Get() const { return alive() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return alive(); }
    operator T*() const { return Get(); }  // NOLINT

private:
    bool alive() const { return ptr_ && !life_.expired() && !ptr_->IsDestroyed(); }
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

template <typename T>
T* Object::FindObjectOfType(bool includeInactive) {
    for (Object* o : AllLiveObjects(includeInactive))
        if (auto* t = dynamic_cast<T*>(o)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Object* o : AllLiveObjects(includeInactive))
        if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
}

}  // namespace Platform
