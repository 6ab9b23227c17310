// What the window asks of an X11 desktop beyond what SDL offers: whether a
// window manager runs (full screen is its to give), and the icon at every
// size that the game has, for the window manager to pick from.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "window/icon.h"

namespace korvan::window {

// Whether a window manager runs on the window's display (it names itself in
// _NET_SUPPORTING_WM_CHECK); nothing when the window is not on X11 or the
// build has no X11.
std::optional<bool> x11WindowManager(SDL_Window* window);

// Sets the window's _NET_WM_ICON to all of `icons`; false when the window is
// not on X11 or the build has no X11.
bool x11SetIcons(SDL_Window* window, const std::vector<IconImage>& icons);

}  // namespace korvan::window
