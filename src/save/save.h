// Saved games.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"

namespace korvan {

// Each returns the error number of its result screen (io::Ok on success),
// or io::GivenUp when the player closed the game's window while typing the
// name.
std::int16_t saveGame(Game& g);  // "s"
std::int16_t loadGame(Game& g);  // "l" and the title menu's "2"
// The result screen of a save or a load that ended with `error`.
void showFileResult(Game& g, std::int16_t error);

// The whole contents of a saved game's file as a load takes them: the saved
// fields into `loaded` and io::Ok, or the error number that the load shows
// for them (a file longer than any save, or one whose place the world does
// not have) with `loaded` left alone.
std::int16_t takeSavedGame(const Game& g, std::string bytes, GameState& loaded);

// The message of the result screen for an error number, where it has one.
std::optional<std::string_view> fileErrorMessage(std::int16_t error);

}  // namespace korvan
