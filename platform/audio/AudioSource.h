// A sound emitter on a game object: one clip of its own (music, loops) plus one-shot effects.
#pragma once

#include <memory>

#include "platform/audio/IAudioVoice.h"
#include "platform/engine/Component.h"

namespace Platform {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return settings_.clip; }
    // A different clip stops the one that was playing.
    void clip(std::shared_ptr<AudioClip> value);
    float volume() const { return settings_.volume; }
    void volume(float value);  // clamped to [0, 1]
    float pitch() const { return settings_.pitch; }
    void pitch(float value);  // used by the next Play or PlayOneShot
    bool loop() const { return settings_.loop; }
    void loop(bool value);
    bool mute() const { return settings_.mute; }
    void mute(bool value);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.f);
    bool isPlaying() const;

    // The backend's side of this source (tests read and drive the test backend's voice).
    IAudioVoice& voice() const { return *voice_; }

private:
    AudioSourceSettings settings_;
    std::unique_ptr<IAudioVoice> voice_;
};

}  // namespace Platform
