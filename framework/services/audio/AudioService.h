// Music and effects over the engine's audio sources, all hung on the persistent object
// "Audio Player"; the music and effects switches live in the core record.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/services/audio/IAudioService.h"
#include "platform/engine/Object.h"

namespace Platform {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace Platform

namespace Zelt::Framework::Services {

class ICorePersistenceService;

class AudioService : public AbstractService, public IAudioService {
public:
    static constexpr const char* PERSISTENCY__MUSIC_ENABLED = "is_music_enabled";
    static constexpr const char* PERSISTENCY__EFFECTS_ENABLED = "is_effects_enabled";

    explicit AudioService(ICorePersistenceService& corePersistence);

    void OnInit() override;
    void OnDestroy() override;

    void RegisterAudios(const std::vector<std::string>& audioList,
                        std::shared_ptr<AudioGroupMap> audioGroupDictionary) override;
    bool PlayMusic(const std::string& clipKey, float volume = 1.f) override;
    void Disable(bool val) override;
    bool StopMusic() override;
    bool PauseMusic() override;
    bool UnPauseMusic() override;
    bool EnableMusic(bool isMusicEnabled) override;
    bool IsMusicEnabled() override { return isMusicEnabled; }
    bool PlayEffect(const std::string& clipKey, float volume = 1.f, float pitch = 1.f) override;
    bool PlayRandomEffectFromGroup(const std::string& groupKey, float volume = 1.f, float pitch = 1.f) override;
    bool PlayEffectFromGroup(const std::string& groupKey, int clipIndex, float volume = 1.f,
                             float pitch = 1.f) override;
    bool PlayLoopEffect(const std::string& clipKey, float volume = 1.f, float pitch = 1.f) override;
    bool StopLoopEffect(const std::string& clipKey, float volume = 1.f, float pitch = 1.f) override;
    bool EnableEffects(bool isEffectsEnabled) override;
    bool IsEffectsEnabled() override { return isEffectsEnabled; }

    // The clip set on the music source, by name; none before any music was set.
    std::optional<std::string> GetMusic() const;

    // For tests and tools: the sources in creation order and the object carrying them.
    Platform::AudioSource* MusicSource() const { return musicAudioSource; }
    const std::vector<Platform::AudioSource*>& EffectSources() const { return effectAudioSources; }
    Platform::GameObject* AudioPlayer() const;

private:
    bool HasSources() const;
    const std::vector<std::string>* Group(const std::string& groupKey);
    Platform::AudioSource* GetEffectAudioSource(float pitch);
    Platform::AudioSource* GetLoopEffectAudioSource(const std::string& clipKey);
    Platform::AudioSource* CreateEffectAudioSource();
    void LogMissingClip(const std::string& clipKey);

    Platform::OrderedMap<std::string, std::shared_ptr<Platform::AudioClip>> audioClips;
    std::shared_ptr<AudioGroupMap> audioGroups = std::make_shared<AudioGroupMap>();
    Platform::AudioSource* musicAudioSource = nullptr;
    std::vector<Platform::AudioSource*> effectAudioSources;
    std::map<std::string, Platform::AudioSource*> loopableAudioSourceDict;
    Platform::Ref<Platform::GameObject> audioPlayerGO;
    bool isMusicEnabled = false;
    bool isEffectsEnabled = false;
    bool isDisabled = false;
    ICorePersistenceService& corePersistence;
};

}  // namespace Zelt::Framework::Services
