// The terminal's own description (terminfo), as the front reads it.
#pragma once

#include <string>

namespace korvan::terminfo {

// A capability string of the current terminal without its padding
// ("$<5>"); empty when the terminal lacks it. Needs a current ncurses
// screen.
std::string capability(const char* name);

}  // namespace korvan::terminfo
