/*
 * Turns SDL mouse and touch events into Finger objects and feeds text, editing keys and the wheel
 * to the UI. OnSdlEvent queues pointer events as Raw entries; Frame, run in the engine's event
 * phase, drains them through Apply and then raises the update and gesture events. Wheel and
 * keyboard input skips that queue and acts at once. All of it shares the one State behind S(),
 * which Install hooks up and an engine reset empties. Synthetic input goes in as SDL events, so it
 * takes the same path.
 */
#include "platform/touch/TouchInput.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SdlEvents.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

namespace Platform::Touch {
namespace {

enum class RawKind { Down, Move, Up };

struct Raw {
    RawKind kind;
    long long id;  // SDL finger id, or -1 for the mouse
    float2 position;
};

// The fingers vector owns the objects; byId and active hold plain pointers to them. Each Finger
// sits behind a unique_ptr so its address survives growth of the vector. byId holds just the
// fingers that are down, and a hook or handler of 0 means none is registered.
struct State {
    bool installed = false;
    std::uint64_t hook = 0;
    std::uint64_t handler = 0;
    std::deque<Raw> raw;
    std::vector<std::unique_ptr<Finger>> fingers;  // press order
    std::map<long long, Finger*> byId;
    int nextIndex = 0;
    float2 mouse;  // last mouse position, for the wheel
    Event<Finger*> down, update, up;
    Event<const std::vector<Finger*>&> gesture;
    std::vector<Finger*> active;  // the frame's fingers, handed to the listeners
};

State& S() {
    static State s;
    return s;
}

// SDL's window coordinates have y down; screen points have y up.
float2 FromWindow(int x, int y) { return {float(x), float(Screen::height() - y)}; }
// SDL gives touch positions as fractions of the window with y down: ny 0.25 on a screen 1000 high
// becomes y 750.
float2 FromTouch(float nx, float ny) {
    return {nx * float(Screen::width()), (1.f - ny) * float(Screen::height())};
}

void OnSdlEvent(const SDL_Event& e) {
    State& s = S();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; those are taken from the touch events.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return;
            s.raw.push_back({e.type == SDL_MOUSEBUTTONDOWN ? RawKind::Down : RawKind::Up, -1,
                             FromWindow(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            s.mouse = FromWindow(e.motion.x, e.motion.y);
            s.raw.push_back({RawKind::Move, -1, FromWindow(e.motion.x, e.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const RawKind k = e.type == SDL_FINGERDOWN ? RawKind::Down : e.type == SDL_FINGERUP ? RawKind::Up : RawKind::Move;
            // Finger ids are kept apart from the mouse's -1.
            s.raw.push_back({k, (long long)(e.tfinger.fingerId & 0x7FFFFFFFFFFFll), FromTouch(e.tfinger.x, e.tfinger.y)});
            break;
        }
        case SDL_MOUSEWHEEL: {
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            Ui::EventSystem::Scroll(s.mouse, float2{float(e.wheel.x), float(e.wheel.y)} * flip);
            break;
        }
        case SDL_TEXTINPUT:
            if (auto* f = Ui::InputField::Focused()) f->AppendText(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (auto* f = Ui::InputField::Focused()) {
                const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                if (e.key.keysym.sym == SDLK_BACKSPACE) f->Backspace();
                if (e.key.keysym.sym == SDLK_DELETE) f->Delete();
                if (e.key.keysym.sym == SDLK_LEFT) f->MoveLeft(shift);
                if (e.key.keysym.sym == SDLK_RIGHT) f->MoveRight(shift);
                if (e.key.keysym.sym == SDLK_HOME) f->MoveTextStart(shift);
                if (e.key.keysym.sym == SDLK_END) f->MoveTextEnd(shift);
                if ((e.key.keysym.mod & KMOD_CTRL) && e.key.keysym.sym == SDLK_a) f->SelectAll();
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) f->Submit();
            }
            break;
        default: break;
    }
}

int PointerId(const Finger& f) { return f.index; }

// Runs one queued entry against the finger with that id. Since byId holds only pressed fingers, a
// move or release without a press finds nothing and raises no finger event.
void Apply(const Raw& r) {
    State& s = S();
    auto it = s.byId.find(r.id);
    Finger* f = it == s.byId.end() ? nullptr : it->second;
    switch (r.kind) {
        case RawKind::Down: {
            if (f && f->set) return;  // a second press of a finger that is down
            // With multi-touch off, one held finger blocks new presses, and a held mouse button
            // counts as one. A blocked touch gets no Finger, so its later moves and release are
            // ignored too.
            if (!Input::multiTouchEnabled()) {
                for (const auto& other : s.fingers)
                    if (other->set) return;
            }
            auto owned = std::make_unique<Finger>();
            f = owned.get();
            f->index = r.id == -1 ? Finger::MouseIndex : s.nextIndex++;
            f->set = f->down = true;
            f->startFrame = Time::frameCount();
            f->startScreenPosition = f->lastScreenPosition = f->screenPosition = r.position;
            s.fingers.push_back(std::move(owned));
            s.byId[r.id] = f;
            // The UI hears of the press before the finger's listeners do, and the over-UI flags
            // are set in between, so a down listener can already read them.
            Ui::EventSystem::PointerDown(PointerId(*f), r.position);
            f->startedOverGui = f->isOverGui = Ui::EventSystem::IsPointOverUI(r.position);
            s.down.Invoke(f);
            break;
        }
        case RawKind::Move:
            if (!f || !f->set) {
                // The mouse moving without a press still tells the UI where the pointer is.
                if (r.id == -1) Ui::EventSystem::PointerMove(Finger::MouseIndex, r.position);
                return;
            }
            f->screenPosition = r.position;
            Ui::EventSystem::PointerMove(PointerId(*f), r.position);
            break;
        case RawKind::Up:
            if (!f || !f->set) return;
            f->screenPosition = r.position;
            f->set = false;
            f->up = true;
            // Dropping the id now lets the same id press again within this frame as a new Finger,
            // while the released one stays in the fingers vector with its up flag set until the
            // next Frame.
            s.byId.erase(r.id);
            Ui::EventSystem::PointerUp(PointerId(*f), r.position);
            f->isOverGui = Ui::EventSystem::IsPointOverUI(r.position);
            s.up.Invoke(f);
            break;
    }
}

void Frame() {
    State& s = S();
    // Drop the fingers of last frame's releases and clear the one-frame flags.
    std::erase_if(s.fingers, [](const std::unique_ptr<Finger>& f) { return f->up; });
    // This runs before the queue is drained, so lastScreenPosition holds where last frame ended
    // and a new finger starts at age 0. A held finger at x 100 that moves to 110 and then 130 in
    // one frame has a ScreenDelta of 30 in x.
    for (auto& f : s.fingers) {
        f->down = false;
        f->lastScreenPosition = f->screenPosition;
        f->age += Time::unscaledDeltaTime();
    }
    while (!s.raw.empty()) {
        const Raw r = s.raw.front();
        s.raw.pop_front();
        Apply(r);
    }
    // Kept between frames, so a held finger costs no allocation per frame.
    std::vector<Finger*>& active = s.active;
    active.clear();
    for (auto& f : s.fingers) {
        if (f->set) f->isOverGui = Ui::EventSystem::IsPointOverUI(f->screenPosition);
        active.push_back(f.get());
    }
    for (Finger* f : active) s.update.Invoke(f);
    if (!active.empty()) s.gesture.Invoke(active);
    // Fingers released this frame are still listed here, so numbering restarts a frame later:
    // after finger 0 goes up, a touch in the very next frame gets 1, while a touch after an empty
    // frame gets 0.
    if (s.fingers.empty()) s.nextIndex = 0;
}

void Uninstall() {
    State& s = S();
    if (s.hook) Engine::RemovePhaseHook(s.hook);
    if (s.handler) SdlEvents::RemoveHandler(s.handler);
    s.hook = s.handler = 0;
    s.installed = false;
    s.raw.clear();
    s.fingers.clear();
    s.byId.clear();
    s.nextIndex = 0;
    s.down.Clear();
    s.update.Clear();
    s.up.Clear();
    s.gesture.Clear();
}

}  // namespace

void TouchInput::Install() {
    State& s = S();
    if (s.installed) return;
    // The static initialiser subscribes once per process, while the installed flag is cleared at
    // each reset. Without that split, every reinstall would add another reset listener.
    static const bool subscribed = [] {
        // A reset drops the fingers, the listeners (their objects are gone) and the hooks
        // (tests drop phase hooks); the next use installs again.
        Engine::resetting().Add([] { Uninstall(); });
        return true;
    }();
    (void)subscribed;
    s.installed = true;
    s.handler = SdlEvents::AddHandler(OnSdlEvent);
    s.hook = Engine::AddPhaseHook(FramePhase::Events, Frame);
}

Event<Finger*>& TouchInput::onFingerDown() { Install(); return S().down; }
Event<Finger*>& TouchInput::onFingerUpdate() { Install(); return S().update; }
Event<Finger*>& TouchInput::onFingerUp() { Install(); return S().up; }
Event<const std::vector<Finger*>&>& TouchInput::onGesture() { Install(); return S().gesture; }

// The pointers belong to State: each is valid until the Frame after the finger's release, or until
// a reset, so callers must not hold them longer.
std::vector<Finger*> TouchInput::GetFingers(bool ignoreStartedOverGui, bool ignoreUp) {
    Install();
    std::vector<Finger*> out;
    for (auto& f : S().fingers) {
        if (ignoreStartedOverGui && f->startedOverGui) continue;
        if (ignoreUp && !f->set) continue;
        out.push_back(f.get());
    }
    return out;
}

bool TouchInput::PointOverGui(float2 p) { return Ui::EventSystem::IsPointOverUI(p); }

namespace {
// The index serves as SDL's finger id here, not as Finger::index: pushing 5 as the first touch
// yields a Finger with index 0. Zeroing the event leaves its mouse source at 0, so OnSdlEvent does
// not mistake it for a mouse event made from a touch.
void PushPointer(RawKind kind, int index, float2 p) {
    TouchInput::Install();
    SDL_Event e{};
    const int wx = int(std::lround(p.x)), wy = Screen::height() - int(std::lround(p.y));
    if (index == Finger::MouseIndex) {
        if (kind == RawKind::Move) {
            e.type = SDL_MOUSEMOTION;
            e.motion.x = wx;
            e.motion.y = wy;
        } else {
            e.type = kind == RawKind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = wx;
            e.button.y = wy;
        }
    } else {
        e.type = kind == RawKind::Down ? SDL_FINGERDOWN : kind == RawKind::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
        e.tfinger.fingerId = index;
        // The inverse of FromTouch: y 270 on a screen 1080 high goes out as 0.75 and comes back as
        // 270. The max with 1 avoids dividing by zero when the screen has no size.
        e.tfinger.x = p.x / float(std::max(1, Screen::width()));
        e.tfinger.y = 1.f - p.y / float(std::max(1, Screen::height()));
    }
    SdlEvents::Push(e);
}
}  // namespace

void TouchInput::PushDown(int index, float2 p) { PushPointer(RawKind::Down, index, p); }
void TouchInput::PushMove(int index, float2 p) { PushPointer(RawKind::Move, index, p); }
void TouchInput::PushUp(int index, float2 p) { PushPointer(RawKind::Up, index, p); }

}  // namespace Platform::Touch
