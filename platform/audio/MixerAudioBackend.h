// The sound backend of the game: SDL2_mixer channels. A pitch other than 1 is played from a copy
// of the clip resampled once for that pitch. Without an audio device everything stays silent.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/IAudioVoice.h"

struct Mix_Chunk;

namespace Platform {

class MixerAudioBackend final : public IAudioBackend {
public:
    MixerAudioBackend();
    ~MixerAudioBackend() override;

    std::unique_ptr<IAudioVoice> CreateVoice() override;
    bool IsOpen() const { return open_; }

    // Mixer channel bookkeeping for the voices (main thread only).
    Mix_Chunk* Chunk(const std::shared_ptr<AudioClip>& clip, float pitch);
    int AcquireChannel(const void* owner);
    bool Owns(int channel, const void* owner) const;
    void Release(const void* owner);

private:
    struct Converted {
        std::weak_ptr<AudioClip> clip;
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    bool open_ = false;
    int frequency_ = 44100;
    int channels_ = 2;
    std::map<std::pair<const AudioClip*, float>, std::unique_ptr<Converted>> chunks_;
    // Stale entries whose clip went away; kept until close since a channel may still read them.
    std::vector<std::unique_ptr<Converted>> retired_;
    std::vector<const void*> owners_;
};

}  // namespace Platform
