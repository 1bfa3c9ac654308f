/*
 * Plays one clip at a time: Update advances the time, fires the events it passed, poses the
 * object, then loops or starts the next queued name. The playing clip is held by name in current_,
 * where an empty string means stopped, and is looked up again on each update.
 */
#include "platform/engine/Animation.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Platform {

void Animation::AddClip(AnimationClip clip) {
    for (auto& c : clips_)
        if (c.name == clip.name) {
            // Replacing in place keeps the clip's position, so Play() without a name still picks
            // the same first clip.
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void Animation::Begin(const std::string& name) {
    current_ = name;
    time_ = 0.f;
    // Stop leaves this set, so enabling the object again does not restart playback by itself.
    played_ = true;
    // Poses the object at once instead of leaving the old pose until the next Update.
    if (const AnimationClip* clip = GetClip(name); clip && clip->sample)
        Engine::Guard("animation sample", [&] { clip->sample(*gameObject(), 0.f); });
}

bool Animation::Play(const std::string& name) {
    if (!GetClip(name)) return false;
    queue_.clear();
    Begin(name);
    return true;
}

bool Animation::Play() { return !clips_.empty() && Play(clips_.front().name); }

bool Animation::PlayQueued(const std::string& name) {
    if (!GetClip(name)) return false;
    if (current_.empty()) Begin(name);
    else queue_.push_back(name);
    return true;
}

void Animation::Stop() {
    current_.clear();
    queue_.clear();
    time_ = 0.f;
}

void Animation::OnEnable() {
    if (playAutomatically && !played_ && !clips_.empty()) Play();
}

void Animation::Update() {
    if (current_.empty()) return;
    const AnimationClip* clip = GetClip(current_);
    if (!clip) {
        Stop();
        return;
    }
    const float before = time_;
    time_ += Time::deltaTime();
    // The window excludes its start and includes its end: going from 0.4 to 0.5 fires an event at
    // 0.5 now and not again on the next step.
    for (const auto& e : clip->events)
        if (e.call && e.time > before && e.time <= time_) Engine::Guard("animation event", e.call);
    if (before == 0.f)
        for (const auto& e : clip->events)
            if (e.call && e.time == 0.f) Engine::Guard("animation event", e.call);
    float pose = time_;
    const bool finished = time_ >= clip->length;
    // Wrapping keeps the overshoot: length 2 and time 2.5 continue at 0.5. The length check keeps
    // fmod from dividing by zero.
    if (finished && clip->loop && clip->length > 0.f) {
        time_ = std::fmod(time_, clip->length);
        pose = time_;
    } else if (finished) {
        // Holds the final pose: time 1.25 in a clip of length 1 is sampled at 1.
        pose = clip->length;
    }
    if (clip->sample) Engine::Guard("animation sample", [&] { clip->sample(*gameObject(), pose); });
    if (finished && !clip->loop) {
        current_.clear();
        if (!queue_.empty()) {
            // Copied because the erase destroys the queued string.
            const std::string next = queue_.front();
            queue_.erase(queue_.begin());
            Begin(next);
        }
    }
}

}  // namespace Platform
