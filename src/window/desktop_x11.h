// What the window asks of an X11 desktop beyond what SDL offers: whether a
// window manager runs (full screen is its to give), the frame it will put
// around the window, the icon at every size that the game has, for the
// window manager to pick from, and a game that outlives the errors of
// windows that have gone.
#pragma once

#include <SDL.h>

#include <chrono>
#include <optional>
#include <vector>

#include "window/icon.h"
#include "window/layout.h"

namespace korvan::window {

// Whether a window manager runs on the window's display (it names itself in
// _NET_SUPPORTING_WM_CHECK); nothing when the window is not on X11 or the
// build has no X11.
std::optional<bool> x11WindowManager(SDL_Window* window);

// The frame that the window manager will put around `window`, which it has
// not shown yet: asked of it (_NET_REQUEST_FRAME_EXTENTS) and waited for up
// to `patience`. Nothing where no window manager runs or answers, or the
// window is not on X11.
std::optional<Frame> x11FrameExtents(SDL_Window* window, std::chrono::milliseconds patience);

// From now on an X error about a window that no longer exists is dropped
// instead of ending the game, as Xlib's own handler would; every other error
// still goes to the handler that was there before. To be called before SDL
// opens the display: SDL puts back the handler it found when it closes it,
// and the errors of a window going away arrive just then. Does nothing
// without X11; calling it again changes nothing.
void x11SurviveGoneWindows();

// Sets the window's _NET_WM_ICON to all of `icons`; false when the window is
// not on X11 or the build has no X11.
bool x11SetIcons(SDL_Window* window, const std::vector<IconImage>& icons);

}  // namespace korvan::window
