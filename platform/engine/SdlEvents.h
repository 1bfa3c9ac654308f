// Raw SDL events for the input layers. The frame loop polls SDL in its event phase, handles
// window, focus and quit events itself, then hands every event to the handlers in order. Tests
// (and the headless driver) push synthetic events that are delivered in the next event phase.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/KeyCode.h"

union SDL_Event;

namespace Platform {

class SdlEvents {
public:
    using Handler = std::function<void(const SDL_Event&)>;
    static std::uint64_t AddHandler(Handler handler);
    static void RemoveHandler(std::uint64_t id);
    static void Push(const SDL_Event& event);
    // Synthetic key and text events for code above the platform layer (tests, scripted input).
    static void PushKey(KeyCode key, bool down);
    static void PushText(const std::string& utf8);

    // Frame loop: the pushed events, then (with SDL video up) the polled ones; each goes to the
    // engine's own handler first (window, focus, quit), then to the handlers.
    // SDL is asked for new events only when it may have some: reading an X11 connection that
    // holds nothing costs several system calls a frame, more than the rest of a quiet frame's
    // input handling, where asking the socket whether it holds anything costs one. It is asked
    // when its connection has bytes to read, when events wait in its or Xlib's queue, and at
    // least every `kLongestUnpumped` regardless (SDL's own timers: deferred focus changes).
    static void Dispatch(bool pollSdl);
    static void ClearQueue();
    static void SetEngineHandler(Handler handler);

    static constexpr std::chrono::milliseconds kLongestUnpumped{200};
    // Times SDL was asked for events so far.
    static std::uint64_t pumps();
};

}  // namespace Platform
