/* Small X helper for bench/desktop.sh.
 *   desktop_probe launch CMD [ARGS...]  starts CMD, waits until it maps a top-level window and
 *                                       then until the window shows a picture (not all black), and
 *                                       prints "PID MAPPED DRAWN" (seconds from exec); CMD keeps running
 *   desktop_probe grab FILE.ppm         writes the root window's pixels as a binary PPM
 *   desktop_probe window PID            prints the id of a mapped window of PID (0 when none)
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

static long window_pid(Display* d, Window w) {
    Atom prop = XInternAtom(d, "_NET_WM_PID", True), type;
    int format;
    unsigned long n, after;
    unsigned char* data = NULL;
    long pid = -1;
    if (prop == None) return -1;
    if (XGetWindowProperty(d, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        data && n == 1)
        pid = (long)*(unsigned long*)data;
    if (data) XFree(data);
    return pid;
}

/* The mapped top-level window of `pid`, searching the root's children and theirs. */
static Window find_window(Display* d, Window parent, long pid, int depth) {
    Window root, up, *kids = NULL, found = 0;
    unsigned int n = 0;
    if (!XQueryTree(d, parent, &root, &up, &kids, &n)) return 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, kids[i], &a) && a.map_state == IsViewable && window_pid(d, kids[i]) == pid)
            found = kids[i];
        else if (depth > 0)
            found = find_window(d, kids[i], pid, depth - 1);
    }
    if (kids) XFree(kids);
    return found;
}

/* Seconds from `start` until a grid of points in the window is not all black (-1 after 10 s). */
static double first_picture(Display* d, Window w, double start) {
    XWindowAttributes a;
    while (now() - start < 10) {
        if (XGetWindowAttributes(d, w, &a) && a.width > 0 && a.height > 0) {
            XImage* img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
            if (img) {
                int lit = 0;
                for (int gy = 1; gy < 8 && !lit; ++gy)
                    for (int gx = 1; gx < 8 && !lit; ++gx) lit = XGetPixel(img, a.width * gx / 8, a.height * gy / 8) != 0;
                XDestroyImage(img);
                if (lit) return now() - start;
            }
        }
        usleep(2000);
    }
    return -1;
}

static int launch(char** argv) {
    Display* d = XOpenDisplay(NULL);
    if (!d) return fprintf(stderr, "desktop_probe: no display\n"), 1;
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);
    const double start = now();
    pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(d));
        dup2(2, 1); /* its output is not the "PID SECONDS" line */
        execvp(argv[0], argv);
        _exit(127);
    }
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != MapNotify) continue;
            /* Without a window manager the program's window is a child of the root. */
            if (window_pid(d, e.xmap.window) == pid || find_window(d, e.xmap.window, pid, 2)) {
                const double mapped = now() - start;
                printf("%d %.3f %.3f\n", (int)pid, mapped, first_picture(d, e.xmap.window, start));
                return 0;
            }
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) return fprintf(stderr, "desktop_probe: %s exited\n", argv[0]), 1;
        if (now() - start > 30) return fprintf(stderr, "desktop_probe: no window after 30 s\n"), 1;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(d), &fds);
        struct timeval tv = {0, 2000};
        select(ConnectionNumber(d) + 1, &fds, NULL, NULL, &tv);
    }
}

static int grab(const char* file) {
    Display* d = XOpenDisplay(NULL);
    if (!d) return fprintf(stderr, "desktop_probe: no display\n"), 1;
    Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    XImage* img = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return fprintf(stderr, "desktop_probe: cannot read the screen\n"), 1;
    FILE* f = fopen(file, "wb");
    if (!f) return perror(file), 1;
    fprintf(f, "P6\n%d %d\n255\n", a.width, a.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            unsigned long p = XGetPixel(img, x, y);
            unsigned char rgb[3] = {(unsigned char)((p & img->red_mask) >> 16), (unsigned char)((p & img->green_mask) >> 8),
                                    (unsigned char)(p & img->blue_mask)};
            fwrite(rgb, 1, 3, f);
        }
    fclose(f);
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 3 && strcmp(argv[1], "launch") == 0) return launch(argv + 2);
    if (argc == 3 && strcmp(argv[1], "grab") == 0) return grab(argv[2]);
    if (argc == 3 && strcmp(argv[1], "window") == 0) {
        Display* d = XOpenDisplay(NULL);
        if (!d) return 1;
        printf("%lu\n", (unsigned long)find_window(d, DefaultRootWindow(d), atol(argv[2]), 2));
        return 0;
    }
    fprintf(stderr, "usage: desktop_probe launch CMD [ARGS...] | grab FILE.ppm | window PID\n");
    return 2;
}
