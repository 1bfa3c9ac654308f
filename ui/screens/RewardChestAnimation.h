// One chest of the reward popup: plays its appear, idle and open clips; the open clip calls
// AnimateObjects at the moment the rewards should come out.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Behaviour.h"

namespace Platform {
class Animation;
class Transform;
}  // namespace Platform

class RewardChestAnimation : public Platform::Behaviour {
public:
    std::string id;
    Platform::Animation* anim = nullptr;
    std::string appearClipName;
    std::string idleClipName;
    std::string openClipName;
    Platform::Transform* spawnPoint = nullptr;
    Platform::Event<> OnAnimateObjects;

    const std::string& ID() const { return id; }
    Platform::Transform* SpawnPoint() const { return spawnPoint; }

    void Appear();
    void Open();
    void AnimateObjects() { OnAnimateObjects.Invoke(); }
};
