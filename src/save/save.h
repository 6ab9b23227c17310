// Saved games.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The whole contents of a saved game's file as a load takes them: the saved
// fields into `loaded` and io::Ok, or the error number that the load shows
// for them (a file longer than any save, or one whose place the world does
// not have) with `loaded` left alone.
std::int16_t takeSavedGame(const Game& g, std::string bytes, GameState& loaded);

// The message of the result screen for an error number, where it has one.
std::optional<std::string_view> fileErrorMessage(std::int16_t error);

}  // namespace korvan
