// The game in a desktop window: the 80x25 text screen as the VGA adapter
// showed it, the PC's keys and the speaker's tones, through SDL2.
#pragma once

#include <memory>
#include <optional>

#include "console/backend.h"
#include "language/language.h"
#include "window/layout.h"

namespace korvan {

struct WindowSettings {
    std::optional<int> scale;  // the window's first pixel scale; else as it was, or as fits
    bool mute = false;         // the speaker stays silent
    std::optional<window::Aspect> aspect;  // else as it was, or the monitor's 4:3
    bool integer = false;                  // the picture at whole scales only
    bool speak = false;                    // the screens are spoken (F12 turns it off and on)
    // The language of the run: the module keeps its own copy of the game's
    // code, which takes it from here.
    Language language = Language::Slovak;
};

// Opens the window; throws std::runtime_error when there is no display to
// open it on. Closing the window while the game waits for a command on the
// turn screen asks the game's quit question (the key x); a second close, or
// a close at any other moment, ends the program at once, as a hang-up ends
// it in the terminal: by SIGHUP. The window's size, aspect and full screen
// are remembered for the next start in $XDG_CONFIG_HOME/korvan2/window.
std::unique_ptr<Backend> openWindow(const WindowSettings& settings);

}  // namespace korvan
