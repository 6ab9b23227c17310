// Where the turn screen puts its pieces: the command bar, the frame of the
// place with its description, the things in view and the exits, the rows
// below the frame where messages come, and the status line. The game draws
// the turn screen by these names and the narrator reads it by them, so that
// the two cannot part. Rows and columns count from 1 on the 80x25 screen.
#pragma once

namespace korvan::turnScreen {

// The command bar: three rows of 80 characters from the top.
inline constexpr int kBarTop = 1, kBarBottom = 3;

// The frame of the place, ┌─┐ on its top row and └─┘ on its bottom row,
// across the whole width.
inline constexpr int kFrameTop = 4, kFrameBottom = 17;
inline constexpr int kFrameLeft = 1, kFrameRight = 80;

// Inside the frame, each text from the same column: the nine description
// lines, the things in view ("Vidíš: "), the note that there is no exit and
// the exits ("Môžeš ísť na: ").
inline constexpr int kTextColumn = 3;
inline constexpr int kDescriptionTop = 5, kDescriptionBottom = 13;
inline constexpr int kThingsRow = 14;
inline constexpr int kNoExitRow = 15;
inline constexpr int kExitsRow = 16;

// Below the frame, down to the status line: light shade, where messages
// and scenes come.
inline constexpr int kBelowFrameTop = kFrameBottom + 1, kBelowFrameBottom = 24;
// The message box, cleared on the shade for most results of commands.
inline constexpr int kMessageLeft = 3, kMessageRight = 78;
inline constexpr int kMessageTop = 19, kMessageBottom = 23;
// The message that a way is closed, from the first column, over the shade.
inline constexpr int kWalkMessageRow = 21;

// The status line: the title, the day, the clock and the score.
inline constexpr int kStatusRow = 25;

}  // namespace korvan::turnScreen
