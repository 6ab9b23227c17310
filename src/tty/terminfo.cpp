/*
 * Copies capabilities of the terminal description current in ncurses into strings, with the
 * padding cut out. The check for cursor placement loads a description of its own for a moment and
 * puts the earlier one back.
 */
#define NCURSES_NOMACROS
#include "tty/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstring>

namespace korvan::tty {

namespace {

const char* lookUp(const char* name) {
    const char* s = tigetstr(name);
    // Null means that the terminal lacks the capability, -1 that `name` is no string capability at
    // all; both count as lacking.
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return nullptr;
    return s;
}

std::string withoutPadding(const char* s) {
    std::string out;
    for (const char* p = s; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

}  // namespace

std::string terminfoString(const char* name) {
    const char* s = lookUp(name);
    return s != nullptr ? withoutPadding(s) : std::string();
}

std::string terminfoString(const char* name, int parameter) {
    const char* s = lookUp(name);
    if (s == nullptr) return {};
    const char* filled = tiparm(s, parameter);
    return filled != nullptr ? withoutPadding(filled) : std::string();
}

bool terminalPlacesCursor() {
    // A description of its own, read and dropped again, beside the one of
    // a terminal that may be open.
    TERMINAL* const open = cur_term;
    int status = 0;
    // With a status pointer given, setupterm returns an error instead of ending the program.
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
        set_curterm(open);
        return true;
    }
    const char* cup = lookUp("cup");
    const bool places = cup != nullptr && *cup != '\0' && tigetflag("hc") <= 0;
    // set_curterm returns the description it replaces, so the temporary one is freed only once
    // `open` is current again.
    del_curterm(set_curterm(open));
    return places;
}

}  // namespace korvan::tty
