/*
 * Forwards each trigger to the VFX service with this object's position and the chosen parent, so
 * the game registry must hold that service by the time a trigger fires.
 */
#include "shell/services/PlayVFX.h"

#include "platform/engine/Transform.h"
#include "shell/services/GameServices.h"
#include "shell/services/VFXService.h"

int PlayVFX::PlayPath(const std::string& path) {
    return GameServices::VFX()->Play(path, transform()->position(), parent.Get());
}

int PlayVFX::PlayPrefab(const Platform::Prefab* prefab) {
    return GameServices::VFX()->Play(prefab, transform()->position(), parent.Get());
}
