// The pieces of the turn screen that every command draws with, walking and
// the death screen.
#pragma once

#include "game/game.h"

namespace korvan {

// The light shade of the backgrounds.
inline constexpr char kShade = '\xB0';

// Resets the game state to a new game and hides the text cursor.
void newGame(Game& g);

// Turn step 2: the play colours, the shaded screen, the command bar and the
// frame.
void drawTurnBackground(Game& g);
// Turn step 4: the status line on row 25.
void writeStatusLine(Game& g);

// The shaded screen: rows 1-24 light shade, row 25 blank.
void dottedBackground(Game& g);
// dottedBackground() with columns 3-78 of rows 19-23 cleared.
void messageBox(Game& g);

void showVisibleThings(Game& g);
// Shows the exits; on a deadly location runs the death screen.
void showExits(Game& g);

void goNorth(Game& g);
void goSouth(Game& g);
void goEast(Game& g);
void goWest(Game& g);

// The screen of a lost game; ends the program.
[[noreturn]] void deathScreen(Game& g);

// The decimal text of a number, as the game writes numbers.
Text number(int n);

}  // namespace korvan
