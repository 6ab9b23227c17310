// The monkey: many games in the real world, each driven by random keys from
// a seed of its own, through the game's real start-up and turn loop. Every
// wait must show a sane screen, no delay may run without bound, and every
// game must end by death, victory, quitting or the end of its keys.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "harness.h"
#include "headless/headless.h"
#include "monkey_keys.h"
#include "play/turn_loop.h"

namespace korvan {
namespace {

using Clock = std::chrono::steady_clock;

// The longest single delay the game may make, and the most delays it may
// make one after another without reading a key.
constexpr auto kLongestDelay = 2000 * Console::kStep;
constexpr int kMostDelaysInARow = 5000;

struct Stuck {
    std::string why;
};

// Checks every wait as it comes, and keeps no screens.
class MonkeyBackend : public HeadlessBackend {
public:
    void wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
              std::deque<std::uint8_t>& keys) override {
        HeadlessBackend::wait(screen, kind, deadline, keys);
        ++waits;
        const Stop& stop = lastStop();
        const int x1 = screen.windowLeft(), y1 = screen.windowTop();
        const int x2 = screen.windowRight(), y2 = screen.windowBottom();
        if (!(1 <= x1 && x1 <= x2 && x2 <= Screen::kCols && 1 <= y1 && y1 <= y2 &&
              y2 <= Screen::kRows))
            throw Stuck{"the window is " + std::to_string(x1) + "," + std::to_string(y1) + "-" +
                        std::to_string(x2) + "," + std::to_string(y2)};
        const int cx = x1 + screen.whereX() - 1, cy = y1 + screen.whereY() - 1;
        if (cx < x1 || cx > x2 || cy < y1 || cy > y2)
            throw Stuck{"the cursor is at " + std::to_string(cx) + "," + std::to_string(cy)};
        if (kind == WaitKind::Delay) {
            if (!deadline || stop.until - stop.at > kLongestDelay)
                throw Stuck{"a delay of " +
                            std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               stop.until - stop.at)
                                               .count()) +
                            " ms"};
            if (++delaysInARow > kMostDelaysInARow)
                throw Stuck{"delay after delay without reading a key"};
        } else {
            delaysInARow = 0;
        }
        clearStops();
    }
    long waits = 0;

private:
    int delaysInARow = 0;
};

enum class Ending { Death, Victory, Quit, KeysRanOut };

TEST(Monkey, RandomKeysNeverBreakTheGame) {
    int games = 300;
    if (const char* env = std::getenv("KORVAN2_MONKEY_GAMES")) games = std::atoi(env);
    unsigned firstSeed = 1;
    if (const char* env = std::getenv("KORVAN2_MONKEY_SEED")) firstSeed = unsigned(std::atol(env));

    // Saves go to the current directory.
    test::TempDir scratch;
    const auto home = std::filesystem::current_path();
    std::filesystem::current_path(scratch.path());

    int endings[4] = {};
    long keysTyped = 0, waits = 0;
    std::chrono::nanoseconds longestGame{0};
    const auto started = Clock::now();
    for (unsigned seed = firstSeed; seed < firstSeed + unsigned(games); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " (KORVAN2_MONKEY_SEED=" +
                     std::to_string(seed) + " KORVAN2_MONKEY_GAMES=1 repeats it)");
        std::mt19937 keyRng(seed);
        MonkeyBackend keys;
        for (int i = 0; i < test::kKeysPerGame; ++i) keys.press(test::randomKey(keyRng));
        Console con(keys);
        test::MonkeyRandom random(seed);
        test::FixedSystemProbe probe;
        Game g(con, World::inDirectory(KORVAN2_BINARY_DIR), random, probe);
        Ending ending = Ending::KeysRanOut;
        try {
            runGame(g);
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.code, 0);
            const std::string first = keys.finalScreen().rowText(1);
            ending = first.find("Lúčim sa s tebou") != std::string::npos ? Ending::Death
                     : first.find("Dovidenia pri ďalších textovkách") != std::string::npos
                         ? Ending::Victory
                         : Ending::Quit;
        } catch (const ScriptEnded&) {
        } catch (const Stuck& e) {
            ADD_FAILURE() << e.why << " on day " << g.s.day << ", location " << g.s.location << "\n"
                          << test::dump(con.screen());
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the game failed: " << e.what();
        }
        if (::testing::Test::HasFailure()) break;
        ++endings[int(ending)];
        keysTyped += long(test::kKeysPerGame - keys.keysLeft());
        waits += keys.waits;
        longestGame = std::max(longestGame, keys.elapsed());
        // A game of its keys takes at most the longest delay at each wait.
        EXPECT_LE(keys.elapsed(), keys.waits * kLongestDelay);
    }
    std::filesystem::current_path(home);
    long saves = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(scratch.path()))
        ++saves;

    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::cout << "[ monkey ] " << games << " games: " << endings[0] << " deaths, " << endings[1]
              << " victories, " << endings[2] << " quit, " << endings[3] << " ran out of keys; "
              << keysTyped << " keys, " << waits << " waits in " << seconds << " s ("
              << long(double(keysTyped) / seconds) << " keys/s); longest game "
              << std::chrono::duration_cast<std::chrono::seconds>(longestGame).count()
              << " s of game time; " << saves << " files saved\n";
}

}  // namespace
}  // namespace korvan
