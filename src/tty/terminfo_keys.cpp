/*
 * Loads the terminal's description just long enough for addTerminalKeys() to read it, then frees
 * it again.
 */
#include "tty/terminfo_keys.h"

#include <curses.h>
#include <term.h>

#include "tty/input.h"

namespace korvan::plain {

void addTerminfoKeys(keymap::KeyDecoder& decoder, int fd) {
    int error = 0;
    if (setupterm(nullptr, fd, &error) != OK) return;
    terminput::addTerminalKeys(decoder);
    del_curterm(cur_term);
    cur_term = nullptr;
}

}  // namespace korvan::plain
