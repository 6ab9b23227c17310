/*
 * Sets up a game that runs without a terminal and gives tests control over its world, keys and
 * random numbers. A Harness either writes the fixture world into its own TempDir and loads it from
 * there, or loads a given directory; both then call newGame, so a test starts from a fresh state.
 * Test code passes to run the part of the game it wants played, and run turns the exceptions that
 * end a game into an End value.
 */
#include "harness.h"

#include <unistd.h>
#include <atomic>
#include <fstream>
#include <sstream>

#include "console/kamenicky.h"
#include "game/new_game.h"

namespace korvan::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // The process id keeps test processes running side by side apart, and the counter keeps
    // directories within one process apart.
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("korvan2-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a directory left by an earlier run may have this name; its files
    // must not leak into the new test.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The overload with an error code reports failure without a filesystem exception, which must
    // not leave a destructor.
    fs::remove_all(path_, ec);
}

void writeKamenickyFile(const fs::path& file, std::string_view utf8, bool crlf) {
    std::string out;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        const std::size_t end = utf8.find('\n', start);
        const std::string_view line =
            utf8.substr(start, end == std::string_view::npos ? end : end - start);
        out += kam::fromUtf8(line);
        // The last piece gets no line end of its own, so the file ends as the text does: "a\nb"
        // becomes "a\r\nb", and "a\n" becomes "a\r\n".
        if (end == std::string_view::npos) break;
        out += crlf ? "\r\n" : "\n";
        start = end + 1;
    }
    std::ofstream(file, std::ios::binary) << out;
}

fs::path worldDirOf(Language language) {
    const fs::path dir = KORVAN2_BINARY_DIR;
    return language == Language::English ? dir / "en" : dir;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFixtureWorld(const fs::path& dir) {
    const int named[] = {1, 2, 3, 4, 8, 9, 25, 28, 35, 37, 41, 50, 51, 55, 56, 57, 68, 69, 72};
    // Pads to two characters so that the columns stay in place: location 1 becomes "1 :2  3  8  4
    // ".
    auto two = [](int n) {
        std::string s = std::to_string(n);
        if (s.size() == 1) s += ' ';
        return s;
    };
    auto key = [](int n) { return n < 10 ? std::to_string(n) + " :" : std::to_string(n) + ":"; };
    std::string exits, descriptions;
    for (int n : named) {
        int north = 1, south = 0, east = 0, west = 0;
        if (n == 1) north = 2, south = 3, east = 8, west = 4;
        if (n == 2) north = 0;
        if (n == 3) north = 1, east = 4;
        if (n == 9) north = 0, south = 99;
        exits += key(n) + two(north) + " " + two(south) + " " + two(east) + " " + two(west) + "\n";
        descriptions += key(n) + "Miesto " + std::to_string(n) + ", riadok 1.\n";
        descriptions += "Miesto " + std::to_string(n) + ", riadok 2.\n";
    }
    std::string examine, use;
    for (int n = 1; n <= 30; ++n) {
        examine += key(n) + "Predmet " + std::to_string(n) + ", riadok 1.\n";
        for (int line = 2; line <= 4; ++line)
            examine += "Predmet " + std::to_string(n) + ", riadok " + std::to_string(line) + ".\n";
        use += key(n) + "Použitie " + std::to_string(n) + ", riadok 1.\n";
        for (int line = 2; line <= 5; ++line)
            use += "Použitie " + std::to_string(n) + ", riadok " + std::to_string(line) + ".\n";
    }
    writeKamenickyFile(dir / "smery.dat", exits);
    writeKamenickyFile(dir / "popisy.dat", descriptions);
    writeKamenickyFile(dir / "predmety.dat", examine);
    writeKamenickyFile(dir / "pouzi.dat", use);
}

int ScriptedRandom::below(int n) {
    ++draws;
    // A draw with n of 0 or less counts in draws but leaves the queue alone, and avoids a division
    // by zero below. With 7 queued, below(5) gives 2.
    if (values.empty() || n <= 0) return 0;
    const int v = values.front();
    values.pop_front();
    return v % n;
}

// The game starts with an empty World because the fixture files don't exist until the body writes
// them; newGame comes last, once the real world is in place.
Harness::Harness() : game(con, World{}, random, probe), s(game.s) {
    writeFixtureWorld(dir.path());
    game.world = World::inDirectory(dir.path());
    newGame(game);
}

Harness::Harness(const fs::path& worldDir)
    : game(con, World::inDirectory(worldDir), random, probe), s(game.s) {
    newGame(game);
}

// Exceptions other than these three pass through to the test.
End Harness::run(const std::function<void(Game&)>& f) {
    try {
        f(game);
        return End::Returned;
    } catch (const ProgramExit&) {
        return End::Exited;
    } catch (const ScriptEnded&) {
        return End::ScriptEnded;
    } catch (const ClosedAtOnce&) {
        return End::ClosedAtOnce;
    }
}

std::string k(std::string_view utf8) { return kam::fromUtf8(utf8); }

std::string dump(const Screen& screen) {
    std::string out;
    for (int r = 1; r <= Screen::kRows; ++r) {
        char label[8];
        std::snprintf(label, sizeof label, "%2d|", r);
        out += label + screen.rowText(r) + "\n";
    }
    return out;
}

}  // namespace korvan::test
