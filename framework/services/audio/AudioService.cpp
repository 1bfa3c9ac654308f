#include "framework/services/audio/AudioService.h"

#include "framework/logging/Dbg.h"
#include "framework/services/persistence/ICorePersistenceService.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace Zelt::Framework::Services {

using Platform::AudioSource;
using Zelt::Framework::Utils::Dbg;

namespace {
constexpr const char* AudioColor = "FFFF00";
}

AudioService::AudioService(ICorePersistenceService& record) : corePersistence(record) {}

Platform::GameObject* AudioService::AudioPlayer() const { return audioPlayerGO.Get(); }

bool AudioService::HasSources() const { return static_cast<bool>(audioPlayerGO); }

void AudioService::OnInit() {
    Dbg::Log(std::string("Initialization of Audio Service"));
    isMusicEnabled = corePersistence.Get<bool>(PERSISTENCY__MUSIC_ENABLED, true);
    isEffectsEnabled = corePersistence.Get<bool>(PERSISTENCY__EFFECTS_ENABLED, true);
    auto* player = Platform::GameObject::Create("Audio Player");
    Platform::Object::DontDestroyOnLoad(player);
    audioPlayerGO = player;
    musicAudioSource = player->AddComponent<AudioSource>();
    effectAudioSources = {player->AddComponent<AudioSource>()};
    loopableAudioSourceDict.clear();
    Status = ServiceStatus::INITIALIZED;
}

void AudioService::OnDestroy() {
    if (auto* player = audioPlayerGO.Get()) Platform::Object::DestroyImmediate(player);
    // The sources went with their object.
    musicAudioSource = nullptr;
    effectAudioSources.clear();
    loopableAudioSourceDict.clear();
    Status = ServiceStatus::DESTROYED;
}

void AudioService::RegisterAudios(const std::vector<std::string>& audioList,
                                  std::shared_ptr<AudioGroupMap> audioGroupDictionary) {
    for (const auto& path : audioList) {
        auto clip = Platform::AudioClip::Load(path);
        if (clip) audioClips.Add(path, std::move(clip));  // a second registration throws
    }
    audioGroups = audioGroupDictionary ? std::move(audioGroupDictionary) : std::make_shared<AudioGroupMap>();
}

void AudioService::LogMissingClip(const std::string& clipKey) {
    Dbg::Log("Audio Clips does not contain a clip with the key : " + clipKey, AudioColor);
}

bool AudioService::PlayMusic(const std::string& clipKey, float volume) {
    auto* clip = audioClips.Find(clipKey);
    if (!clip) {
        LogMissingClip(clipKey);
        return false;
    }
    if (!HasSources()) return false;
    musicAudioSource->clip(*clip);
    musicAudioSource->volume(volume);
    musicAudioSource->loop(true);
    musicAudioSource->mute(!isMusicEnabled);
    // While disabled the source is only prepared; UnPauseMusic starts nothing, Disable(false) does.
    if (!isDisabled) musicAudioSource->Play();
    return true;
}

void AudioService::Disable(bool val) {
    isDisabled = val;
    if (val) PauseMusic();
    else UnPauseMusic();
}

bool AudioService::StopMusic() {
    if (HasSources()) musicAudioSource->Stop();
    return true;
}

bool AudioService::PauseMusic() {
    if (HasSources()) musicAudioSource->Pause();
    return true;
}

bool AudioService::UnPauseMusic() {
    if (HasSources()) musicAudioSource->UnPause();
    return true;
}

bool AudioService::EnableMusic(bool enabled) {
    isMusicEnabled = enabled;
    corePersistence.Set<bool>(PERSISTENCY__MUSIC_ENABLED, enabled);
    if (HasSources()) musicAudioSource->mute(!enabled);
    return true;
}

bool AudioService::EnableEffects(bool enabled) {
    isEffectsEnabled = enabled;
    corePersistence.Set<bool>(PERSISTENCY__EFFECTS_ENABLED, enabled);
    if (HasSources())
        for (auto* source : effectAudioSources) source->mute(!enabled);
    return true;
}

AudioSource* AudioService::CreateEffectAudioSource() {
    auto* source = audioPlayerGO->AddComponent<AudioSource>();
    effectAudioSources.push_back(source);
    return source;
}

AudioSource* AudioService::GetEffectAudioSource(float pitch) {
    for (auto* source : effectAudioSources) {
        if (!source->isPlaying() || source->pitch() == pitch) return source;
    }
    return CreateEffectAudioSource();
}

AudioSource* AudioService::GetLoopEffectAudioSource(const std::string& clipKey) {
    auto it = loopableAudioSourceDict.find(clipKey);
    if (it != loopableAudioSourceDict.end()) return it->second;
    auto* source = CreateEffectAudioSource();
    loopableAudioSourceDict[clipKey] = source;
    return source;
}

bool AudioService::PlayEffect(const std::string& clipKey, float volume, float pitch) {
    if (!isEffectsEnabled) return false;
    auto* clip = audioClips.Find(clipKey);
    if (!clip) {
        LogMissingClip(clipKey);
        return false;
    }
    if (!HasSources()) return false;
    auto* source = GetEffectAudioSource(pitch);
    source->pitch(pitch);
    source->PlayOneShot(*clip, volume);
    return true;
}

const std::vector<std::string>* AudioService::Group(const std::string& groupKey) {
    const auto* group = audioGroups->Find(groupKey);
    if (!group) Dbg::Log("Audio Groups does not contain a group with the key : " + groupKey, AudioColor);
    return group;
}

bool AudioService::PlayRandomEffectFromGroup(const std::string& groupKey, float volume, float pitch) {
    if (isDisabled || !isEffectsEnabled) return false;
    const auto* group = Group(groupKey);
    if (!group) return false;
    if (group->empty()) {
        Dbg::LogWarning("Audio group " + groupKey + " has no clips");
        return false;
    }
    int index = Platform::Random::Range(0, static_cast<int>(group->size()));
    PlayEffect((*group)[static_cast<std::size_t>(index)], volume, pitch);
    return true;
}

bool AudioService::PlayEffectFromGroup(const std::string& groupKey, int clipIndex, float volume, float pitch) {
    if (isDisabled || !isEffectsEnabled) return false;
    const auto* group = Group(groupKey);
    if (!group) return false;
    if (clipIndex < 0 || static_cast<std::size_t>(clipIndex) >= group->size()) {
        Dbg::LogWarning("Audio group " + groupKey + " has no clip at index " + std::to_string(clipIndex) + " (it has " +
                        std::to_string(group->size()) + ")");
        return false;
    }
    PlayEffect((*group)[static_cast<std::size_t>(clipIndex)], volume, pitch);
    return true;
}

bool AudioService::PlayLoopEffect(const std::string& clipKey, float volume, float /*pitch*/) {
    if (!isEffectsEnabled) return false;
    auto* clip = audioClips.Find(clipKey);
    if (!clip) {
        LogMissingClip(clipKey);
        return false;
    }
    if (!HasSources()) return false;
    auto* source = GetLoopEffectAudioSource(clipKey);
    source->clip(*clip);
    source->volume(volume);
    source->loop(true);
    source->mute(false);
    source->Play();
    return true;
}

bool AudioService::StopLoopEffect(const std::string& clipKey, float /*volume*/, float /*pitch*/) {
    if (HasSources()) GetLoopEffectAudioSource(clipKey)->Stop();
    return true;
}

std::optional<std::string> AudioService::GetMusic() const {
    if (!musicAudioSource || !audioPlayerGO || !musicAudioSource->clip()) return std::nullopt;
    return musicAudioSource->clip()->name();
}

}  // namespace Zelt::Framework::Services
