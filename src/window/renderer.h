// The renderer the window draws with.
#pragma once

#include <SDL.h>

#include <string_view>

namespace korvan::window {

// True for the name of an OpenGL renderer that draws on the processor
// (Mesa's llvmpipe, softpipe and swrast, and the like).
bool isSoftwareRasteriser(std::string_view glRenderer);

// The graphics card's renderer; SDL's own software renderer where the
// card's would be a software rasteriser after all, which costs many
// threads and much memory and draws no faster; null if neither can be made.
SDL_Renderer* createRenderer(SDL_Window* window);

}  // namespace korvan::window
