/*
 * Talks to the X server behind an SDL window, to detect a window manager and to set the window's
 * icons. Both go through x11Of() first and answer nullopt or false when SDL is not running on X11.
 * The stubs for a build without X11 give the same answers, so callers need no case of their own.
 */
#include "window/desktop_x11.h"

#ifdef KORVAN2_WINDOW_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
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

// The window named by `w`'s property `atom`, or 0.
Window windowProperty(Display* display, Window w, Atom atom) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, w, atom, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data != nullptr) XFree(data);
    return named;
}

}  // namespace

std::optional<bool> x11WindowManager(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11Of(window, display, xwindow)) return std::nullopt;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window wm = windowProperty(display, DefaultRootWindow(display), check);
    // A window manager that has gone leaves the root's property behind;
    // its own window names itself only while it lives.
    return wm != 0 && windowProperty(display, wm, check) == wm;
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

std::optional<bool> x11WindowManager(SDL_Window*) { return std::nullopt; }
bool x11SetIcons(SDL_Window*, const std::vector<IconImage>&) { return false; }

#endif

}  // namespace korvan::window
