// Whether there is a desktop to open the window on: the game shows a window
// only on an X11 or a Wayland display that the environment names, never on
// SDL's other video drivers (a bare console, off-screen), which have no
// event queue to block on.
#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "language/texts.h"

namespace korvan::window {

// The environment variable `name` is set and not empty.
inline bool environmentNames(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

inline bool namesX11Display() { return environmentNames("DISPLAY"); }
inline bool namesWaylandDisplay() { return environmentNames("WAYLAND_DISPLAY"); }
inline bool namesDesktopDisplay() { return namesX11Display() || namesWaylandDisplay(); }

// What the window says where there is no desktop display.
inline std::runtime_error noDisplay() {
    return std::runtime_error(
        std::string("Okno sa nedá otvoriť: nie je tu displej (DISPLAY ani WAYLAND_DISPLAY)."_m));
}

}  // namespace korvan::window
