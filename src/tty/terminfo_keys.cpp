// Key sequences from the terminal description that $TERM names, for a
// terminal read without an ncurses screen.
#include "tty/input.h"

#include <curses.h>
#include <term.h>

namespace korvan::tty {

void addTerminfoKeys(KeyDecoder& decoder, int fd) {
    int error = 0;
    if (setupterm(nullptr, fd, &error) != OK) return;
    addTerminalKeys(decoder);
    del_curterm(cur_term);
    cur_term = nullptr;
}

}  // namespace korvan::tty
