// Walking along the exits of the location.
#pragma once

#include "game/game.h"

namespace korvan {

// Each goes to the location that the exit of its side leads to, or shows
// for a while that the way is closed; the next turn loads where it leads.
void goNorth(Game& g);
void goSouth(Game& g);
void goEast(Game& g);
void goWest(Game& g);

}  // namespace korvan
