// The program's one SDL window (absent in tests; with the dummy driver when headless).
#pragma once

#include <string>

struct SDL_Window;

namespace Platform {

class Window {
public:
    static SDL_Window* sdl();  // null when no window is open
    static bool IsOpen();
    static int width();
    static int height();
    static const std::string& title();

    // Engine start-up and shutdown.
    static bool Open(const std::string& title, int width, int height, bool resizable);
    static void Close();
};

}  // namespace Platform
