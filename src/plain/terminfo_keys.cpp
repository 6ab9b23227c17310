/*
 * Looks up in terminfo what the terminal on fd sends for its cursor, editing and function keys,
 * and adds each sequence to the decoder under its curses key code. setupterm() has to come first,
 * because tigetstr() reads the entry it loads.
 */
#include "plain/terminfo_keys.h"

#include <curses.h>
#include <term.h>

#include <cstring>
#include <string>
#include <utility>

namespace korvan::plain {

namespace {

// A capability string without its padding ("$<5>").
std::string capability(const char* name) {
    const char* s = tigetstr(name);
    // tigetstr() gives null for an absent capability and -1 for a name that is no string
    // capability; both become empty and are skipped by the caller.
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    std::string out;
    for (const char* p = s; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            if (const char* end = std::strchr(p, '>')) {
                // The loop's ++p then steps past the ">".
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

const std::pair<const char*, int> kKeys[] = {
    {"kcuu1", KEY_UP},   {"kcud1", KEY_DOWN}, {"kcub1", KEY_LEFT}, {"kcuf1", KEY_RIGHT},
    {"khome", KEY_HOME}, {"kend", KEY_END},   {"kpp", KEY_PPAGE},  {"knp", KEY_NPAGE},
    {"kich1", KEY_IC},   {"kdch1", KEY_DC},   {"kcbt", KEY_BTAB},  {"kent", KEY_ENTER},
    {"kf1", KEY_F(1)},   {"kf2", KEY_F(2)},   {"kf3", KEY_F(3)},   {"kf4", KEY_F(4)},
    {"kf5", KEY_F(5)},   {"kf6", KEY_F(6)},   {"kf7", KEY_F(7)},   {"kf8", KEY_F(8)},
    {"kf9", KEY_F(9)},   {"kf10", KEY_F(10)}, {"kf11", KEY_F(11)}, {"kf12", KEY_F(12)},
};

}  // namespace

void addTerminfoKeys(keymap::KeyDecoder& decoder, int fd) {
    int error = 0;
    // With a non-null error pointer setupterm() returns on failure instead of ending the program.
    if (setupterm(nullptr, fd, &error) != OK) return;
    for (const auto& [name, code] : kKeys) {
        const std::string seq = capability(name);
        if (!seq.empty()) decoder.addSequence(seq, code);
    }
    del_curterm(cur_term);
    // Leaves no pointer to the freed entry.
    cur_term = nullptr;
}

}  // namespace korvan::plain
