// A component the engine calls. The frame loop calls the virtuals below; each call runs inside a
// catch that logs an escaping exception as unhandled, and the loop goes on.
//   Awake       once, when the object is first active (inside AddComponent if it already is)
//   OnEnable    each time it becomes enabled and active in the hierarchy
//   Start       once, before its first FixedUpdate / Update: at the start of the fixed-step
//               (or update) phase that follows its enabling
//   FixedUpdate per fixed step; Update and LateUpdate per frame, in the order of enabling
//   OnDisable   each time it stops being enabled and active; also before OnDestroy
//   OnDestroy   once, when destroyed (only if Awake ran)
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit: to every enabled behaviour
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Platform {

class Behaviour;
template <>
struct ComponentKind<Behaviour> : KindBit<0> {};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;
    bool started() const;  // Start has run

    // Runs the routine's first step now; the routine belongs to this behaviour's object and stops
    // when it is destroyed or deactivated. On an inactive object nothing runs and an error line
    // is written; the handle is then empty.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    // The per-frame hooks, as bits: the frame loop calls only those a behaviour's class overrides.
    enum Hook : std::uint8_t { FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4, AllHooks = 7 };
    // The hooks that T, or a class between Behaviour and T, declares; an Update name T overloads
    // or hides counts as an override. Judged on the type AddComponent constructs, so a derived
    // override that also calls the base one is still called.
    template <typename T>
    static constexpr std::uint8_t DeclaredHooks();

protected:
    Behaviour() { AddKind(ComponentKind<Behaviour>::bit); }

private:
    friend class ObjectRegistry;
    friend class Engine;
    friend class GameObject;
    std::uint8_t hooks_ = AllHooks;  // until AddComponent knows the type
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    unsigned long long enableOrder_ = 0;
};

template <typename T>
constexpr std::uint8_t Behaviour::DeclaredHooks() {
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>; })
        hooks |= FixedUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; })
        hooks |= UpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>; })
        hooks |= LateUpdateHook;
    return hooks;
}

}  // namespace Platform
