/*
 * Decodes WAV files into 16-bit clips and shares them by resource path. Load looks first among
 * clips set in memory, then among those already decoded, and only then resolves the path and hands
 * the file to LoadWav. Both maps live in one process-wide cache that is used without locking.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Platform {

namespace {
struct ClipCache {
    std::map<std::string, std::shared_ptr<AudioClip>> memory;
    std::map<std::string, std::shared_ptr<AudioClip>> loaded;
};
// The function-local static is built on first use, so the cache does not depend on the
// initialization order of other globals.
ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& filePath, const std::string& name,
                                              std::string* error) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(filePath.c_str(), &spec, &buffer, &length)) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // Channels and rate are the same on both sides, so only the sample format changes here; the
    // rate is left as the file has it.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
        if (error) *error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer must already have room for the result: 1000 bytes of
    // 8-bit audio need 2000 with a multiplier of 2.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(bytes.data(), buffer, length);
    SDL_FreeWAV(buffer);
    std::size_t outBytes = length;
    if (cvt.needed) {
        cvt.buf = bytes.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0) {
            if (error) *error = SDL_GetError();
            return nullptr;
        }
        outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    std::vector<std::int16_t> samples(outBytes / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return std::make_shared<AudioClip>(name, spec.channels, spec.freq, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    // A null clip set in memory is returned as it is, which makes the path look missing without
    // touching the disk.
    if (auto it = cache.memory.find(resourcePath); it != cache.memory.end()) return it->second;
    if (auto it = cache.loaded.find(resourcePath); it != cache.loaded.end()) return it->second;
    auto file = Resources::Resolve(resourcePath, {".wav"});
    // Failures are not cached, so a later call tries the disk again.
    if (!file) return nullptr;
    std::string error;
    auto clip = LoadWav(file->string(), resourcePath, &error);
    if (!clip) {
        Log::Error("Audio clip " + file->string() + " cannot be read: " + error);
        return nullptr;
    }
    cache.loaded[resourcePath] = clip;
    return clip;
}

void AudioClip::SetMemory(const std::string& resourcePath, std::shared_ptr<AudioClip> clip) {
    Cache().memory[resourcePath] = std::move(clip);
}

void AudioClip::ClearMemory() { Cache().memory.clear(); }

// Only the cache's references go; a clip held elsewhere stays alive, and the next Load decodes a
// separate object.
void AudioClip::UnloadAll() { Cache().loaded.clear(); }

}  // namespace Platform
