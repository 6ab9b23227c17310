// The title menu, the information screens and the quit confirmation.
#pragma once

#include "game/game.h"

namespace korvan {

void titleMenu(Game& g);
void showIntroduction(Game& g);
void showCredits(Game& g);
void showSystemInfo(Game& g);
// Returns when the player answers no; otherwise ends the program.
void confirmQuit(Game& g);

}  // namespace korvan
