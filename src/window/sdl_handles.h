// Owners of what the window takes from SDL: each is given back when its
// owner goes, however the window's constructor or the game is left.
#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace korvan::window {

struct SdlRelease {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlRelease>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlRelease>;

// The error `what` (a Slovak sentence without its full stop) with SDL's own
// reason, which is English, as SDL's words.
std::runtime_error sdlError(const std::string& what);

// SDL and its video on the desktop's display, from SDL_Init until the owner
// goes (SDL_Quit). Throws std::runtime_error where there is no desktop
// display (display.h) or SDL cannot start its video there.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace korvan::window
