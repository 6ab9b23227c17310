// korvan2: the game in a terminal.
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/kamenicky.h"
#include "console/terminal.h"
#include "console/terminal_glyphs.h"
#include "frontend/system_probe.h"
#include "game/game.h"
#include "game/turn.h"
#include "world/world.h"

namespace {

// A message (UTF-8) as the terminal's locale can show it.
std::string forLocale(const std::string& utf8) {
    const char* codeset = nl_langinfo(CODESET);
    if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return utf8;
    try {
        return korvan::termglyph::asciiText(korvan::kam::fromUtf8(utf8));
    } catch (const korvan::kam::EncodeError&) {
        return utf8;
    }
}

}  // namespace

int main() {
    using namespace korvan;
    std::setlocale(LC_ALL, "");
    int code = 0;
    std::string error;
    try {
        World world = World::locate(defaultDataDirs());
        // The terminal is given back when this block is left, however it is
        // left, so that an error message lands on the normal screen.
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
    } catch (const ProgramExit& e) {
        code = e.code;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Neznáma chyba.";
    }
    if (!error.empty()) {
        std::fprintf(stderr, "korvan2: %s\n", forLocale(error).c_str());
        return 1;
    }
    return code;
}
