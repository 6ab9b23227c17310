// The world's record of the location, copied into the game as the turn
// needs it.
#pragma once

#include "game/game.h"

namespace korvan {

// Loads the exits and the nine description lines of g.s.location into
// g.here.
void loadLocation(Game& g);

}  // namespace korvan
