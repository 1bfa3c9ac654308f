/*
 * Plays sounds through the audio service and drops repeats that come too close together. OnInit
 * registers the sound list and gives every path and group an entry in audioFrameDict, which
 * Throttled reads and stamps on each play. Delayed variants park a call on the hub and go through
 * the same play methods when it fires, so throttling is judged at that moment and not at the
 * request. A shared alive flag lets those parked calls outlast the service without touching it.
 */
#include "shell/effects/EffectHandlerService.h"

#include <memory>

#include "framework/services/IMonoService.h"
#include "framework/services/audio/IAudioService.h"
#include "platform/engine/Time.h"
#include "shell/constants/Constants.h"
#include "shell/services/GameServices.h"

namespace S = Zelt::Framework::Services;

EffectHandlerService::EffectHandlerService(S::IAudioService* audioService, S::Mono::IMonoService* monoService)
    : audioService(audioService), monoService(monoService) {}

// Built once on first use and returned by reference, so callers may keep the reference. A path
// that is neither here nor a group name is never throttled.
const std::vector<std::string>& EffectHandlerService::RegisteredSounds() {
    namespace E = Constants::Effects;
    static const std::vector<std::string> sounds = {
        E::META_MUSIC, E::BOARD_MUSIC, E::TAP,   E::TAP_BOOSTERS,       E::PACK_PURCHASED, E::COIN_PURCHASED,
        E::GAME_START, E::SWIPE,       E::CAN_NOT_SWIPE, E::MERGE, E::HIGHSCORE_ACHIEVED, E::GAME_OVER,
    };
    return sounds;
}

void EffectHandlerService::OnInit() {
    auto groups = std::make_shared<S::AudioGroupMap>();
    // Must come before the loop over groups below, which reads the map handed over here.
    audioService->RegisterAudios(RegisteredSounds(), groups);
    for (const std::string& path : RegisteredSounds()) audioFrameDict.emplace(path, 0);
    // emplace leaves an existing entry alone, so a group named like a registered sound shares its
    // stamp.
    for (const auto& [group, clips] : *groups) audioFrameDict.emplace(group, 0);
    monoService->AddUpdateListener(S::Mono::Listener::Bind<&EffectHandlerService::Update>(this));
    Status = S::ServiceStatus::INITIALIZED;
}

// The hub outlives the game services, so its listeners and pending delayed calls must not reach
// a destroyed service.
void EffectHandlerService::OnDestroy() {
    *alive = false;
    monoService->RemoveUpdateListener(S::Mono::Listener::Bind<&EffectHandlerService::Update>(this));
    Status = S::ServiceStatus::DESTROYED;
}

void EffectHandlerService::Update() {}

// Has a side effect: an allowed play stamps the current frame, so call it once per play. After a
// play at frame 100, frames 101 to 103 are dropped and 104 plays.
bool EffectHandlerService::Throttled(const std::string& path) {
    auto it = audioFrameDict.find(path);
    if (it == audioFrameDict.end()) return false;
    const std::int64_t frame = Platform::Time::frameCount();
    // A dropped play leaves the stamp unchanged, so a sound requested every frame still plays on
    // every fourth one. As stamps start at 0, requests up to frame 3 are dropped too.
    if (static_cast<float>(frame - it->second) <= minAudioFrameDiff) return true;
    it->second = frame;
    return false;
}

// A throttled play is lost, not queued for later.
void EffectHandlerService::PlayAudio(const std::string& path, float volume, float pitch) {
    if (Throttled(path)) return;
    audioService->PlayEffect(path, volume, pitch);
}

void EffectHandlerService::PlayStandartEffect(const std::string& path, float volume, float pitch) {
    PlayAudio(path, volume, pitch);
}

void EffectHandlerService::PlayAudioFromGroup(const std::string& path, int index, float volume, float pitch) {
    // Throttled also returns false for unknown paths, so they are sorted out first. Such a path
    // plays as a single sound and the index is ignored.
    if (!audioFrameDict.contains(path)) {
        audioService->PlayEffect(path, volume, pitch);
        return;
    }
    // The stamp belongs to the group's path, so different members of one group block each other as
    // well.
    if (Throttled(path)) return;
    // Group members always play at full volume and normal pitch.
    if (index == -1)
        audioService->PlayRandomEffectFromGroup(path, 1, 1);
    else
        audioService->PlayEffectFromGroup(path, index, 1, 1);
}

void EffectHandlerService::PlayEffectFromGroup(const std::string& path, int index, float volume, float pitch) {
    PlayAudioFromGroup(path, index, volume, pitch);
}

void EffectHandlerService::PlayAudioWithDelay(const std::string& path, float delay, float volume, float pitch) {
    // The lambda holds its own copy of the shared pointer, which keeps the flag readable after the
    // service is gone; the captured this may be used only once the flag has been checked.
    monoService->DelayedCall(delay, [this, alive = alive, path, volume, pitch] {
        if (*alive) PlayAudio(path, volume, pitch);
    });
}

void EffectHandlerService::PlayAudioFromGroupWithDelay(const std::string& path, float delay, int index, float volume,
                                                       float pitch) {
    // The group, index and throttle are resolved when the call fires, under the same alive check.
    monoService->DelayedCall(delay, [this, alive = alive, path, index, volume, pitch] {
        if (*alive) PlayAudioFromGroup(path, index, volume, pitch);
    });
}

// Counts frames, as the name says, rather than treating the count as seconds.
void EffectHandlerService::PlayAudioWithFrameDelay(const std::string& path, int frameCount, float volume,
                                                   float pitch) {
    // The hub takes the count as a float, which is exact up to 16,777,216 frames.
    monoService->DelayedCallByFrame(static_cast<float>(frameCount), [this, alive = alive, path, volume, pitch] {
        if (*alive) PlayAudio(path, volume, pitch);
    });
}

void EffectHandlerService::PlayHaptic(const std::string&) {}

void EffectHandlerService::PlayHapticWithDelay(const std::string&, float delay) {
    // The scheduled call is empty and captures nothing, so it needs no alive check.
    monoService->DelayedCall(delay, [] {});
}

void EffectHandlerService::PlayHapticWithFrameDelay(const std::string&, int frameCount) {
    monoService->DelayedCallByFrame(static_cast<float>(frameCount), [] {});
}

EffectHandlerService* GameServices::EffectHandler() { return GetService<EffectHandlerService>(); }
