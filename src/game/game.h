// Everything a running game works on: the console, the world data files, the
// machine's services and the one game state record.
#pragma once

#include <filesystem>

#include "console/console.h"
#include "console/kamenicky.h"
#include "game/state.h"
#include "platform/platform.h"
#include "world/world.h"

namespace korvan {

struct Game {
    Game(Console& console, World worldFiles, Random& random, SystemProbe& probe)
        : con(console), world(std::move(worldFiles)), rng(random), system(probe) {}

    Console& con;
    World world;
    Random& rng;
    SystemProbe& system;
    GameState s;
    // The location as the world describes it: its exits (0: no way; 99: the
    // location is deadly) and its description, loaded at every turn.
    LocationRecord here;
    // The name of the last saved or loaded game, ".sav" included.
    Text saveFileName;
    // Where "s" and "l" write and read the saved games; empty for the
    // current directory.
    std::filesystem::path saveDir;
    // The place and day that the last turn screen showed; a turn that shows
    // another is an arrival. A load sets `place` to 0 so that the loaded
    // place is one too.
    struct Shown {
        int place = 0;
        int day = 0;
    } shown;
};

}  // namespace korvan
