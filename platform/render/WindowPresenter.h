// Shows the software renderer's frame in an X11 window without a round trip to the server per
// frame. SDL's window surface waits for the server after every update (a synchronous request),
// which costs more CPU than the whole put; this presenter puts the changed rectangles of a
// shared-memory image from a display connection of its own, asks to be told when the server has
// read them, and only waits for that answer (long since there) before it next writes the image.
//
// Better still, the frame itself can live in memory the server reads (`CreateSurface`): the
// server then takes the changed rectangles straight from it, converting the byte order on its
// side, and the frame is never copied here. The renderer waits for the server to have read the
// last frame (`BeforeDrawing`) before it draws the next one into that memory; the server says
// so by writing a number into the same memory, so that knowing it costs no system call.
//
// Anything it cannot do (another video driver, no shared memory, a remote server, a visual it
// does not know, a frame of another size than the window) it declines, and the caller presents
// through SDL.
#pragma once

#include <span>

struct SDL_Surface;
struct SDL_Window;
struct SDL_Rect;

namespace Platform::Render {

// `r` (within both) of the RGBA32 `from` into 32-bit pixels with red and blue the other way
// round (X servers' usual XRGB and ARGB), `toPitch` bytes a row. SDL's own blit for that pair
// moves three bytes at a time; whole words with the two swapped vectorise.
void CopySwappingRedBlue(const SDL_Surface* from, void* to, int toPitch, const SDL_Rect& r);

class WindowPresenter {
public:
    // Copies `rects` (all of it when empty) of the RGBA32 `frame` to the window. False when it
    // cannot, having shown nothing.
    static bool Present(SDL_Window* window, const SDL_Surface* frame, std::span<const SDL_Rect> rects);
    // An RGBA32 surface of w x h for the frames of `window` whose pixels the server reads
    // itself; null when it cannot make one (the caller then makes a surface of its own).
    static SDL_Surface* CreateSurface(SDL_Window* window, int w, int h);
    // Frees a surface CreateSurface made (after Shutdown too); false, doing nothing, for others.
    static bool FreeSurface(SDL_Surface* surface);
    // Returns once the server has read the last frame presented from `frame`, if CreateSurface
    // made it: nothing may draw into it before.
    static void BeforeDrawing(const SDL_Surface* frame);
    // Frames shown straight from such a surface so far, and of those, how many the renderer had
    // to wait for (a round trip) before drawing again.
    static int framesPresentedUncopied();
    static int framesWaitedFor();
    // Waits until the server has read the last frame it put (as the next present does first);
    // false when there is none or the server never said so. Another client reading the window
    // afterwards sees that frame.
    static bool WaitUntilShown();
    // Lets go of the window, its image and the connection (before the window goes).
    static void Shutdown();
    // Frames shown by it so far.
    static int framesPresented();
};

}  // namespace Platform::Render
