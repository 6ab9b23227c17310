// The web page's keys as the game's DOS bytes. The page names the PC's
// special keys as the browser does ("ArrowUp", "F1", "Enter", ...) and sends
// every other key as the character it types; both go through the PC
// keyboard reader's table (console/pc_keys.h), as in the window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/pc_keys.h"

namespace korvan::page {

// The browser's names of the named keys, in the order of pckey::Key.
inline constexpr std::string_view kKeyNames[] = {
    "F1",     "F2",        "F3",         "F4",        "F5",        "F6",       "F7",
    "F8",     "F9",        "F10",        "F11",       "F12",       "Home",     "ArrowUp",
    "PageUp", "ArrowLeft", "ArrowRight", "End",       "ArrowDown", "PageDown", "Insert",
    "Delete", "Enter",     "Escape",     "Backspace", "Tab",
};
inline constexpr std::size_t kKeyCount = sizeof kKeyNames / sizeof kKeyNames[0];
static_assert(kKeyCount == static_cast<std::size_t>(pckey::Key::Tab) + 1,
              "one browser name for every named key");

// The names above, separated by blanks (for the page's script).
std::string keyNameList();

// The bytes of named key number `index` (its place in kKeyNames) with its
// modifiers; empty for a combination the reader did not deliver or an
// unknown index.
std::string namedKeyBytes(int index, pckey::Mods m);

// The bytes of a key that types the character `c`: with Alt or Ctrl as the
// reader gave them, else the character's Kamenický byte (Slovak letters
// included); empty for a character the code page lacks and for control
// characters.
std::string charKeyBytes(char32_t c, pckey::Mods m);

}  // namespace korvan::page
