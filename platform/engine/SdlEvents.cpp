#include "platform/engine/SdlEvents.h"

#include <algorithm>

#include <SDL.h>

#include <deque>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameActivity.h"

namespace Platform {

namespace {
struct EventState {
    std::vector<std::pair<std::uint64_t, SdlEvents::Handler>> handlers;
    std::uint64_t nextId = 0;
    std::deque<SDL_Event> queue;
    SdlEvents::Handler engine;
};
EventState& S() {
    static EventState s;
    return s;
}

void Deliver(const SDL_Event& e) {
    FrameActivity::Note();
    if (S().engine) Engine::Guard("platform event", [&] { S().engine(e); });
    auto handlers = S().handlers;
    for (auto& entry : handlers) Engine::Guard("platform event", [&] { entry.second(e); });
}
}  // namespace

std::uint64_t SdlEvents::AddHandler(Handler handler) {
    S().handlers.emplace_back(++S().nextId, std::move(handler));
    return S().nextId;
}

void SdlEvents::RemoveHandler(std::uint64_t id) {
    std::erase_if(S().handlers, [id](const auto& p) { return p.first == id; });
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
    auto queued = std::move(S().queue);
    S().queue.clear();
    for (const SDL_Event& e : queued) Deliver(e);
    if (!pollSdl || SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Deliver(e);
}

void SdlEvents::ClearQueue() { S().queue.clear(); }

void SdlEvents::SetEngineHandler(Handler handler) { S().engine = std::move(handler); }

}  // namespace Platform
