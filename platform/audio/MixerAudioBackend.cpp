/*
 * Plays sources through SDL_mixer channels. A voice asks the backend for a converted chunk and
 * then for a free channel, sets the volume and starts playback. The backend records the last owner
 * of a channel, and voices check that record before touching one, because a finished channel may
 * have passed to another voice. When the device did not open, voice requests return early.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Platform {

namespace {

// The product is clamped, not its factors, so a scale above 1 can make up for a low source volume.
// With a maximum of 128, volume 0.5 and scale 0.5 give 32, while volume 0.5 and scale 4 give 128.
int ToMixVolume(const AudioSourceSettings& s, float scale) {
    if (s.mute) return 0;
    return static_cast<int>(std::lround(std::clamp(s.volume * scale, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// Mix_Playing also reports paused channels as playing, hence the separate pause test.
bool Sounding(int channel) { return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel); }

// Keeps a plain reference to its backend, which must therefore outlive the voice.
class MixerVoice final : public IAudioVoice {
public:
    explicit MixerVoice(MixerAudioBackend& backend) : backend_(backend) {}
    ~MixerVoice() override {
        Stop();
        // Ownership is compared by address, so it has to be cleared before a new voice can be
        // allocated at the same place.
        backend_.Release(this);
    }

    void Play(const AudioSourceSettings& s) override {
        if (!backend_.IsOpen() || !s.clip) return;
        // Halting first frees the old channel for reuse. It also means that a clip or pitch that
        // yields no chunk leaves the source's own clip silent.
        HaltMain();
        Mix_Chunk* chunk = backend_.Chunk(s.clip, s.pitch);
        if (!chunk) return;
        main_ = backend_.AcquireChannel(this);
        if (main_ < 0) return;
        // A channel keeps the volume of its previous user, so it is set before playback starts.
        Mix_Volume(main_, ToMixVolume(s, 1.f));
        if (Mix_PlayChannel(main_, chunk, s.loop ? -1 : 0) < 0) main_ = -1;
    }

    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float scale, const AudioSourceSettings& s) override {
        if (!backend_.IsOpen() || !clip) return;
        Mix_Chunk* chunk = backend_.Chunk(clip, s.pitch);
        if (!chunk) return;
        int channel = backend_.AcquireChannel(this);
        if (channel < 0) return;
        Mix_Volume(channel, ToMixVolume(s, scale));
        // The scale is remembered so that Apply can work out the shot's volume again when the
        // source's volume changes.
        if (Mix_PlayChannel(channel, chunk, 0) >= 0) shots_.push_back({channel, scale});
    }

    void Stop() override {
        if (!backend_.IsOpen()) return;
        HaltMain();
        for (auto& shot : LiveShots()) Mix_HaltChannel(shot.channel);
        shots_.clear();
    }

    // The mixer stamps a paused channel with the tick count, which reads as "not paused" in
    // the first millisecond after start-up, so the voice keeps its own flag.
    void Pause() override {
        // Only the own clip is paused. One-shots run on and can keep IsPlaying true.
        if (backend_.IsOpen() && OwnsMain()) {
            Mix_Pause(main_);
            paused_ = true;
        }
    }
    void UnPause() override {
        if (backend_.IsOpen() && OwnsMain()) Mix_Resume(main_);
        paused_ = false;
    }

    void Apply(const AudioSourceSettings& s) override {
        if (!backend_.IsOpen()) return;
        // Pitch and loop are not updated on a running sound: pitch is baked into the chunk and the
        // loop count was given at start.
        if (OwnsMain()) Mix_Volume(main_, ToMixVolume(s, 1.f));
        for (auto& shot : LiveShots()) Mix_Volume(shot.channel, ToMixVolume(s, shot.scale));
    }

    bool IsPlaying() const override {
        if (!backend_.IsOpen()) return false;
        if (OwnsMain() && !paused_ && Sounding(main_)) return true;
        // This method is const and cannot prune finished shots, so it tests ownership for the
        // entries it visits instead.
        for (const auto& shot : shots_)
            if (backend_.Owns(shot.channel, this) && Sounding(shot.channel)) return true;
        return false;
    }

private:
    struct Shot {
        int channel;
        float scale;
    };
    bool OwnsMain() const { return main_ >= 0 && backend_.Owns(main_, this); }
    void HaltMain() {
        if (OwnsMain()) Mix_HaltChannel(main_);
        main_ = -1;
        paused_ = false;
    }
    // Channels of finished one-shots may have gone to other sources since.
    std::vector<Shot>& LiveShots() {
        std::erase_if(shots_, [this](const Shot& s) { return !backend_.Owns(s.channel, this) || !Mix_Playing(s.channel); });
        return shots_;
    }

    MixerAudioBackend& backend_;
    int main_ = -1;
    bool paused_ = false;
    std::vector<Shot> shots_;
};

}  // namespace

MixerAudioBackend::MixerAudioBackend() {
    // Both failure paths leave open_ false, which is what the voices test before they call the
    // mixer.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device, the game stays silent: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device, the game stays silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    // The device may open with other values than requested, and Chunk resamples to these actual
    // ones.
    Mix_QuerySpec(&frequency_, &format, &channels_);
    // The index in owners_ is the channel number, so its size follows the count the mixer reports.
    owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(32)), nullptr);
    open_ = true;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_) return;
    // Channels must stop before the chunks they read are freed.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c->chunk);
    for (auto& c : retired_) Mix_FreeChunk(c->chunk);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<IAudioVoice> MixerAudioBackend::CreateVoice() { return std::make_unique<MixerVoice>(*this); }

Mix_Chunk* MixerAudioBackend::Chunk(const std::shared_ptr<AudioClip>& clip, float pitch) {
    // The negated comparison also rejects NaN. An empty clip is refused because the frame
    // arithmetic below subtracts one from an unsigned count.
    if (!(pitch > 0.f) || !std::isfinite(pitch) || clip->frames() == 0) return nullptr;
    auto key = std::make_pair(clip.get(), pitch);
    auto it = chunks_.find(key);
    if (it != chunks_.end()) {
        // The key holds a raw address, which a new clip can reuse after the old one is destroyed.
        // The weak pointer tells them apart, and the stale entry is retired rather than freed.
        if (it->second->clip.lock() == clip) return it->second->chunk;
        retired_.push_back(std::move(it->second));
        chunks_.erase(it);
    }
    // Linear resampling to the device rate and layout; pitch p plays the clip p times faster.
    const double step = static_cast<double>(clip->frequency()) * pitch / frequency_;
    const std::size_t inFrames = clip->frames();
    // The last output position never passes the last input frame. For 100 frames at 22050 Hz,
    // pitch 1 and a 44100 Hz device, the step is 0.5, giving floor(99 / 0.5) + 1 = 199 frames, the
    // last at position 99.
    const auto outFrames = static_cast<std::size_t>(std::floor((inFrames - 1) / step)) + 1;
    const int inChannels = clip->channels();
    const auto& in = clip->samples();
    auto converted = std::make_unique<Converted>();
    converted->clip = clip;
    converted->samples.resize(outFrames * static_cast<std::size_t>(channels_));
    for (std::size_t i = 0; i < outFrames; ++i) {
        double pos = i * step;
        auto a = static_cast<std::size_t>(pos);
        // The final frame has no successor and is blended with itself.
        std::size_t b = std::min(a + 1, inFrames - 1);
        double t = pos - static_cast<double>(a);
        for (int c = 0; c < channels_; ++c) {
            // A mono clip feeds all output channels; input channels beyond the device's count are
            // dropped, not mixed in.
            int src = std::min(c, inChannels - 1);
            double va = in[a * inChannels + src];
            double vb = in[b * inChannels + src];
            converted->samples[i * channels_ + c] = static_cast<std::int16_t>(std::lround(va + (vb - va) * t));
        }
    }
    // The chunk points into the samples vector without copying it, so the vector must not be
    // resized or freed while the chunk is in use. Moving the unique_ptr into the map leaves the
    // buffer where it is.
    converted->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted->samples.data()),
                                         static_cast<Uint32>(converted->samples.size() * sizeof(std::int16_t)));
    Mix_Chunk* chunk = converted->chunk;
    chunks_[key] = std::move(converted);
    return chunk;
}

// A channel counts as free when nothing plays on it, whoever owned it last. The caller must start
// playback before the next call, or the same channel can be handed out again.
int MixerAudioBackend::AcquireChannel(const void* owner) {
    for (std::size_t ch = 0; ch < owners_.size(); ++ch) {
        if (!Mix_Playing(static_cast<int>(ch))) {
            owners_[ch] = owner;
            return static_cast<int>(ch);
        }
    }
    // Every channel busy: grow, as sources never share a channel.
    std::size_t old = owners_.size();
    // With 32 busy channels this asks for 64 and hands out channel 32, the first new one. If the
    // mixer did not grow, the result is -1.
    int grown = Mix_AllocateChannels(static_cast<int>(old * 2));
    owners_.resize(static_cast<std::size_t>(grown), nullptr);
    if (static_cast<std::size_t>(grown) <= old) return -1;
    owners_[old] = owner;
    return static_cast<int>(old);
}

bool MixerAudioBackend::Owns(int channel, const void* owner) const {
    return channel >= 0 && static_cast<std::size_t>(channel) < owners_.size() && owners_[channel] == owner;
}

void MixerAudioBackend::Release(const void* owner) {
    for (auto& o : owners_)
        if (o == owner) o = nullptr;
}

namespace AudioBackend {
namespace {
std::unique_ptr<IAudioBackend>& Slot() {
    static std::unique_ptr<IAudioBackend> backend;
    return backend;
}
}  // namespace

IAudioBackend& Current() {
    auto& slot = Slot();
    // The mixer is created on first demand, so installing another backend beforehand keeps the
    // audio device closed.
    if (!slot) slot = std::make_unique<MixerAudioBackend>();
    return *slot;
}

void Set(std::unique_ptr<IAudioBackend> backend) {
    // Sources made with the old backend may still live and use it; it is kept to the end.
    static std::vector<std::unique_ptr<IAudioBackend>> retired;
    if (Slot()) retired.push_back(std::move(Slot()));
    Slot() = std::move(backend);
}
}  // namespace AudioBackend

}  // namespace Platform
