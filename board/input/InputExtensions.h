// Conversions between screen and world through the camera entity, and picking of the entity
// whose view lies under a world point (a 2D circle query into one shared 600-slot buffer).
#pragma once

#include <functional>
#include <type_traits>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Math.h"

class GameEntity;

namespace Platform {
class Collider2D;
}

struct InputExtensions {
    static constexpr int BufferSize = 600;

    // (screen.x, screen.y) at the depth of minus the camera entity's z, into the world. A camera
    // entity without a camera gives the point unchanged (the same for the other conversions).
    static Platform::float3 GetWorldPosition(const GameEntity& cameraEntity, Platform::float2 screenPosition);
    // The z of the argument is ignored.
    static Platform::float3 GetWorldPosition(const GameEntity& cameraEntity, Platform::float3 screenPosition);
    // The same with y raised by (height / width) / 1.7777778 x the configured touch offset.
    static Platform::float3 GetWorldPositionWithOffset(const GameEntity& cameraEntity, Platform::float2 screenPosition);
    static Platform::float2 GetScreenPosition(const GameEntity& cameraEntity, Platform::float3 worldPosition);

    // The first linked entity under the circle for which condition holds, or null.
    template <typename T = GameEntity>
    static T* GetObject(Platform::float3 worldPosition, const std::function<bool(T&)>& condition, float radius) {
        T* found = nullptr;
        ForEachHit(worldPosition, radius, false, [&](GameEntity& e) {
            T& t = As<T>(e);
            if (condition && !condition(t)) return true;
            found = &t;
            return false;
        });
        return found;
    }
    // Every linked entity under the circle for which condition holds, in hit order; warns when
    // the buffer was filled.
    template <typename T = GameEntity>
    static std::vector<T*> GetObjects(Platform::float3 worldPosition, const std::function<bool(T&)>& condition,
                                      float radius) {
        std::vector<T*> out;
        ForEachHit(worldPosition, radius, true, [&](GameEntity& e) {
            T& t = As<T>(e);
            if (!condition || condition(t)) out.push_back(&t);
            return true;
        });
        return out;
    }
    // targetEntity when it is under the circle and condition holds, else null.
    template <typename T = GameEntity>
    static T* GetTargetObject(Platform::float3 worldPosition, T* targetEntity, int /*creationIndex*/,
                              const std::function<bool(T&)>& condition, float radius) {
        T* found = nullptr;
        ForEachHit(worldPosition, radius, false, [&](GameEntity& e) {
            T& t = As<T>(e);
            if (&t != targetEntity || (condition && !condition(t))) return true;
            found = &t;
            return false;
        });
        return found;
    }

    static std::vector<Platform::Collider2D*>& Buffer();

private:
    template <typename T>
    static T& As(GameEntity& e) {
        if constexpr (std::is_same_v<T, GameEntity>) {
            return e;
        } else {
            auto* t = dynamic_cast<T*>(&e);
            if (!t) throw Platform::InvalidCastException("The picked entity is not of the requested type.");
            return *t;
        }
    }
    // Calls visit for each hit whose collider's object (or nearest ancestor) links an entity,
    // in query order, until visit returns false.
    static void ForEachHit(Platform::float3 worldPosition, float radius, bool warnWhenFull,
                           const std::function<bool(GameEntity&)>& visit);
};
