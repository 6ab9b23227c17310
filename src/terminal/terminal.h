// The front of a real terminal (ncursesw).
#pragma once

#include <memory>

#include "console/backend.h"

namespace korvan {

// Takes over the terminal on standard input and output. The terminal is
// given back as it was when the front is destroyed, when the program ends
// and when a signal ends it. Throws std::runtime_error when there is no
// usable terminal. With `vgaColours` the screen shows in the VGA adapter's
// own colours, sent as 24-bit colour; else in the terminal's sixteen.
std::unique_ptr<Backend> openTerminal(bool vgaColours);

// Whether the terminal says that it shows 24-bit colour: the value of
// COLORTERM (nullptr when unset) is "truecolor" or "24bit".
bool saysTrueColour(const char* colorterm);

}  // namespace korvan
