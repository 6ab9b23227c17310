// The spine of the game: start-up, the title menu and the turn loop, which
// calls every subsystem in its turn, and the command keys.
#pragma once

#include "game/game.h"

namespace korvan {

// Start-up, the title menu and then turns for ever; ends only through
// ProgramExit.
[[noreturn]] void runGame(Game& g);

// One pass of the turn loop.
void runTurn(Game& g);

// Reads one command key and runs its command.
void dispatchCommand(Game& g);

}  // namespace korvan
