#include "platform/engine/SdlEvents.h"

#include <algorithm>

#include <SDL.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#if TESSERA_X11_EVENTS
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#endif

#include "platform/engine/Engine.h"
#include "platform/engine/FrameActivity.h"
#include "platform/engine/Window.h"

namespace Platform {

namespace {
struct Registered {
    std::uint64_t id;
    SdlEvents::Handler fn;
};

struct EventState {
    // Shared, so an event reaches the handlers present when it came even if one removes another.
    std::vector<std::shared_ptr<const Registered>> handlers;
    std::uint64_t nextId = 0;
    std::vector<SDL_Event> queue;
    std::vector<SDL_Event> spare;
    SdlEvents::Handler engine;
    std::chrono::steady_clock::time_point lastPump{};
    std::uint64_t pumps = 0;
};
EventState& S() {
    static EventState s;
    return s;
}

void Deliver(const SDL_Event& e) {
    FrameActivity::Note();
    if (S().engine) Engine::Guard("platform event", [&] { S().engine(e); });
    const std::size_t n = S().handlers.size();
    if (n == 0) return;
    // There are a handler or two: the snapshot lives on the stack unless there are many.
    constexpr std::size_t Inline = 8;
    std::array<std::shared_ptr<const Registered>, Inline> few;
    std::vector<std::shared_ptr<const Registered>> many;
    if (n > Inline) many.assign(S().handlers.begin(), S().handlers.end());
    else std::copy(S().handlers.begin(), S().handlers.end(), few.begin());
    const std::shared_ptr<const Registered>* due = n > Inline ? many.data() : few.data();
    for (std::size_t i = 0; i < n; ++i) Engine::Guard("platform event", [&] { due[i]->fn(e); });
}

#if TESSERA_X11_EVENTS
// The X11 connection of the open window, or null (no window, another video driver).
Display* WindowDisplay() {
    SDL_Window* w = Window::sdl();
    if (!w) return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

// Whether the connection has bytes to read now (or is broken, which SDL must see).
bool Readable(Display* d) {
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    return poll(&p, 1, 0) != 0;
}
#endif

// Whether SDL may have events for us: see SdlEvents::Dispatch.
bool PumpDue() {
#if TESSERA_X11_EVENTS
    EventState& s = S();
    Display* d = WindowDisplay();
    if (!d) return true;
    if (std::chrono::steady_clock::now() - s.lastPump >= SdlEvents::kLongestUnpumped) return true;
    // Events pushed into SDL (another thread's, an earlier wait's), or read by Xlib already (any
    // call that waits for a reply reads the events before it): the socket does not show those.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || XEventsQueued(d, QueuedAlready) > 0) return true;
    return Readable(d);
#else
    return true;
#endif
}
}  // namespace

std::uint64_t SdlEvents::AddHandler(Handler handler) {
    S().handlers.push_back(std::make_shared<const Registered>(Registered{++S().nextId, std::move(handler)}));
    return S().nextId;
}

void SdlEvents::RemoveHandler(std::uint64_t id) {
    std::erase_if(S().handlers, [id](const auto& h) { return h->id == id; });
}

void SdlEvents::Push(const SDL_Event& event) { S().queue.push_back(event); }

void SdlEvents::PushKey(KeyCode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = static_cast<SDL_Keycode>(key);
    Push(e);
}

void SdlEvents::PushText(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    const std::size_t n = std::min(utf8.size(), sizeof(e.text.text) - 1);
    std::copy_n(utf8.begin(), n, e.text.text);
    Push(e);
}

void SdlEvents::Dispatch(bool pollSdl) {
    // Events pushed while these are delivered wait for the next frame. The queue and a spare
    // list trade places, so neither allocates once grown.
    std::vector<SDL_Event> queued = std::move(S().spare);
    queued.clear();
    queued.swap(S().queue);
    for (std::size_t i = 0; i < queued.size(); ++i) Deliver(queued[i]);
    queued.clear();
    S().spare = std::move(queued);
    if (!pollSdl || SDL_WasInit(SDL_INIT_EVENTS) == 0 || !PumpDue()) return;
    S().lastPump = std::chrono::steady_clock::now();
    ++S().pumps;
    // One read of the connection a frame: SDL_PollEvent would read it again for every event.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) Deliver(e);
}

std::uint64_t SdlEvents::pumps() { return S().pumps; }

void SdlEvents::ClearQueue() { S().queue.clear(); }

void SdlEvents::SetEngineHandler(Handler handler) { S().engine = std::move(handler); }

}  // namespace Platform
