// The front of a real terminal (ncursesw).
#pragma once

#include <memory>

#include "console/backend.h"

namespace korvan {

// Takes over the terminal on standard input and output. The terminal is
// given back as it was when the front is destroyed, when the program ends
// and when a signal ends it. Throws std::runtime_error when there is no
// usable terminal.
std::unique_ptr<Backend> openTerminal();

}  // namespace korvan
