// The one place the game makes sound: a looping music track, one-shot effects by clip key or
// from named groups, and looping effects; every result says whether the request was carried out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/OrderedMap.h"

namespace Zelt::Framework::Services {

// Group key -> ordered clip keys. Shared: the service keeps the caller's table, not a copy.
using AudioGroupMap = Platform::OrderedMap<std::string, std::vector<std::string>>;

class IAudioService {
public:
    virtual ~IAudioService() = default;

    virtual void RegisterAudios(const std::vector<std::string>& audioList,
                                std::shared_ptr<AudioGroupMap> audioGroupDictionary) = 0;
    virtual bool PlayMusic(const std::string& clipKey, float volume = 1.f) = 0;
    virtual void Disable(bool val) = 0;
    virtual bool StopMusic() = 0;
    virtual bool PauseMusic() = 0;
    virtual bool UnPauseMusic() = 0;
    virtual bool EnableMusic(bool isMusicEnabled) = 0;
    virtual bool IsMusicEnabled() = 0;
    virtual bool PlayEffect(const std::string& clipKey, float volume = 1.f, float pitch = 1.f) = 0;
    virtual bool PlayRandomEffectFromGroup(const std::string& groupKey, float volume = 1.f, float pitch = 1.f) = 0;
    virtual bool PlayEffectFromGroup(const std::string& groupKey, int clipIndex, float volume = 1.f,
                                     float pitch = 1.f) = 0;
    virtual bool PlayLoopEffect(const std::string& clipKey, float volume = 1.f, float pitch = 1.f) = 0;
    virtual bool StopLoopEffect(const std::string& clipKey, float volume = 1.f, float pitch = 1.f) = 0;
    virtual bool EnableEffects(bool isEffectsEnabled) = 0;
    virtual bool IsEffectsEnabled() = 0;
};

}  // namespace Zelt::Framework::Services
