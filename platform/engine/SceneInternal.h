// What the object registry asks of the scene manager (not for game code).
#pragma once

namespace Platform::SceneInternal {

constexpr int kPersistentHandle = -1;
// The scene new root objects go to: the one being built, else the active scene.
int TargetSceneHandle();

}  // namespace Platform::SceneInternal
