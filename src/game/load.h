// The world's records, copied into the game state as the turn and the
// commands need them.
#pragma once

#include "game/state.h"
#include "world/world.h"

namespace korvan {

// Fills the exits and the nine description lines of s.location.
void loadLocation(const World& w, GameState& s);
// Fills objectTextLines 1-4 from predmety.dat for s.textId; line 5 keeps
// what it held.
void loadExamineText(const World& w, GameState& s);
// Fills objectTextLines 1-5 from pouzi.dat for s.textId.
void loadUseText(const World& w, GameState& s);

}  // namespace korvan
