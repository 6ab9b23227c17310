// The screen of a lost game.
#pragma once

#include "game/game.h"

namespace korvan {

// Waits for a key over what the caller wrote, shows the final score until
// Enter, says farewell and ends the program.
[[noreturn]] void deathScreen(Game& g);

}  // namespace korvan
