/*
 * Holds the settings of one sound source and passes requests to a voice taken from the backend
 * that is current at construction. Volume, pitch, loop and mute are stored first and then applied
 * to the voice as a whole set, while a new clip reaches it with the next request that carries the
 * settings.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace Platform {

AudioSource::AudioSource() : voice_(AudioBackend::Current().CreateVoice()) {}

AudioSource::~AudioSource() { voice_->Stop(); }

void AudioSource::clip(std::shared_ptr<AudioClip> value) {
    // Assigning the same clip again leaves it sounding. A different one is not started here; that
    // takes a Play.
    if (settings_.clip && value != settings_.clip) voice_->Stop();
    settings_.clip = std::move(value);
}

void AudioSource::volume(float value) {
    settings_.volume = std::clamp(value, 0.f, 1.f);
    voice_->Apply(settings_);
}

void AudioSource::pitch(float value) {
    settings_.pitch = value;
    voice_->Apply(settings_);
}

void AudioSource::loop(bool value) {
    settings_.loop = value;
    voice_->Apply(settings_);
}

void AudioSource::mute(bool value) {
    settings_.mute = value;
    voice_->Apply(settings_);
}

void AudioSource::Play() {
    if (settings_.clip) voice_->Play(settings_);
}

void AudioSource::Stop() { voice_->Stop(); }
void AudioSource::Pause() { voice_->Pause(); }
void AudioSource::UnPause() { voice_->UnPause(); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (oneShot) voice_->PlayOneShot(oneShot, volumeScale, settings_);
}

bool AudioSource::isPlaying() const { return voice_->IsPlaying(); }

}  // namespace Platform
