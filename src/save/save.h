// Saved games.
#pragma once

#include "game/game.h"

namespace korvan {

void saveGame(Game& g);  // "s"
void loadGame(Game& g);  // "l" and the title menu's "2"
void showFileResult(Game& g);

}  // namespace korvan
