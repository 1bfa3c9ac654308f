// Multicast callbacks of the runtime's hot paths (group and context events). Raising an event
// allocates nothing: handlers are called in subscription order; a handler added while the event is
// being raised is first called on the next raise, and one removed meanwhile is not called again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform::Ecs {

template <typename... Args>
class EcsEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    EcsEvent() = default;
    EcsEvent(const EcsEvent&) = delete;
    EcsEvent& operator=(const EcsEvent&) = delete;

    // The token removes the handler again; tokens are never 0.
    Token Add(Handler handler) {
        Token token = ++nextToken_;
        slots_.push_back(std::make_unique<Slot>(Slot{token, std::move(handler)}));
        ++live_;
        return token;
    }

    // False when no handler has that token.
    bool Remove(Token token) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i]->token != token) continue;
            --live_;
            if (raising_ > 0) {
                // The handler may be the one running: keep its object until the raise is over.
                slots_[i]->token = 0;
                dirty_ = true;
            } else {
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }

    void Invoke(Args... args) {
        if (live_ == 0) return;
        Raising guard{*this};
        const std::size_t n = slots_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Slot* slot = slots_[i].get();  // stable even when a handler adds handlers
            if (slot->token != 0) slot->handler(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    int Count() const { return live_; }
    bool Empty() const { return live_ == 0; }
    void Clear() {
        if (raising_ > 0) {
            for (auto& s : slots_) s->token = 0;
            dirty_ = true;
        } else {
            slots_.clear();
        }
        live_ = 0;
    }

private:
    struct Slot {
        Token token;
        Handler handler;
    };
    struct Raising {
        EcsEvent& e;
        explicit Raising(EcsEvent& event) : e(event) { ++e.raising_; }
        ~Raising() {
            if (--e.raising_ == 0 && e.dirty_) {
                std::erase_if(e.slots_, [](const std::unique_ptr<Slot>& s) { return s->token == 0; });
                e.dirty_ = false;
            }
        }
    };

    std::vector<std::unique_ptr<Slot>> slots_;
    Token nextToken_ = 0;
    int live_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace Platform::Ecs
