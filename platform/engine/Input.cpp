/*
 * Turns SDL events into keyboard, text and mouse state that callers poll. BeginFrame has to run
 * before a frame's events are passed to Feed: it clears the presses, releases and text of the
 * previous frame, while held keys, held buttons and the mouse position carry over.
 */
#include "platform/engine/Input.h"

#include <SDL.h>

#include <set>

#include "platform/engine/Screen.h"

namespace Platform {

// KeyCode values are cast straight to int and looked up among SDL key symbols, so the two
// numberings must agree; these samples stop the build if they drift.
static_assert(static_cast<int>(KeyCode::UpArrow) == SDLK_UP);
static_assert(static_cast<int>(KeyCode::F12) == SDLK_F12);
static_assert(static_cast<int>(KeyCode::RightAlt) == SDLK_RALT);
static_assert(static_cast<int>(KeyCode::BackQuote) == SDLK_BACKQUOTE);
static_assert(static_cast<int>(KeyCode::Z) == SDLK_z);

namespace {
struct InputState {
    bool multiTouch = true;
    std::set<int> held, down, up;
    std::string text;
    float2 mouse{0.f, 0.f};
    bool buttons[3] = {false, false, false};
    bool buttonsDown[3] = {false, false, false};
    bool buttonsUp[3] = {false, false, false};
};
InputState& S() {
    static InputState s;
    return s;
}
int ButtonIndex(Uint8 sdlButton) {
    // Left, right, middle become 0, 1, 2, which is not SDL's own order; other buttons give -1 and
    // change no button state.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}
bool InRange(int b) { return b >= 0 && b < 3; }
}  // namespace

bool Input::multiTouchEnabled() { return S().multiTouch; }
void Input::multiTouchEnabled(bool enabled) { S().multiTouch = enabled; }

bool Input::GetKey(KeyCode key) { return S().held.count(static_cast<int>(key)) > 0; }
bool Input::GetKeyDown(KeyCode key) { return S().down.count(static_cast<int>(key)) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().up.count(static_cast<int>(key)) > 0; }
bool Input::anyKeyDown() {
    return !S().down.empty() || S().buttonsDown[0] || S().buttonsDown[1] || S().buttonsDown[2];
}
const std::string& Input::inputString() { return S().text; }

float3 Input::mousePosition() { return float3(S().mouse.x, S().mouse.y, 0.f); }
bool Input::GetMouseButton(int b) { return InRange(b) && S().buttons[b]; }
bool Input::GetMouseButtonDown(int b) { return InRange(b) && S().buttonsDown[b]; }
bool Input::GetMouseButtonUp(int b) { return InRange(b) && S().buttonsUp[b]; }

void Input::BeginFrame() {
    auto& s = S();
    s.down.clear();
    s.up.clear();
    s.text.clear();
    for (int i = 0; i < 3; ++i) s.buttonsDown[i] = s.buttonsUp[i] = false;
}

void Input::Feed(const SDL_Event& e) {
    auto& s = S();
    auto setMouse = [&](int x, int y) {
        // SDL counts y down from the top, callers get it counted up from the bottom: at height
        // 960, y 100 becomes 860.
        s.mouse = float2(static_cast<float>(x), static_cast<float>(Screen::height() - y));
    };
    switch (e.type) {
        case SDL_KEYDOWN:
            // Auto-repeat is skipped, otherwise a key kept down would report a new press again and
            // again.
            if (!e.key.repeat) {
                s.held.insert(e.key.keysym.sym);
                s.down.insert(e.key.keysym.sym);
            }
            break;
        case SDL_KEYUP:
            // A key pressed and released within one frame is no longer held, yet both its down and
            // up entries remain until the next BeginFrame.
            s.held.erase(e.key.keysym.sym);
            s.up.insert(e.key.keysym.sym);
            break;
        case SDL_TEXTINPUT: s.text += e.text.text; break;
        case SDL_MOUSEMOTION: setMouse(e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            setMouse(e.button.x, e.button.y);
            const int b = ButtonIndex(e.button.button);
            if (b < 0) break;
            const bool pressed = e.type == SDL_MOUSEBUTTONDOWN;
            s.buttons[b] = pressed;
            (pressed ? s.buttonsDown : s.buttonsUp)[b] = true;
            break;
        }
        case SDL_WINDOWEVENT:
            // Held state is dropped without adding release entries, so GetKeyUp and
            // GetMouseButtonUp do not report this.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while another window had focus would stay held otherwise.
                s.held.clear();
                for (bool& b : s.buttons) b = false;
            }
            break;
        default: break;
    }
}

void Input::Reset() {
    // The multi-touch setting outlives the reset, so it is saved before the state is overwritten.
    const bool multiTouch = S().multiTouch;
    S() = InputState{};
    S().multiTouch = multiTouch;
}

}  // namespace Platform
