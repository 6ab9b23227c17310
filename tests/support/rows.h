// Rows of the game's screens as tests compare them, and the turn loop that
// runs them.
#pragma once

#include <string>
#include <string_view>

#include "console/kamenicky.h"
#include "play/turn_loop.h"

namespace korvan::test {

// Turns for ever, as the game runs them after the title menu.
inline void turns(Game& g) {
    for (;;) runTurn(g);
}

// A row inside the turn screen's frame with `utf8` written from column 3.
inline std::string framed(std::string_view utf8) {
    return "│ " + std::string(utf8) + std::string(77 - kam::fromUtf8(utf8).size(), ' ') + "│";
}

// The bytes of a MessageBox row (rows 19-23) with `utf8` written from
// `column`: shade in columns 1-2 and 79-80, blanks around the text.
inline std::string boxed(std::string_view utf8, int column = 5) {
    std::string row(2, '\xB0');
    row += std::string(static_cast<std::size_t>(column - 3), ' ');
    row += kam::fromUtf8(utf8);
    row.resize(78, ' ');
    row += std::string(2, '\xB0');
    return row;
}

inline const std::string kShadeRow(80, '\xB0');

// The status line of the turn screen for a day, clock and score.
inline std::string statusLine(int day, std::string_view clock, int score) {
    return "Organizácia Korvan 2 - Mestá bez zákonov       Deň: " + std::to_string(day) +
           "   Čas: " + std::string(clock) + "   Skóre: " + std::to_string(score);
}

}  // namespace korvan::test
