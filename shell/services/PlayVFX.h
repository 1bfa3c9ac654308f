// An editor-bound trigger of visual effects (animation events, buttons): plays an effect at this
// object's world position under `parent`.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace Platform {
class Prefab;
class Transform;
}

class PlayVFX : public Platform::Behaviour {
public:
    // The effect's id, or -1 when nothing was started.
    int PlayPath(const std::string& path);
    int PlayPrefab(const Platform::Prefab* prefab);

    Platform::Ref<Platform::Transform> parent;  // set in the editor; a destroyed parent reads as none
};
