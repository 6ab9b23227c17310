// Running the game headless in tests: a temporary world, scripted keys, a
// virtual clock, injected random numbers and system figures.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "console/console.h"
#include "game/game.h"
#include "headless/headless.h"
#include "language/language.h"
#include "platform/platform.h"

namespace korvan::test {

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes `utf8` as a Kamenický file; every "\n" becomes CR LF unless
// `crlf` is false.
void writeKamenickyFile(const std::filesystem::path& file, std::string_view utf8, bool crlf = true);
std::string readFile(const std::filesystem::path& file);

// The small world of the tests (not the game's real data): every location
// that the rules name, a few of test's own, and every object text.
//   1: exits to all four sides (N 2, S 3, E 8, W 4)
//   2: no exits;  3: north and east only (N 1, E 4);  9: deadly (S 99)
// Each other location leads north to 1. Description of location n:
// "Miesto n, riadok 1." and "Miesto n, riadok 2."; object text n of
// predmety.dat has four lines "Predmet n, riadok k.", of pouzi.dat five lines
// "Použitie n, riadok k.".
void writeFixtureWorld(const std::filesystem::path& dir);

class ScriptedRandom : public Random {
public:
    void seedFromClock() override { ++seeds; }
    // The next queued value (taken modulo n), or 0 when none is queued.
    int below(int n) override;
    std::deque<int> values;
    int seeds = 0;
    int draws = 0;
};

class FixedSystemProbe : public SystemProbe {
public:
    SystemFacts read() override { return facts; }
    SystemFacts facts;
};

// How a run ended: `f` returned, the program exited, the script ran out, or
// a close of the window ended the game at once.
enum class End { Returned, Exited, ScriptEnded, ClosedAtOnce };

// A game on the headless front, in the fixture world unless another
// world directory is given.
class Harness {
public:
    Harness();
    explicit Harness(const std::filesystem::path& worldDir);

    // Runs `f` until it returns, the program exits or the script runs out.
    End run(const std::function<void(Game&)>& f);

    // A row of the current screen as UTF-8, trailing blanks cut.
    std::string row(int r) const { return con.screen().rowText(r); }
    const Screen& screen() const { return con.screen(); }

    TempDir dir;
    HeadlessBackend keys;
    Console con{keys};
    ScriptedRandom random;
    FixedSystemProbe probe;
    Game game;
    GameState& s;
};

// The language of the run for as long as this lives; then Slovak again.
class InLanguage {
public:
    explicit InLanguage(Language language) { setEdition(language); }
    ~InLanguage() { setEdition(Language::Slovak); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
};

// The directory of the game's world in a language, as the build writes it
// beside the binary: the Slovak in it, English in en/.
std::filesystem::path worldDirOf(Language language);

// Kamenický bytes of a UTF-8 text (for comparing thing names).
std::string k(std::string_view utf8);
// The whole screen as text, one row per line (for failure messages).
std::string dump(const Screen& screen);

}  // namespace korvan::test
