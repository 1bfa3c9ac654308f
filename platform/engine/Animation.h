// Named clips on an object, played on game time (a time scale of 0 holds them). A clip here is
// its length, whether it loops, an optional sampler that poses the object, and timed events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Platform {

struct AnimationClip {
    std::string name;
    float length = 0.f;
    bool loop = false;
    // Poses the object at a time in [0, length]; may be empty.
    std::function<void(GameObject& target, float time)> sample;
    struct ClipEvent {
        float time = 0.f;
        std::function<void()> call;
    };
    std::vector<ClipEvent> events;
};

class Animation : public Behaviour {
public:
    void AddClip(AnimationClip clip);  // replaces a clip of the same name
    const AnimationClip* GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    // False (and nothing plays) when there is no clip of that name.
    bool Play(const std::string& name);
    bool Play();  // the first clip
    // Plays after the current clip ends (at once when nothing plays).
    bool PlayQueued(const std::string& name);
    void Stop();
    bool isPlaying() const { return !current_.empty(); }
    bool IsPlaying(const std::string& name) const { return current_ == name; }
    float time() const { return time_; }

    bool playAutomatically = true;

    void OnEnable() override;
    void Update() override;

private:
    void Begin(const std::string& name);
    std::vector<AnimationClip> clips_;
    std::string current_;
    std::vector<std::string> queue_;
    float time_ = 0.f;
    bool played_ = false;
};

}  // namespace Platform
