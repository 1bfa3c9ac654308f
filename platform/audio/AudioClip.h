// A sound loaded into memory as 16-bit PCM frames, found by resource path like every asset.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Interleaved samples, channels() per frame.
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t frames() const { return channels_ ? samples_.size() / channels_ : 0; }
    float length() const { return frequency_ ? static_cast<float>(frames()) / frequency_ : 0.f; }

    // The clip under a resource path ("Sounds/Game/SWIPE" -> Resources/Sounds/Game/SWIPE.wav),
    // loaded once and shared; null when there is none or the file is not a readable WAV (logged).
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    // Decodes a WAV file; null with `error` set when it cannot.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& filePath, const std::string& name,
                                              std::string* error = nullptr);
    // Tests put clips in memory so nothing is read from disk; memory wins over disk.
    static void SetMemory(const std::string& resourcePath, std::shared_ptr<AudioClip> clip);
    static void ClearMemory();
    static void UnloadAll();

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<std::int16_t> samples_;
};

}  // namespace Platform
