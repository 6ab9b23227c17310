// korvan2: the game in a terminal.
#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>

#include "console/console.h"
#include "console/terminal.h"
#include "frontend/system_probe.h"
#include "game/game.h"
#include "game/turn.h"
#include "world/world.h"

int main() {
    using namespace korvan;
    std::setlocale(LC_ALL, "");
    int code = 0;
    std::string error;
    try {
        World world = World::locate(defaultDataDirs());
        std::unique_ptr<Backend> terminal = openTerminal();
        Console console(*terminal);
        ClockRandom random;
        LinuxSystemProbe probe;
        Game game(console, world, random, probe);
        try {
            runGame(game);
        } catch (const ProgramExit& e) {
            code = e.code;
        }
    } catch (const DataError& e) {
        error = e.what();
        code = 1;
    } catch (const std::exception& e) {
        error = e.what();
        code = 1;
    }
    if (!error.empty()) std::fprintf(stderr, "korvan2: %s\n", error.c_str());
    return code;
}
