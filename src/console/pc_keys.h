// What the PC's standard keyboard reader delivered for a key pressed with
// Shift, Ctrl or Alt: the same DOS bytes as any other key (a character byte,
// or a zero byte and a scan code), or nothing at all for the combinations
// that only the enhanced keyboard functions reported. Every front turns its
// modified keys into these, so that they do in the game what they did there.
#pragma once

#include <cstdint>
#include <string>

namespace korvan::pckey {

enum class Key {
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Home,
    Up,
    PageUp,
    Left,
    Right,
    End,
    Down,
    PageDown,
    Insert,
    Delete,
    Enter,
    Esc,
    Backspace,
    Tab,
};

struct Mods {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The bytes of a named key with its modifiers; empty when the reader did not
// deliver the combination. Alt outranks Ctrl, and Ctrl outranks Shift, as
// in the reader.
std::string named(Key k, Mods m = {});

// Alt with a character key (a letter of either case, a digit, '-' or '='):
// the extended key with that key's code on a US layout; empty for any other
// character.
std::string altChar(char32_t c);

// Ctrl with a character key: a letter gives its control byte 1-26, '2' or
// '@' the extended key 3; empty for any other character (the reader gave
// nothing for it).
std::string ctrlChar(char32_t c);

}  // namespace korvan::pckey
