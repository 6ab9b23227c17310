#include "window/renderer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace korvan::window {

bool isSoftwareRasteriser(std::string_view glRenderer) {
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

namespace {

// The GL_RENDERER string of the OpenGL renderer `r`, or empty.
std::string glRendererOf(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || info.name == nullptr ||
        std::strncmp(info.name, "opengl", 6) != 0 || SDL_GL_GetCurrentContext() == nullptr)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return {};
    const unsigned char* name = getString(kGlRenderer);
    return name != nullptr ? reinterpret_cast<const char*>(name) : std::string();
}

// Whether the machine has a graphics card's driver for OpenGL to use: a
// render node of the kernel's DRM, or NVIDIA's own device. Without one,
// OpenGL would draw on the processor.
bool haveGraphicsDriver() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// The window's own pixels, sent to the display as they are.
void ownPixels() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

}  // namespace

void chooseFramebuffer(SDL_Window* window) {
    if (const char* asked = std::getenv("SDL_RENDER_DRIVER"); asked != nullptr && *asked != '\0') {
        if (std::strcmp(asked, "software") == 0)
            ownPixels();
        else
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, asked);
        return;
    }
    // Trying OpenGL where it can only be a software rasteriser would load
    // that, and its threads and memory stay after the renderer is gone.
    if (!haveGraphicsDriver()) return ownPixels();
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (r == nullptr) return ownPixels();
    const bool software = isSoftwareRasteriser(glRendererOf(r));
    // SDL makes a renderer of its own for the window's pixels.
    SDL_DestroyRenderer(r);
    if (software) ownPixels();
}

}  // namespace korvan::window
