// Saved games.
#pragma once

#include <cstdint>

#include "game/game.h"

namespace korvan {

// What follows a load that failed: the game in play goes on (the "l"
// command), or a new game begins (the title menu's "2").
enum class FailedLoad { GameGoesOn, NewGame };

// Each returns the error number of its result screen (io::Ok on success),
// or io::GivenUp when the player closed the game's window while typing the
// name.
std::int16_t saveGame(Game& g);                   // "s"
std::int16_t loadGame(Game& g, FailedLoad then);  // the title menu's "2"
inline std::int16_t loadGame(Game& g) { return loadGame(g, FailedLoad::GameGoesOn); }  // "l"
// The result screen of a save or a load that ended with `error`, and
// what follows a failed load.
void showFileResult(Game& g, std::int16_t error, FailedLoad then = FailedLoad::GameGoesOn);

}  // namespace korvan
