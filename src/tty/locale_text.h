// The program's own messages (UTF-8) in the characters of the user's locale.
#pragma once

#include <string>
#include <string_view>

namespace korvan::tty {

// As it is in a UTF-8 locale. Elsewhere each character that the locale has
// is written in its encoding, and the others as a terminal shows them
// without its line-drawing set: letters without their accents. Line ends
// and the other ASCII characters stay; bytes that are not UTF-8 (a name
// given on the command line in the locale's own characters) pass unchanged.
std::string inLocale(std::string_view utf8);

}  // namespace korvan::tty
