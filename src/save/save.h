// Saved games.
#pragma once

#include <cstdint>

#include "game/game.h"

namespace korvan {

// Each returns the error number of its result screen (io::Ok on success),
// or io::GivenUp when the player closed the game's window while typing the
// name.
std::int16_t saveGame(Game& g);  // "s"
std::int16_t loadGame(Game& g);  // "l" and the title menu's "2"
// The result screen of a save or a load that ended with `error`.
void showFileResult(Game& g, std::int16_t error);

}  // namespace korvan
