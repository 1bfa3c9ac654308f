// A sound backend for tests: nothing is heard, every request is recorded, and a source stays
// "playing" from its Play or PlayOneShot until a test ends the sound by hand.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/IAudioVoice.h"

namespace Platform {

class AudioSource;

class TestAudioVoice final : public IAudioVoice {
public:
    struct Call {
        std::string what;  // "Play", "PlayOneShot", "Stop", "Pause", "UnPause"
        std::string clip;
        float volume = 0.f;  // the effective volume (one-shots: source volume x scale)
        float pitch = 0.f;
        bool loop = false;
        bool mute = false;
        friend bool operator==(const Call&, const Call&) = default;
    };

    void Play(const AudioSourceSettings& settings) override;
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale,
                     const AudioSourceSettings& settings) override;
    void Stop() override;
    void Pause() override;
    void UnPause() override;
    void Apply(const AudioSourceSettings& settings) override { applied = settings; }
    bool IsPlaying() const override { return playing && !paused; }

    // The test says the sound has ended (false) or is still going (true).
    void SetPlaying(bool value) { playing = value; }
    // Names of the calls in order, for compact expectations.
    std::vector<std::string> CallNames() const;

    std::vector<Call> calls;
    AudioSourceSettings applied;
    bool playing = false;
    bool paused = false;
};

class TestAudioBackend final : public IAudioBackend {
public:
    std::unique_ptr<IAudioVoice> CreateVoice() override;

    // Installs a new test backend as the current one and returns it.
    static TestAudioBackend& Install();
    // The voice of a source made while a test backend was installed (null otherwise).
    static TestAudioVoice* Of(const AudioSource& source);

    int created = 0;
};

}  // namespace Platform
