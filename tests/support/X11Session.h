// Tests against a real X server: the display named by DISPLAY (null when there is none, and the
// test skips), and SDL's video driver set to x11 for as long as the session lives.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace TestSupport {

class X11Session {
public:
    X11Session() {
        const char* d = std::getenv("DISPLAY");
        if (!d || !*d) return;
        display_ = d;
        if (const char* v = std::getenv("SDL_VIDEODRIVER")) driver_ = v;
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    ~X11Session() {
        if (!display_) return;
        if (driver_) setenv("SDL_VIDEODRIVER", driver_->c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    const char* display() const { return display_ ? display_->c_str() : nullptr; }

private:
    std::optional<std::string> display_, driver_;
};

}  // namespace TestSupport
