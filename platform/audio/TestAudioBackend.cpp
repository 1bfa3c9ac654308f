/*
 * Stands in for the mixer by logging requests and tracking two flags instead of producing sound.
 * Voices remember the last settings they received, and Stop, Pause and UnPause log those because
 * they are given none of their own. Apply updates the settings without adding a call.
 */
#include "platform/audio/TestAudioBackend.h"

#include "platform/audio/AudioSource.h"

namespace Platform {

namespace {
std::string NameOf(const std::shared_ptr<AudioClip>& clip) { return clip ? clip->name() : std::string(); }
}  // namespace

void TestAudioVoice::Play(const AudioSourceSettings& s) {
    applied = s;
    calls.push_back({"Play", NameOf(s.clip), s.volume, s.pitch, s.loop, s.mute});
    playing = true;
    paused = false;
}

void TestAudioVoice::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale,
                                 const AudioSourceSettings& s) {
    applied = s;
    // The product is logged without clamping, so volume 0.5 with scale 4 is recorded as 2. A
    // one-shot leaves the paused flag alone, so a paused voice still reports that it is not
    // playing.
    calls.push_back({"PlayOneShot", NameOf(clip), s.volume * volumeScale, s.pitch, false, s.mute});
    playing = true;
}

void TestAudioVoice::Stop() {
    calls.push_back({"Stop", NameOf(applied.clip), applied.volume, applied.pitch, applied.loop, applied.mute});
    playing = false;
    paused = false;
}

void TestAudioVoice::Pause() {
    calls.push_back({"Pause", NameOf(applied.clip), applied.volume, applied.pitch, applied.loop, applied.mute});
    // Pausing a silent voice is logged but leaves no flag behind.
    if (playing) paused = true;
}

void TestAudioVoice::UnPause() {
    calls.push_back({"UnPause", NameOf(applied.clip), applied.volume, applied.pitch, applied.loop, applied.mute});
    paused = false;
}

std::vector<std::string> TestAudioVoice::CallNames() const {
    std::vector<std::string> names;
    for (const auto& c : calls) names.push_back(c.what);
    return names;
}

std::unique_ptr<IAudioVoice> TestAudioBackend::CreateVoice() {
    ++created;
    return std::make_unique<TestAudioVoice>();
}

TestAudioBackend& TestAudioBackend::Install() {
    auto backend = std::make_unique<TestAudioBackend>();
    // The reference stays valid after the move because only ownership changes hands, not the
    // object's address.
    auto& ref = *backend;
    AudioBackend::Set(std::move(backend));
    return ref;
}

TestAudioVoice* TestAudioBackend::Of(const AudioSource& source) { return dynamic_cast<TestAudioVoice*>(&source.voice()); }

}  // namespace Platform
