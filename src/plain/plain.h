// The plain-text front: the game's words as lines of text on standard
// output, its keys from standard input. For screen readers, pipes and
// scripts.
#pragma once

#include <memory>
#include <optional>

#include "console/backend.h"

namespace korvan {

struct PlainSetup {
    int in = 0;   // the keys: a terminal, a pipe or a file
    int out = 1;  // the lines of text
    int err = 2;  // complaints about the script
    // Delays take no time: the clock is virtual.
    bool noDelay = false;
    // A key that the game ignores is answered with a short line; unset,
    // when the keys come from a terminal (a player), not from a script.
    std::optional<bool> answerIgnored;
};

// When the input ends, the plain front writes its last line, gives back the
// terminal it read from and ends the program with code 0 (it throws
// ProgramExit{0} from the wait). A terminal on `in` is read key by key and
// given back as it was when the front is destroyed or a signal ends the
// program.
std::unique_ptr<Backend> openPlain(const PlainSetup& setup);

}  // namespace korvan
