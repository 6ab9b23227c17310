#include "window/desktop_x11.h"

#ifdef KORVAN2_WINDOW_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "console/wait_ms.h"
#endif

namespace korvan::window {

#ifdef KORVAN2_WINDOW_X11

namespace {

bool x11Of(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of the structure, so it must be set before the
    // call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

// The 32-bit values of `w`'s property `atom` of `type` (at most `most` of
// them); none where it is not set, or is set otherwise.
std::vector<unsigned long> values(Display* display, Window w, Atom atom, Atom type, long most) {
    Atom got = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> v;
    if (XGetWindowProperty(display, w, atom, 0, most, False, type, &got, &format, &count, &after,
                           &data) == Success &&
        got == type && format == 32) {
        // Xlib hands a format of 32 over as longs.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        v.assign(longs, longs + count);
    }
    if (data != nullptr) XFree(data);
    return v;
}

// The window named by `w`'s property `atom`, or 0.
Window windowProperty(Display* display, Window w, Atom atom) {
    const std::vector<unsigned long> v = values(display, w, atom, XA_WINDOW, 1);
    return v.size() == 1 ? static_cast<Window>(v[0]) : 0;
}

// Whether a window manager runs: it names its own window on the root, and
// that window names itself (one that has gone leaves the root's property
// behind).
bool windowManagerRuns(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window wm = windowProperty(display, DefaultRootWindow(display), check);
    return wm != 0 && windowProperty(display, wm, check) == wm;
}

// Whether the window manager lists `atom` in the root's _NET_SUPPORTED.
bool supported(Display* display, Atom atom) {
    const std::vector<unsigned long> atoms =
        values(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTED", False),
               XA_ATOM, 4096);
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

// The window's _NET_FRAME_EXTENTS, once the window manager has set it.
std::optional<Frame> frameExtents(Display* display, Window w, Atom extents) {
    const std::vector<unsigned long> v = values(display, w, extents, XA_CARDINAL, 4);
    if (v.size() != 4) return std::nullopt;
    return Frame{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                 static_cast<int>(v[3])};
}

XErrorHandler previousHandler = nullptr;

// SDL wakes its own wait for events with a message to the window sent over a
// second connection, which the server may take only after the first has
// destroyed the window; SDL closes that connection last, and its error comes
// then. A window manager that has gone leaves its window's id behind.
int onError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void x11SurviveGoneWindows() {
    static bool installed = false;
    if (std::exchange(installed, true)) return;
    previousHandler = XSetErrorHandler(&onError);
}

std::optional<bool> x11WindowManager(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11Of(window, display, xwindow)) return std::nullopt;
    return windowManagerRuns(display);
}

std::optional<Frame> x11FrameExtents(SDL_Window* window, std::chrono::milliseconds patience) {
    Display* sdlDisplay = nullptr;
    Window xwindow = 0;
    if (!x11Of(window, sdlDisplay, xwindow)) return std::nullopt;
    // The answer comes as an event, on a connection of our own, so that
    // SDL's queue never sees it.
    const std::unique_ptr<Display, int (*)(Display*)> own(XOpenDisplay(DisplayString(sdlDisplay)),
                                                          &XCloseDisplay);
    Display* display = own.get();
    if (display == nullptr || !windowManagerRuns(display)) return std::nullopt;
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    if (!supported(display, request)) return std::nullopt;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XSelectInput(display, xwindow, PropertyChangeMask);
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = xwindow;
    ask.xclient.message_type = request;
    ask.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &ask);
    XFlush(display);
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (auto frame = frameExtents(display, xwindow, extents)) return frame;
        // Any event may have been the property's change: it is read again.
        bool changed = false;
        while (XPending(display) > 0) {
            XEvent e;
            XNextEvent(display, &e);
            changed = true;
        }
        if (changed) continue;
        const int left = ceilMs(until - std::chrono::steady_clock::now());
        if (left == 0) return std::nullopt;
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        ::poll(&p, 1, left);
    }
}

bool x11SetIcons(SDL_Window* window, const std::vector<IconImage>& icons) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (icons.empty() || !x11Of(window, display, xwindow)) return false;
    // Width, height and the pixels of each size, one long each.
    std::vector<unsigned long> data;
    for (const IconImage& icon : icons) {
        data.push_back(static_cast<unsigned long>(icon.width));
        data.push_back(static_cast<unsigned long>(icon.height));
        // A 16x16 icon adds 2 + 256 = 258 entries in all.
        data.insert(data.end(), icon.argb, icon.argb + icon.width * icon.height);
    }
    // With format 32 Xlib expects an array of longs, and the length counts entries, not bytes.
    XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    // Xlib buffers requests; the flush sends this one now.
    XFlush(display);
    return true;
}

#else

void x11SurviveGoneWindows() {}
std::optional<bool> x11WindowManager(SDL_Window*) { return std::nullopt; }
std::optional<Frame> x11FrameExtents(SDL_Window*, std::chrono::milliseconds) {
    return std::nullopt;
}
bool x11SetIcons(SDL_Window*, const std::vector<IconImage>&) { return false; }

#endif

}  // namespace korvan::window
