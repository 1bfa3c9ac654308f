/*
 * Owns the single SDL window through one static pointer; a non-null pointer is the only record
 * that it is open. Open starts the SDL video and event subsystems before creating the window, and
 * both Close and a failed creation give them back.
 */
#include "platform/engine/Window.h"

#include <SDL.h>

#include "platform/engine/Log.h"

namespace Platform {

namespace {
struct WindowState {
    SDL_Window* window = nullptr;
    std::string title;
};
WindowState& S() {
    static WindowState s;
    return s;
}
}  // namespace

SDL_Window* Window::sdl() { return S().window; }
bool Window::IsOpen() { return S().window != nullptr; }

int Window::width() {
    // Stays 0 when no window is open. SDL gives the size in screen coordinates, which can be fewer
    // than the pixels on a high-DPI display.
    int w = 0, h = 0;
    if (S().window) SDL_GetWindowSize(S().window, &w, &h);
    return w;
}

int Window::height() {
    int w = 0, h = 0;
    if (S().window) SDL_GetWindowSize(S().window, &w, &h);
    return h;
}

const std::string& Window::title() { return S().title; }

bool Window::Open(const std::string& title, int width, int height, bool resizable) {
    // An open window stays as it is: the arguments of a second call are ignored.
    if (S().window) return true;
    // Quitting goes through the engine's own SIGINT / SIGTERM handling.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL counts subsystem starts, so each success needs one matching quit.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    S().window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!S().window) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    S().title = title;
    return true;
}

void Window::Close() {
    if (S().window) {
        SDL_DestroyWindow(S().window);
        S().window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

}  // namespace Platform
