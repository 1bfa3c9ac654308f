/*
 * Builds tweens from a getter, a setter and an end value, keeps them in one list and advances that
 * list once a frame. The factories for transforms, UI and renderers go through Make, which
 * registers the tween, and On, which ties it to its object; the frame's phase hook then calls
 * Update, which steps the tweens by index and prunes the ended ones afterwards. Finding, killing
 * and counting work on a copied selection of the same list. The list and its hook are set up on
 * first use and again after an engine reset.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameActivity.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/WorldRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::Tweening {
namespace {

// The overloads leave e unclamped, so an ease that overshoots passes the end value: 0 to 10 at e =
// 1.1 gives 11.
float Mix(float a, float b, float e) { return a + (b - a) * e; }
double Mix(double a, double b, float e) { return a + (b - a) * double(e); }
// Works in double and rounds to the nearest integer, halves away from zero: 0 to 10 at e = 0.25 is
// 2.5 and shows 3. Truncating instead would reach the end value only at the very end.
int Mix(int a, int b, float e) { return int(std::lround(double(a) + double(b - a) * double(e))); }
float2 Mix(float2 a, float2 b, float e) { return float2::LerpUnclamped(a, b, e); }
float3 Mix(float3 a, float3 b, float e) { return float3::LerpUnclamped(a, b, e); }
Color Mix(Color a, Color b, float e) {
    return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)};
}

// Returns the angle equal to `to` modulo 360 that lies nearest to `from`, so the result may leave
// 0..360. From 350 to 10 the difference is -340, which becomes +20, and the result is 370. An
// exact half turn goes the positive way, since -180 is turned into +180.
float ShortAngle(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return from + d;
}

}  // namespace

template <typename T>
void ValueTween<T>::Begin() {
    // Without a getter the start stays at the value-initialised T.
    if (get_) start_ = get_();
    if constexpr (std::is_same_v<T, float3>) {
        // Needs the start just read, so it cannot be done when the tween is made. It overwrites
        // the end value: from here on endValue() gives the unwrapped angles, such as 370 for a
        // requested 10.
        if (shortest_) end_ = {ShortAngle(start_.x, end_.x), ShortAngle(start_.y, end_.y), ShortAngle(start_.z, end_.z)};
    }
}

template <typename T>
void ValueTween<T>::Apply(float e) {
    if (set_) set_(Mix(start_, end_, e));
}

// The template's Begin and Apply are defined in this source file, so only the types listed here
// link elsewhere. A further type needs a Mix overload and a line here.
template class ValueTween<float>;
template class ValueTween<double>;
template class ValueTween<int>;
template class ValueTween<float2>;
template class ValueTween<float3>;
template class ValueTween<Color>;

// The frame's list of tweens, in creation order.
struct TweenRunner {
    std::vector<Tween::Ptr> list;
    // Last order number given out; a reset clears the list but lets the numbering run on.
    unsigned long long next = 0;
    // Handle of the phase hook; 0 means that none is installed.
    std::uint64_t hook = 0;

    static TweenRunner& Get() {
        static TweenRunner r;
        // Runs on the first call only. Subscribing on each call would pile up reset handlers,
        // while the phase hook below may have to be added several times.
        static const bool subscribed = [] {
            // A reset drops the tweens; tests may also have dropped the hook, so hook again on
            // the next use.
            Engine::resetting().Add([] {
                r.list.clear();
                if (r.hook) Engine::RemovePhaseHook(r.hook);
                r.hook = 0;
            });
            return true;
        }();
        (void)subscribed;
        // True on the first use and after a reset. Without hooking again, new tweens would enter
        // the list but the tween phase would not advance them.
        if (!r.hook) {
            r.hook = Engine::AddPhaseHook(FramePhase::Tweens, [] {
                Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
            });
        }
        return r;
    }

    // Does not look for duplicates: a tween added twice would be advanced twice a frame.
    void Add(const Tween::Ptr& t) {
        t->order_ = ++next;
        list.push_back(t);
    }

    // Also drops tweens that have joined a sequence, as they are registered here when made but
    // advanced by the sequence. Erasing shifts the indices, so Update calls this only after its
    // loop.
    void Prune() {
        std::erase_if(list, [](const Tween::Ptr& t) { return t->killed_ || t->inSequence_; });
    }

    // Returns owning copies, so callers can kill the tweens while callbacks add to the list.
    // Killed tweens and sequence members stay listed until the next Prune and are filtered out
    // here; paused tweens do match.
    template <typename Pred>
    std::vector<Tween::Ptr> Matching(Pred pred) {
        std::vector<Tween::Ptr> out;
        for (const auto& t : list)
            if (!t->killed_ && !t->inSequence_ && pred(*t)) out.push_back(t);
        return out;
    }
};

namespace {

// The tween is registered at once, before the caller has set its ease, delay or target. That works
// because the start value is read only in Begin, not here.
template <typename T>
std::shared_ptr<ValueTween<T>> Make(std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    TweenRunner::Get().Add(t);
    return t;
}

// The getters and setters hold the object as a raw pointer, so the life token is what ends the
// tween before it could use a destroyed object. The object also becomes the key for Kill, Complete
// and TweensOf.
template <typename T, typename O>
Tween::Ptr On(std::shared_ptr<ValueTween<T>> t, O* object) {
    t->SetTarget(object, object ? object->LifeToken() : std::weak_ptr<void>{});
    return t;
}

}  // namespace

// A null tween is handed back without being registered.
Tween::Ptr Tweens::Add(Ptr tween) {
    if (tween) TweenRunner::Get().Add(tween);
    return tween;
}

// The To overloads set no target, so Kill(target) does not find these tweens until SetTarget is
// called. Whatever the callbacks capture must outlive the tween, unless SetTarget is given a life
// token.
Tween::Ptr Tweens::To(std::function<float()> g, std::function<void(const float&)> s, float end, float d) {
    return Make<float>(std::move(g), std::move(s), end, d);
}
Tween::Ptr Tweens::To(std::function<double()> g, std::function<void(const double&)> s, double end, float d) {
    return Make<double>(std::move(g), std::move(s), end, d);
}
Tween::Ptr Tweens::To(std::function<int()> g, std::function<void(const int&)> s, int end, float d) {
    return Make<int>(std::move(g), std::move(s), end, d);
}
Tween::Ptr Tweens::To(std::function<float2()> g, std::function<void(const float2&)> s, float2 end, float d) {
    return Make<float2>(std::move(g), std::move(s), end, d);
}
Tween::Ptr Tweens::To(std::function<float3()> g, std::function<void(const float3&)> s, float3 end, float d) {
    return Make<float3>(std::move(g), std::move(s), end, d);
}
Tween::Ptr Tweens::To(std::function<Color()> g, std::function<void(const Color&)> s, Color end, float d) {
    return Make<Color>(std::move(g), std::move(s), end, d);
}

Tween::Ptr Tweens::Move(Transform* t, float3 to, float d) {
    return On(Make<float3>([t] { return t->position(); }, [t](const float3& v) { t->position(v); }, to, d), t);
}
Tween::Ptr Tweens::LocalMove(Transform* t, float3 to, float d) {
    return On(Make<float3>([t] { return t->localPosition(); }, [t](const float3& v) { t->localPosition(v); }, to, d), t);
}
Tween::Ptr Tweens::LocalMoveX(Transform* t, float to, float d) {
    return On(Make<float>([t] { return t->localPosition().x; },
                          [t](const float& v) {
                              // Reads the position anew on every step and changes one axis only,
                              // so a LocalMoveY on the same transform can run at the same time
                              // without either undoing the other.
                              float3 p = t->localPosition();
                              p.x = v;
                              t->localPosition(p);
                          },
                          to, d),
              t);
}
Tween::Ptr Tweens::LocalMoveY(Transform* t, float to, float d) {
    return On(Make<float>([t] { return t->localPosition().y; },
                          [t](const float& v) {
                              float3 p = t->localPosition();
                              p.y = v;
                              t->localPosition(p);
                          },
                          to, d),
              t);
}
Tween::Ptr Tweens::Scale(Transform* t, float3 to, float d) {
    return On(Make<float3>([t] { return t->localScale(); }, [t](const float3& v) { t->localScale(v); }, to, d), t);
}
Tween::Ptr Tweens::Scale(Transform* t, float uniform, float d) { return Scale(t, float3{uniform, uniform, uniform}, d); }

Tween::Ptr Tweens::Rotate(Transform* t, float3 euler, float d) {
    auto tw = Make<float3>([t] { return t->eulerAngles(); }, [t](const float3& v) { t->eulerAngles(v); }, euler, d);
    // Set before On, which returns the base pointer that has no ShortestRotation.
    tw->ShortestRotation(true);
    return On(tw, t);
}
Tween::Ptr Tweens::LocalRotate(Transform* t, float3 euler, float d) {
    auto tw = Make<float3>([t] { return t->localEulerAngles(); }, [t](const float3& v) { t->localEulerAngles(v); },
                           euler, d);
    tw->ShortestRotation(true);
    return On(tw, t);
}
Tween::Ptr Tweens::AnchorPos(Ui::RectTransform* t, float2 to, float d) {
    return On(Make<float2>([t] { return t->anchoredPosition(); }, [t](const float2& v) { t->anchoredPosition(v); }, to, d), t);
}
Tween::Ptr Tweens::SizeDelta(Ui::RectTransform* t, float2 to, float d) {
    return On(Make<float2>([t] { return t->sizeDelta(); }, [t](const float2& v) { t->sizeDelta(v); }, to, d), t);
}

Tween::Ptr Tweens::Fade(Ui::CanvasGroup* g, float to, float d) {
    return On(Make<float>([g] { return g->alpha(); }, [g](const float& v) { g->alpha(v); }, to, d), g);
}
Tween::Ptr Tweens::Fade(Ui::Graphic* g, float to, float d) {
    return On(Make<float>([g] { return g->color().a; },
                          [g](const float& v) {
                              // Takes the current colour on every step, so red, green and blue
                              // changed by other code during the fade are kept.
                              Color c = g->color();
                              c.a = v;
                              g->color(c);
                          },
                          to, d),
              g);
}
Tween::Ptr Tweens::Fade(Render::WorldRenderer* r, float to, float d) {
    return On(Make<float>([r] { return r->color().a; },
                          [r](const float& v) {
                              Color c = r->color();
                              c.a = v;
                              r->color(c);
                          },
                          to, d),
              r);
}
Tween::Ptr Tweens::ColorTo(Ui::Graphic* g, Color to, float d) {
    return On(Make<Color>([g] { return g->color(); }, [g](const Color& v) { g->color(v); }, to, d), g);
}
Tween::Ptr Tweens::ColorTo(Render::WorldRenderer* r, Color to, float d) {
    return On(Make<Color>([r] { return r->color(); }, [r](const Color& v) { r->color(v); }, to, d), r);
}

Tween::Ptr Tweens::CharOffset(Ui::Text* t, int i, float3 to, float d) {
    return On(Make<float3>([t, i] { return t->charOffset(i); }, [t, i](const float3& v) { t->charOffset(i, v); }, to, d), t);
}
Tween::Ptr Tweens::CharOffsetY(Ui::Text* t, int i, float to, float d) {
    return On(Make<float>([t, i] { return t->charOffset(i).y; },
                          [t, i](const float& v) {
                              // Only y is replaced, which leaves x and z of the character's offset
                              // to other tweens.
                              float3 o = t->charOffset(i);
                              o.y = v;
                              t->charOffset(i, o);
                          },
                          to, d),
              t);
}
Tween::Ptr Tweens::CharScale(Ui::Text* t, int i, float3 to, float d) {
    return On(Make<float3>([t, i] { return t->charScale(i); }, [t, i](const float3& v) { t->charScale(i, v); }, to, d), t);
}
Tween::Ptr Tweens::CharColor(Ui::Text* t, int i, Color to, float d) {
    return On(Make<Color>([t, i] { return t->charColor(i); }, [t, i](const Color& v) { t->charColor(i, v); }, to, d), t);
}
Tween::Ptr Tweens::CharFade(Ui::Text* t, int i, float to, float d) {
    return On(Make<float>([t, i] { return t->charColor(i).a; },
                          [t, i](const float& v) {
                              // Shares the character's colour with CharColor: run together on one
                              // character, the later of the two in the list decides the alpha.
                              Color c = t->charColor(i);
                              c.a = v;
                              t->charColor(i, c);
                          },
                          to, d),
              t);
}

Sequence::SPtr Tweens::NewSequence() {
    auto s = std::make_shared<Sequence>();
    TweenRunner::Get().Add(s);
    return s;
}

// The wait is an interval inside a sequence, followed by the callback. NewSequence has already
// registered it, so the call happens even if the result is ignored.
Tween::Ptr Tweens::DelayedCall(float delay, Tween::Callback f, bool independentUpdate) {
    auto s = NewSequence();
    s->AppendInterval(delay)->AppendCallback(std::move(f));
    s->SetUpdate(independentUpdate);
    return s;
}

// Returns the number of tweens matched before the first kill, so one that is killed by another's
// callback still counts. A null target matches the tweens whose target is null, which includes
// those that never had one set.
int Tweens::Kill(const void* target, bool complete) {
    auto found = TweenRunner::Get().Matching([target](const Tween& t) { return t.Target() == target; });
    for (auto& t : found) t->Kill(complete);
    return int(found.size());
}

int Tweens::KillById(const std::string& id, bool complete) {
    auto found = TweenRunner::Get().Matching([&id](const Tween& t) { return t.Id() == id; });
    for (auto& t : found) t->Kill(complete);
    return int(found.size());
}

int Tweens::KillAll(bool complete) {
    auto found = TweenRunner::Get().Matching([](const Tween&) { return true; });
    for (auto& t : found) t->Kill(complete);
    return int(found.size());
}

int Tweens::Complete(const void* target) {
    auto found = TweenRunner::Get().Matching([target](const Tween& t) { return t.Target() == target; });
    for (auto& t : found) t->Complete();
    return int(found.size());
}

// True for paused and still delayed tweens as well, as long as they are not killed.
bool Tweens::IsTweening(const void* target) { return !TweensOf(target).empty(); }

std::vector<Tween::Ptr> Tweens::TweensOf(const void* target) {
    return TweenRunner::Get().Matching([target](const Tween& t) { return t.Target() == target; });
}

// Can be lower than the list's size, since entries waiting for Prune are left out.
int Tweens::Count() { return int(TweenRunner::Get().Matching([](const Tween&) { return true; }).size()); }

void Tweens::Update(float dt, float unscaledDt) {
    TweenRunner& r = TweenRunner::Get();
    // Tweens made while this runs (from callbacks) start with the next frame.
    const size_t n = r.list.size();
    // A running tween (even one still in its delay) keeps the window's change probe on.
    if (n) FrameActivity::Note();
    for (size_t i = 0; i < n; ++i) {
        // Held only while it runs; sequence members are run by their sequence.
        if (const Tween& skipped = *r.list[i]; skipped.killed_ || skipped.inSequence_) continue;
        // A copy, not a reference: it keeps the tween alive through its own callbacks and stays
        // valid if the list reallocates under it.
        Tween::Ptr t = r.list[i];
        // Chosen per tween and per frame, so SetUpdate takes effect at the next step. At half time
        // scale a 0.02 s frame moves a scaled tween by 0.01 s and an independent one by 0.02 s.
        const float step = t->IsIndependentUpdate() ? unscaledDt : dt;
        // The result of Advance is not used; Prune recognises ended tweens by their killed flag.
        Engine::Guard("Tween", [&] { t->Advance(step); });
    }
    r.Prune();
}

}  // namespace Platform::Tweening
