// The terminal's own description (terminfo), as the front reads it.
#pragma once

#include <string>

namespace korvan::tty {

// A capability string of the current terminal without its padding
// ("$<5>"); empty when the terminal lacks it. Needs a current ncurses
// screen.
std::string terminfoString(const char* name);
// The same with its one parameter filled in.
std::string terminfoString(const char* name, int parameter);

// Whether the terminal that TERM names can place the cursor, as the game's
// screen needs: a dumb or hard-copy terminal cannot. An unknown TERM
// counts as able here: opening it says what is wrong. Needs no screen.
bool terminalPlacesCursor();

}  // namespace korvan::tty
