// Screen distances in the reference resolution the swipe thresholds are given in, and picking
// of the board view under a world point (a 2D circle query into its own 10-slot buffer).
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "board/views/ViewControllerBasic.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Math.h"

namespace Platform {
class Collider2D;
}

struct InputUtils {
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;
    static constexpr int BufferSize = 10;

    // (x * 1080 / screen width, y * 1920 / screen height, 0).
    static Platform::float3 AdjustDiff(Platform::float3 diff);

    // The first board view under the circle (the nearest one on each collider's object or above)
    // for which condition holds, or null. A view of another class than T is a cast error.
    template <typename T>
    static T* GetObject(Platform::float3 worldPosition, const std::function<bool(T&)>& condition, float radius) {
        static_assert(std::is_base_of_v<ViewControllerBasic, T>, "InputUtils picks board views");
        for (ViewControllerBasic* view : ViewsAt(worldPosition, radius)) {
            T* typed = dynamic_cast<T*>(view);
            if (!typed) throw Platform::InvalidCastException("The picked view is not of the requested type.");
            if (!condition || condition(*typed)) return typed;
        }
        return nullptr;
    }

    static std::vector<Platform::Collider2D*>& Buffer();

private:
    static std::vector<ViewControllerBasic*> ViewsAt(Platform::float3 worldPosition, float radius);
};
