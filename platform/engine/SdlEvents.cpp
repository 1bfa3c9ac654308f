#include "platform/engine/SdlEvents.h"

#include <algorithm>

#include <SDL.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameActivity.h"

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
    if (!pollSdl || SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Deliver(e);
}

void SdlEvents::ClearQueue() { S().queue.clear(); }

void SdlEvents::SetEngineHandler(Handler handler) { S().engine = std::move(handler); }

}  // namespace Platform
