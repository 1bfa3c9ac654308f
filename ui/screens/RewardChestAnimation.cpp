/*
 * Plays a chest's named clips through its animation; a clip without a name, or a missing
 * animation, is skipped.
 */
#include "ui/screens/RewardChestAnimation.h"

#include "platform/engine/Animation.h"

void RewardChestAnimation::Appear() {
    if (!anim) return;
    if (!appearClipName.empty()) anim->Play(appearClipName);
    if (!idleClipName.empty()) anim->PlayQueued(idleClipName);
}

void RewardChestAnimation::Open() {
    if (anim && !openClipName.empty()) anim->Play(openClipName);
}
