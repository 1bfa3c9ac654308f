// Making, finding and killing tweens. Every tween made here is advanced in the frame's tween
// phase, in creation order, by the scaled frame time (or the real one, SetUpdate(true)). A tween
// on an engine object ends silently when the object is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace Platform {
class Transform;
namespace Render {
class WorldRenderer;
}
namespace Ui {
class CanvasGroup;
class Graphic;
class RectTransform;
class Text;
}  // namespace Ui
}  // namespace Platform

namespace Platform::Tweening {

// A tween of one value between its start (read when the tween begins) and an end value.
template <typename T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    ValueTween(Getter get, Setter set, T end, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}
    // Euler angles: each axis turns the short way round (at most 180 degrees).
    void ShortestRotation(bool on) { shortest_ = on; }
    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    void Begin() override;
    void Apply(float e) override;

private:
    Getter get_;
    Setter set_;
    T start_{};
    T end_;
    bool shortest_ = false;
};

struct Tweens {
    using Ptr = Tween::Ptr;

    // Any value by getter and setter.
    static Ptr To(std::function<float()> get, std::function<void(const float&)> set, float end, float duration);
    static Ptr To(std::function<double()> get, std::function<void(const double&)> set, double end, float duration);
    // Integers round to the nearest value on each step.
    static Ptr To(std::function<int()> get, std::function<void(const int&)> set, int end, float duration);
    static Ptr To(std::function<float2()> get, std::function<void(const float2&)> set, float2 end, float duration);
    static Ptr To(std::function<float3()> get, std::function<void(const float3&)> set, float3 end, float duration);
    static Ptr To(std::function<Color()> get, std::function<void(const Color&)> set, Color end, float duration);

    // Transforms (target: the transform).
    static Ptr Move(Transform* t, float3 to, float duration);
    static Ptr LocalMove(Transform* t, float3 to, float duration);
    static Ptr LocalMoveX(Transform* t, float to, float duration);
    static Ptr LocalMoveY(Transform* t, float to, float duration);
    static Ptr Scale(Transform* t, float3 to, float duration);
    static Ptr Scale(Transform* t, float uniform, float duration);
    // Euler degrees, each axis the short way round.
    static Ptr Rotate(Transform* t, float3 euler, float duration);
    static Ptr LocalRotate(Transform* t, float3 euler, float duration);
    static Ptr AnchorPos(Ui::RectTransform* t, float2 to, float duration);
    static Ptr SizeDelta(Ui::RectTransform* t, float2 to, float duration);

    // Alpha and colour (target: the component). Alphas are not clamped by the tween.
    static Ptr Fade(Ui::CanvasGroup* group, float to, float duration);
    static Ptr Fade(Ui::Graphic* graphic, float to, float duration);
    static Ptr Fade(Render::WorldRenderer* renderer, float to, float duration);
    static Ptr ColorTo(Ui::Graphic* graphic, Color to, float duration);
    static Ptr ColorTo(Render::WorldRenderer* renderer, Color to, float duration);

    // One character of a text (target: the text component).
    static Ptr CharOffset(Ui::Text* text, int index, float3 to, float duration);
    static Ptr CharOffsetY(Ui::Text* text, int index, float to, float duration);
    static Ptr CharScale(Ui::Text* text, int index, float3 to, float duration);
    static Ptr CharColor(Ui::Text* text, int index, Color to, float duration);
    static Ptr CharFade(Ui::Text* text, int index, float to, float duration);

    static Sequence::SPtr NewSequence();
    // A callback after `delay` seconds (scaled unless independentUpdate).
    static Ptr DelayedCall(float delay, Tween::Callback f, bool independentUpdate = false);

    // Tweens of a target (sequences included, members of sequences not): kill returns how many.
    static int Kill(const void* target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const void* target);
    static bool IsTweening(const void* target);
    static std::vector<Ptr> TweensOf(const void* target);
    // Live tweens in the frame's list.
    static int Count();

    // The tween phase: advances every tween once. The engine's tween phase calls it.
    static void Update(float deltaTime, float unscaledDeltaTime);

    // Registers a tween made outside the functions above (a derived tween class).
    static Ptr Add(Ptr tween);
};

}  // namespace Platform::Tweening
