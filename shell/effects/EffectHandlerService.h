// Sound effects by resource path over the audio service. The game's own sounds are throttled per
// path: a repeat within three frames of the last play is dropped, so a burst of merges in one
// move sounds once. Haptics do nothing on this platform.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"

namespace Zelt::Framework::Services {
class IAudioService;
namespace Mono { class IMonoService; }
}  // namespace Zelt::Framework::Services

class EffectHandlerService : public Zelt::Framework::Services::AbstractService {
public:
    // The audio service and the hub must outlive the service.
    EffectHandlerService(Zelt::Framework::Services::IAudioService* audioService,
                         Zelt::Framework::Services::Mono::IMonoService* monoService);

    // The sounds registered at start-up, in registration order.
    static const std::vector<std::string>& RegisteredSounds();

    // Registers the sounds with the audio service and adds an (idle) update listener.
    void OnInit() override;
    // Removes the update listener; delayed plays still pending are dropped.
    void OnDestroy() override;

    void PlayAudio(const std::string& path, float volume = 1.f, float pitch = 1.f);
    void PlayStandartEffect(const std::string& path, float volume = 1.f, float pitch = 1.f);
    // index -1 picks a random member of the group.
    void PlayAudioFromGroup(const std::string& path, int index = -1, float volume = 1.f, float pitch = 1.f);
    void PlayEffectFromGroup(const std::string& path, int index = -1, float volume = 1.f, float pitch = 1.f);
    // After `delay` seconds of game time.
    void PlayAudioWithDelay(const std::string& path, float delay, float volume = 1.f, float pitch = 1.f);
    void PlayAudioFromGroupWithDelay(const std::string& path, float delay, int index = -1, float volume = 1.f,
                                     float pitch = 1.f);
    // After `frameCount` frames.
    void PlayAudioWithFrameDelay(const std::string& path, int frameCount, float volume = 1.f, float pitch = 1.f);

    void PlayHaptic(const std::string& type);
    void PlayHapticWithDelay(const std::string& type, float delay);
    void PlayHapticWithFrameDelay(const std::string& type, int frameCount);

    // Frame of the last play per registered path (0 until played).
    const std::map<std::string, std::int64_t>& AudioFrames() const { return audioFrameDict; }

private:
    // True when the path is registered and was played within minAudioFrameDiff frames; otherwise
    // the play is allowed and, for a registered path, the frame is stamped.
    bool Throttled(const std::string& path);
    void Update();

    Zelt::Framework::Services::IAudioService* audioService;
    Zelt::Framework::Services::Mono::IMonoService* monoService;
    std::map<std::string, std::int64_t> audioFrameDict;
    float minAudioFrameDiff = 3;
    // Cleared on destruction; delayed plays still pending on the hub check it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
