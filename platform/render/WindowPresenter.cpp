#include "platform/render/WindowPresenter.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <vector>

#if TESSERA_X11_PRESENT
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

namespace Platform::Render {

void CopySwappingRedBlue(const SDL_Surface* from, void* to, int toPitch, const SDL_Rect& r) {
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "RGBA32 texels read as little-endian words");
    // Locals, so that the stores (words, which may alias an int) leave the loop bounds alone.
    const int x0 = r.x, y0 = r.y, w = r.w, h = r.h;
    for (int y = y0; y < y0 + h; ++y) {
        const auto* __restrict in =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + size_t(y) * from->pitch) + x0;
        auto* __restrict out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to) + size_t(y) * toPitch) + x0;
        for (int x = 0; x < w; ++x) {
            const Uint32 p = in[x];
            out[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
}

namespace {
int g_presented = 0;
int g_uncopied = 0;
}  // namespace

int WindowPresenter::framesPresented() { return g_presented; }
int WindowPresenter::framesPresentedUncopied() { return g_uncopied; }

#if !TESSERA_X11_PRESENT

bool WindowPresenter::Present(SDL_Window*, const SDL_Surface*, std::span<const SDL_Rect>) { return false; }
SDL_Surface* WindowPresenter::CreateSurface(SDL_Window*, int, int) { return nullptr; }
bool WindowPresenter::FreeSurface(SDL_Surface*) { return false; }
void WindowPresenter::BeforeDrawing(const SDL_Surface*) {}
bool WindowPresenter::WaitUntilShown() { return false; }
void WindowPresenter::Shutdown() {}
int WindowPresenter::framesWaitedFor() { return 0; }

#else

namespace {

struct State {
    SDL_Window* window = nullptr;  // what the rest was made for
    bool declined = false;         // that window is presented through SDL
    Display* display = nullptr;    // a connection of our own: SDL reads every event of its own
    ::Window target = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    bool attached = false;
    int completion = 0;    // the event type of a finished put
    bool pending = false;  // a put the server may not have read yet
    bool failed = false;   // an X error on our connection
    bool sharedPixmaps = false;
    // The frame surface in shared memory, the server's pixmap of the same memory seen as RGBA
    // bytes, and the window as a picture.
    SDL_Surface* surface = nullptr;
    XShmSegmentInfo surfaceShm{};
    bool surfaceAttached = false;
    Pixmap surfacePixmap = 0;
    Picture surfacePicture = 0;
    Picture windowPicture = 0;
    // One pixel of the same segment, just after the frame, as a pixmap of its own: after the
    // window's rectangles the server fills it with the frame's number. It handles requests in
    // order, so once the number is there it has read the rectangles, and the renderer learns it
    // from memory, without reading the connection.
    Pixmap fence = 0;
    std::uint32_t* fencePixel = nullptr;
    std::uint32_t fenceNumber = 0;
    bool fencePending = false;  // a frame presented from the surface the server may not have read
    int fenceWaits = 0;
};

// The pixel's 24 bits the fill writes (the pixmap's depth).
constexpr std::uint32_t kFenceMask = 0xFFFFFF;

State& S() {
    static State s;
    return s;
}

int (*g_previousHandler)(Display*, XErrorEvent*) = nullptr;

// X errors have one handler for the whole process: those of our connection are noted (a window
// gone under a put), the others go to whoever handled them before.
int OnError(Display* d, XErrorEvent* e) {
    if (d == S().display) {
        S().failed = true;
        return 0;
    }
    return g_previousHandler ? g_previousHandler(d, e) : 0;
}

void FreeImage() {
    State& s = S();
    if (s.attached) {
        XShmDetach(s.display, &s.shm);
        XSync(s.display, True);
    }
    if (s.image) {
        s.image->data = nullptr;  // the segment's, not Xlib's to free
        XDestroyImage(s.image);
    }
    if (s.shm.shmaddr) shmdt(s.shm.shmaddr);
    s.image = nullptr;
    s.attached = false;
    s.shm = XShmSegmentInfo{};
    s.pending = false;
}

// The server's hold on the shared surface; the memory stays, the renderer may still draw in it.
void ReleaseSurfaceOnServer() {
    State& s = S();
    if (!s.display) return;
    if (s.fence) XFreePixmap(s.display, s.fence);
    if (s.surfacePicture) XRenderFreePicture(s.display, s.surfacePicture);
    if (s.windowPicture) XRenderFreePicture(s.display, s.windowPicture);
    if (s.surfacePixmap) XFreePixmap(s.display, s.surfacePixmap);
    if (s.surfaceAttached) {
        XShmDetach(s.display, &s.surfaceShm);
        // Every put before has been read then; their notices are dropped with the queue.
        XSync(s.display, True);
        s.pending = s.fencePending = false;
    }
    s.fencePixel = nullptr;
    s.fence = s.surfacePixmap = 0;
    s.surfacePicture = s.windowPicture = 0;
    s.surfaceAttached = false;
}

void Close() {
    State& s = S();
    if (!s.display) return;
    ReleaseSurfaceOnServer();
    FreeImage();
    if (s.gc) XFreeGC(s.display, s.gc);
    XCloseDisplay(s.display);
    s.display = nullptr;
    s.gc = nullptr;
    s.target = 0;
    s.failed = false;
}

void Decline() {
    Close();
    S().declined = true;
}

bool Open(SDL_Window* window) {
    State& s = S();
    Close();
    s.window = window;
    s.declined = false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    s.display = XOpenDisplay(DisplayString(info.info.x11.display));
    if (!s.display) return false;
    static const bool handled = [] {
        g_previousHandler = XSetErrorHandler(OnError);
        return true;
    }();
    (void)handled;
    int major = 0, minor = 0;
    Bool pixmaps = False;
    if (!XShmQueryVersion(s.display, &major, &minor, &pixmaps)) return false;
    s.sharedPixmaps = pixmaps && XShmPixmapFormat(s.display) == ZPixmap;
    s.target = info.info.x11.window;
    s.completion = XShmGetEventBase(s.display) + ShmCompletion;
    s.gc = XCreateGC(s.display, s.target, 0, nullptr);
    return s.gc != nullptr;
}

// A shared image of w x h in the window's visual, attached by the server.
bool MakeImage(int w, int h) {
    State& s = S();
    FreeImage();
    XWindowAttributes a{};
    if (!XGetWindowAttributes(s.display, s.target, &a) || !a.visual) return false;
    // The words CopySwappingRedBlue writes.
    if (a.visual->red_mask != 0xFF0000 || a.visual->green_mask != 0xFF00 || a.visual->blue_mask != 0xFF) return false;
    s.image = XShmCreateImage(s.display, a.visual, unsigned(a.depth), ZPixmap, nullptr, &s.shm, unsigned(w), unsigned(h));
    if (!s.image || s.image->bits_per_pixel != 32 || s.image->byte_order != LSBFirst) return false;
    s.shm.shmid = shmget(IPC_PRIVATE, size_t(s.image->bytes_per_line) * size_t(h), IPC_CREAT | 0600);
    if (s.shm.shmid < 0) return false;
    void* at = shmat(s.shm.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        shmctl(s.shm.shmid, IPC_RMID, nullptr);
        return false;
    }
    s.shm.shmaddr = s.image->data = static_cast<char*>(at);
    s.shm.readOnly = False;
    s.failed = false;
    s.attached = XShmAttach(s.display, &s.shm) != 0;
    // A server that cannot reach our memory (another machine) says so now.
    XSync(s.display, False);
    // The segment goes once both sides have let go of it.
    shmctl(s.shm.shmid, IPC_RMID, nullptr);
    return s.attached && !s.failed;
}

// Waits for the server to have read the last put (it has, a frame later, all but always); false
// if it does not say so within half a second or an error came.
bool AwaitLastPut() {
    State& s = S();
    const Uint64 start = SDL_GetTicks64();
    while (s.pending && !s.failed) {
        while (s.pending && XPending(s.display) > 0) {
            XEvent e;
            XNextEvent(s.display, &e);
            if (e.type == s.completion) s.pending = false;
        }
        if (!s.pending || s.failed) break;
        if (SDL_GetTicks64() - start > 500) return false;
        pollfd p{ConnectionNumber(s.display), POLLIN, 0};
        poll(&p, 1, 50);
    }
    return !s.failed;
}

// Whether the server has filled the fence with the last frame's number.
bool FenceReached() {
    const State& s = S();
    return (std::atomic_ref<std::uint32_t>(*s.fencePixel).load(std::memory_order_acquire) & kFenceMask) == s.fenceNumber;
}

// Waits for the server to have read the last frame presented from the shared surface: the
// fence says so, almost always at once; otherwise a round trip makes sure. False on an X error
// or a fence that stays behind.
bool AwaitFence() {
    State& s = S();
    if (!s.fencePending) return !s.failed;
    if (!FenceReached()) {
        ++s.fenceWaits;
        XSync(s.display, False);
        if (!FenceReached()) return false;
    }
    s.fencePending = false;
    return !s.failed;
}

// Both: a frame from the surface and a put of the copying path may be outstanding.
bool AwaitServer() { return AwaitFence() && AwaitLastPut(); }

}  // namespace

bool WindowPresenter::Present(SDL_Window* window, const SDL_Surface* frame, std::span<const SDL_Rect> rects) {
    State& s = S();
    if (!window || !frame || frame->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    if (s.window != window && !Open(window)) Decline();
    if (s.declined) return false;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    // A window being resized shows the frame scaled, which SDL's blit does.
    if (w != frame->w || h != frame->h) return false;
    if (!AwaitServer()) {
        Decline();
        return false;
    }
    const SDL_Rect all{0, 0, w, h};
    static std::vector<SDL_Rect> parts;
    parts.clear();
    for (const SDL_Rect& r : rects.empty() ? std::span<const SDL_Rect>(&all, 1) : rects) {
        SDL_Rect in{};
        if (SDL_IntersectRect(&r, &all, &in)) parts.push_back(in);
    }
    if (parts.empty()) return true;
    if (frame == s.surface && s.surfaceAttached) {
        for (const SDL_Rect& r : parts)
            XRenderComposite(s.display, PictOpSrc, s.surfacePicture, None, s.windowPicture, r.x, r.y, 0, 0, r.x, r.y,
                             unsigned(r.w), unsigned(r.h));
        s.fenceNumber = (s.fenceNumber + 1) & kFenceMask;
        XSetForeground(s.display, s.gc, s.fenceNumber);
        XFillRectangle(s.display, s.fence, s.gc, 0, 0, 1, 1);
        XFlush(s.display);
        s.fencePending = true;
        ++g_presented;
        ++g_uncopied;
        return true;
    }
    if (!s.image || s.image->width != w || s.image->height != h) {
        if (!MakeImage(w, h)) {
            Decline();
            return false;
        }
    }
    for (const SDL_Rect& r : parts) CopySwappingRedBlue(frame, s.image->data, s.image->bytes_per_line, r);
    // Only the last put asks to be told when it is done: the server takes them in order.
    for (size_t i = 0; i < parts.size(); ++i) {
        const SDL_Rect& r = parts[i];
        XShmPutImage(s.display, s.target, s.gc, s.image, r.x, r.y, r.x, r.y, unsigned(r.w), unsigned(r.h),
                     i + 1 == parts.size() ? True : False);
    }
    XFlush(s.display);
    s.pending = true;
    ++g_presented;
    return true;
}

namespace {

// The server's side of the shared surface: the segment attached, a pixmap of it whose picture
// reads its bytes as RGBA, the window's picture and the fence. False, with nothing left over,
// when the server cannot.
bool ShareSurfaceWithServer(int w, int h) {
    State& s = S();
    if (!s.sharedPixmaps) return false;
    int event = 0, error = 0;
    if (!XRenderQueryExtension(s.display, &event, &error)) return false;
    XWindowAttributes a{};
    if (!XGetWindowAttributes(s.display, s.target, &a) || !a.visual || a.depth != 24) return false;
    // Pixmaps of depth 24 must be whole words a pixel, rows without padding: the surface's layout.
    int count = 0;
    bool words = false;
    if (XPixmapFormatValues* f = XListPixmapFormats(s.display, &count)) {
        for (int i = 0; i < count; ++i)
            if (f[i].depth == 24) words = f[i].bits_per_pixel == 32 && f[i].scanline_pad == 32;
        XFree(f);
    }
    if (!words) return false;
    XRenderPictFormat want{};
    want.type = PictTypeDirect;
    want.depth = 24;
    want.direct.red = 0;
    want.direct.redMask = 0xFF;
    want.direct.green = 8;
    want.direct.greenMask = 0xFF;
    want.direct.blue = 16;
    want.direct.blueMask = 0xFF;
    want.direct.alphaMask = 0;
    const unsigned long mask = PictFormatType | PictFormatDepth | PictFormatRed | PictFormatRedMask | PictFormatGreen |
                               PictFormatGreenMask | PictFormatBlue | PictFormatBlueMask | PictFormatAlphaMask;
    XRenderPictFormat* bytes = XRenderFindFormat(s.display, mask, &want, 0);
    XRenderPictFormat* window = XRenderFindVisualFormat(s.display, a.visual);
    if (!bytes || !window) return false;
    s.failed = false;
    s.surfaceAttached = XShmAttach(s.display, &s.surfaceShm) != 0;
    if (s.surfaceAttached) {
        s.surfacePixmap = XShmCreatePixmap(s.display, s.target, s.surfaceShm.shmaddr, &s.surfaceShm, unsigned(w),
                                           unsigned(h), 24);
        s.surfacePicture = XRenderCreatePicture(s.display, s.surfacePixmap, bytes, 0, nullptr);
        s.windowPicture = XRenderCreatePicture(s.display, s.target, window, 0, nullptr);
        char* fence = s.surfaceShm.shmaddr + size_t(w) * size_t(h) * 4;
        s.fence = XShmCreatePixmap(s.display, s.target, fence, &s.surfaceShm, 1, 1, 24);
        s.fencePixel = reinterpret_cast<std::uint32_t*>(fence);
        *s.fencePixel = 0;
        s.fenceNumber = 0;
        XSetForeground(s.display, s.gc, 1);
        XFillRectangle(s.display, s.fence, s.gc, 0, 0, 1, 1);
    }
    // A server that cannot reach our memory, or refuses any of it, says so now; one that does
    // not write its pixmaps into it (the fence would never show) is no use either.
    XSync(s.display, False);
    if (!s.surfaceAttached || s.failed || !s.fencePixel || (*s.fencePixel & kFenceMask) != 1) {
        ReleaseSurfaceOnServer();
        s.failed = false;
        return false;
    }
    s.fenceNumber = 1;
    return true;
}

}  // namespace

SDL_Surface* WindowPresenter::CreateSurface(SDL_Window* window, int w, int h) {
    State& s = S();
    if (!window || w <= 0 || h <= 0 || s.surface) return nullptr;
    if (s.window != window && !Open(window)) Decline();
    if (s.declined) return nullptr;
    // The frame, then the fence's pixel.
    const size_t bytes = size_t(w) * size_t(h) * 4 + sizeof(std::uint32_t);
    s.surfaceShm = XShmSegmentInfo{};
    s.surfaceShm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (s.surfaceShm.shmid < 0) return nullptr;
    void* at = shmat(s.surfaceShm.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        shmctl(s.surfaceShm.shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    s.surfaceShm.shmaddr = static_cast<char*>(at);
    s.surfaceShm.readOnly = False;
    const bool shared = ShareSurfaceWithServer(w, h);
    // The segment goes once both sides have let go of it.
    shmctl(s.surfaceShm.shmid, IPC_RMID, nullptr);
    SDL_Surface* surface = shared ? SDL_CreateRGBSurfaceWithFormatFrom(at, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32) : nullptr;
    if (!surface) {
        ReleaseSurfaceOnServer();
        shmdt(at);
        s.surfaceShm = XShmSegmentInfo{};
        return nullptr;
    }
    s.surface = surface;
    return surface;
}

bool WindowPresenter::FreeSurface(SDL_Surface* surface) {
    State& s = S();
    if (!surface || surface != s.surface) return false;
    ReleaseSurfaceOnServer();
    SDL_FreeSurface(surface);
    shmdt(s.surfaceShm.shmaddr);
    s.surfaceShm = XShmSegmentInfo{};
    s.surface = nullptr;
    return true;
}


void WindowPresenter::BeforeDrawing(const SDL_Surface* frame) {
    State& s = S();
    if (!frame || frame != s.surface || !s.fencePending || !s.display) return;
    if (!AwaitFence()) Decline();
}

bool WindowPresenter::WaitUntilShown() {
    State& s = S();
    if (!s.display || s.declined) return false;
    return AwaitServer();
}

int WindowPresenter::framesWaitedFor() { return S().fenceWaits; }

void WindowPresenter::Shutdown() {
    Close();
    S().window = nullptr;
    S().declined = false;
}

#endif

}  // namespace Platform::Render
