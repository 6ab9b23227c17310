#include "window/sdl_handles.h"

#include <cstring>

#include "language/texts.h"
#include "window/display.h"

namespace korvan::window {

std::runtime_error sdlError(const std::string& what) {
    const std::string why = SDL_GetError();
    return std::runtime_error(
        why.empty() ? what + "." : what + fill(" (knižnica SDL: {why})."_m, {{"why", why}}));
}

SdlVideo::SdlVideo() {
    if (namesDesktopDisplay()) {
        // Without Wayland there is no need to ask for it.
        if (!namesWaylandDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) throw sdlError(std::string("Okno sa nedá otvoriť"_m));
        // SDL_VIDEODRIVER may still choose another driver than a desktop's.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver != nullptr &&
            (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0))
            return;
        SDL_Quit();
    }
    throw noDisplay();
}

}  // namespace korvan::window
