// The live objects of one kind (the ones a module draws or updates), emptied by an engine reset,
// which frees objects without disabling them.
#pragma once

#include <vector>

#include "platform/engine/Engine.h"

namespace Platform {

template <typename T>
std::vector<T*>& LiveObjects() {
    static std::vector<T*> live;
    static const bool hooked = [] {
        Engine::resetting().Add([] { live.clear(); });
        return true;
    }();
    (void)hooked;
    return live;
}

}  // namespace Platform
