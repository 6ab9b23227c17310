// How a run of the game ends, whichever front shows it.
#pragma once

#include <functional>
#include <string>

namespace korvan {

struct RunEnd {
    int code = 0;       // the game's exit code
    std::string error;  // why the game could not go on (UTF-8), or empty
};

// Runs `play`, which sets up the front and the game and plays it, and turns
// the ways out of it into a RunEnd: the game's own exit with its code, or an
// error with its message. Whatever `play` set up is gone by the time this
// returns, so that a front has given its screen back before any message.
RunEnd runToTheEnd(const std::function<void()>& play);

}  // namespace korvan
