// The window front as a module: the program loads it, and SDL2 with it,
// only when it opens a window (see window/loader.h).
#include "window/loader.h"
#include "window/window.h"

extern "C" __attribute__((visibility("default"))) korvan::Backend* korvan2_open_window(
    const korvan::WindowSettings* settings) {
    korvan::setEdition(settings->language);
    return korvan::openWindow(*settings).release();
}
