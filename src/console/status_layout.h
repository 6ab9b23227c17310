// Where the status screen ("q") puts its rows: the title, the detective's
// profile, and between two rules his standing in the game (the day, the
// clock, the score and the money), then the game's name and two notes. The
// game draws the screen by these names and the narrator says the standing
// first by them. Rows and columns count from 1 on the 80x25 screen.
#pragma once

namespace korvan::statusLayout {

inline constexpr int kTitleColumn = 35, kTitleRow = 2;

// Every row below the title starts in this column.
inline constexpr int kColumn = 10;
// Seven rows of the profile, the first rule below them.
inline constexpr int kProfileTop = 5;
// The standing: the day, the clock, the score, the money.
inline constexpr int kStandingTop = 13, kStandingBottom = 16;
// The second rule, the game's name and the two notes.
inline constexpr int kClosingTop = kStandingBottom + 1;

}  // namespace korvan::statusLayout
