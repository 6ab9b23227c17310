// A saved game through the game's own "l" command, in the real world: a
// load that fails leaves the game as it was (but for the error number), one
// that succeeds takes a location that exists, and the game saved again reads
// back the same.
#include <cstdint>
#include <fstream>
#include <string>

#include "console/console.h"
#include "fuzz_check.h"
#include "game/game.h"
#include "game/turn_screen.h"
#include "headless/headless.h"
#include "save/save.h"
#include "save/save_file.h"

namespace {

using namespace korvan;

class NoRandom : public Random {
public:
    void seedFromClock() override {}
    int below(int) override { return 0; }
};

class NoProbe : public SystemProbe {
public:
    SystemFacts read() override { return {}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The name typed is the file's whole path, in this run's own directory.
    const std::string name = (fuzz::scratchDir() / "f").string();
    {
        std::ofstream out(name + ".sav", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    HeadlessBackend keys;
    keys.type(name + "\r ");  // the name, then a key for the result
    Console con(keys);
    NoRandom random;
    NoProbe probe;
    Game g(con, World::inDirectory(KORVAN2_BINARY_DIR), random, probe);
    newGame(g);
    g.s.location = 5;
    loadLocation(g.world, g.s);
    const GameState before = g.s;

    try {
        loadGame(g);
    } catch (const ScriptEnded&) {
        FUZZ_CHECK(!"the load asked for more keys than a name and one key");
    }
    FUZZ_CHECK(keys.keysLeft() == 0);
    if (g.s.ioError != io::Ok) {
        GameState expected = before;
        expected.ioError = g.s.ioError;
        FUZZ_CHECK(g.s == expected);
        return 0;
    }
    readLocation(g.world, g.s.location);  // throws (and so fails) if it is not there

    const GameState loaded = g.s;
    {
        std::ofstream out(name + "-again.sav", std::ios::binary | std::ios::trunc);
        out << savedGameText(loaded);
    }
    GameState again = loaded;
    FUZZ_CHECK(readSavedGame(name + "-again.sav", again) == io::Ok);
    FUZZ_CHECK(again == loaded);
    return 0;
}
