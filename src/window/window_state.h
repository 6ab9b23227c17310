// The window as it was when the game last ended, kept for the next start in
// a small text file that a person can read and edit:
//
//   # korvan2's window as it was when the game last ended
//   size=1440x1080
//   aspect=4:3
//   fullscreen=no
//
// and, only where they differ from what goes without saying, "maximised=yes"
// for a window that was maximised, and "places=whole" when the player had
// the voice say every place whole (Ctrl-K); "places=brief", the places heard
// before said in brief, is read too.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "window/layout.h"

namespace korvan::window {

struct WindowState {
    Size size;  // the window's size out of full screen and not maximised, in the desktop's points
    Aspect aspect = Aspect::Monitor;
    bool fullScreen = false;
    bool maximised = false;
    bool briefPlaces = true;  // the voice says a place heard before in brief
    friend bool operator==(const WindowState&, const WindowState&) = default;
};

std::string formatState(const WindowState& state);

// The state of a file's text. A line that is not a comment, empty or
// "name=value" with a value that makes sense, or a missing name, damages the
// whole file: then the error (UTF-8, in Slovak) says which line.
struct ParsedState {
    std::optional<WindowState> state;
    std::string error;
};
ParsedState parseState(std::string_view text);

// $XDG_CONFIG_HOME/korvan2/window, or ~/.config/korvan2/window when
// XDG_CONFIG_HOME is unset, empty or not absolute; empty when there is no
// absolute home either.
std::filesystem::path stateFile(const char* xdgConfigHome, const char* home);

// The state kept in `file`; nothing when there is none yet. Only a regular
// file of a few kilobytes is read, without waiting at the open (a pipe in
// its place). A damaged file, or one that is not to be read, gives nothing
// and a note in `note` (UTF-8, in Slovak).
std::optional<WindowState> loadState(const std::filesystem::path& file, std::string& note);

// Keeps `state` in `file`, creating its directory (mode 0700) when needed;
// the file is replaced whole or not at all, through a temporary file that
// is made anew (never through a link) and renamed. False when it cannot be
// written; the first such failure is said on the error output.
bool saveState(const std::filesystem::path& file, const WindowState& state);

}  // namespace korvan::window
