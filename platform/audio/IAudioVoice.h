// What one audio source asks of the sound backend: its own clip (looping or not) and one-shots
// that overlap it, all under the source's volume, pitch and mute.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace Platform {

struct AudioSourceSettings {
    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool mute = false;
};

class IAudioVoice {
public:
    virtual ~IAudioVoice() = default;
    // Starts the source's own clip from its beginning.
    virtual void Play(const AudioSourceSettings& settings) = 0;
    // Plays a clip once on top of whatever the source plays; volume is scaled by volumeScale.
    virtual void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale,
                             const AudioSourceSettings& settings) = 0;
    // Stops the own clip and the one-shots.
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    // Volume or mute changed: takes effect on what is sounding now.
    virtual void Apply(const AudioSourceSettings& settings) = 0;
    // The own clip or a one-shot is sounding (a paused source is not playing).
    virtual bool IsPlaying() const = 0;
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual std::unique_ptr<IAudioVoice> CreateVoice() = 0;
};

// The backend new sources use: the SDL mixer unless another one was installed (tests).
namespace AudioBackend {
IAudioBackend& Current();
// Installs a backend for sources created from now on; null goes back to the mixer.
void Set(std::unique_ptr<IAudioBackend> backend);
}  // namespace AudioBackend

}  // namespace Platform
