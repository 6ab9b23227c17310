// A new game, as the program starts one before the title menu.
#pragma once

#include "game/game.h"

namespace korvan {

// Resets the game state to a new game and hides the text cursor.
void newGame(Game& g);

}  // namespace korvan
