// The game in a desktop window: the 80x25 text screen as the VGA adapter
// showed it, the PC's keys and the speaker's tones, through SDL2.
#pragma once

#include <memory>
#include <optional>

#include "console/backend.h"

namespace korvan {

struct WindowSettings {
    std::optional<int> scale;  // the window's first pixel scale; else the largest that fits
    bool mute = false;         // the speaker stays silent
    bool speak = false;        // the screens are spoken (F12 turns it off and on)
};

// Opens the window; throws std::runtime_error when there is no display to
// open it on. Closing the window ends the program at once, as a hang-up
// ends it in the terminal: by SIGHUP.
std::unique_ptr<Backend> openWindow(const WindowSettings& settings);

}  // namespace korvan
