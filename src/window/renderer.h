// How the window's pixels reach the screen.
#pragma once

#include <SDL.h>

#include <string_view>

namespace korvan::window {

// True for the name of an OpenGL renderer that draws on the processor
// (Mesa's llvmpipe, softpipe and swrast, and the like).
bool isSoftwareRasteriser(std::string_view glRenderer);

// Chooses, before the window's pixels (SDL_GetWindowSurface) are first
// asked for, how SDL shows them: through the graphics card's renderer, as a
// texture, or, where there is no card's driver or its renderer would be a
// software rasteriser after all (which costs many threads and much memory
// and draws no faster), as the window's own pixels sent to the display.
// SDL_RENDER_DRIVER chooses by hand ("software": the window's own pixels).
void chooseFramebuffer(SDL_Window* window);

}  // namespace korvan::window
