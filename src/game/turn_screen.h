// The turn screen: the command bar and the frame, the status line, the
// things in view and the exits.
#pragma once

#include "game/game.h"

namespace korvan {

// Turn step 2: the play colours, the shaded screen, the command bar and the
// frame.
void drawTurnBackground(Game& g);
// Turn step 4: the status line.
void writeStatusLine(Game& g);

void showVisibleThings(Game& g);
// Shows the exits; on a deadly location runs the death screen.
void showExits(Game& g);

}  // namespace korvan
