// The game in its two languages, with the same keys: the winning walkthrough
// and the monkey's random games. Slovak and English wait alike, and every
// frame, shade and border of a Slovak screen is there in English at the same
// wait, so that no English text covers a border or runs past its room into
// the shade around it; no English screen shows a letter
// of Slovak's own; and with every text of the program and of the world made
// capitals (a pseudo-translation), no small letter is left on any screen, so
// that no text of the game is shown without the lookup. And a game saved in
// one language loads in the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "harness.h"
#include "headless/headless.h"
#include "language/texts.h"
#include "monkey_keys.h"
#include "play/turn_loop.h"
#include "walkthrough_keys.h"

namespace korvan {
namespace {

namespace fs = std::filesystem;
constexpr int kCells = Screen::kCols * Screen::kRows;

int indexOf(int col, int row) { return (row - 1) * Screen::kCols + (col - 1); }

// What a wait showed: its kind and length, the cells, and the stretch of
// cells that holds what the player typed (the name of a saved game), which
// is the player's and in no language.
struct Wait {
    WaitKind kind;
    std::chrono::nanoseconds length;
    std::array<Cell, kCells> cells;
    std::vector<std::pair<int, int>> typed;  // [from, to) in cells
};

class RecordingBackend : public HeadlessBackend {
public:
    void wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
              std::deque<std::uint8_t>& keys) override {
        HeadlessBackend::wait(screen, kind, deadline, keys);
        const Stop& stop = lastStop();
        Wait w{kind,
               kind == WaitKind::Delay ? stop.until - stop.at : std::chrono::nanoseconds{},
               {},
               {}};
        for (int i = 0; i < kCells; ++i)
            w.cells[static_cast<std::size_t>(i)] =
                stop.screen.at(i % Screen::kCols + 1, i / Screen::kCols + 1);
        if (kind == WaitKind::Line) {
            // The name is typed from 5,20 up to the cursor.
            const int cursor = indexOf(stop.screen.windowLeft() + stop.screen.whereX() - 1,
                                       stop.screen.windowTop() + stop.screen.whereY() - 1);
            w.typed.emplace_back(indexOf(5, 20), cursor);
        }
        if (game != nullptr && !game->saveFileName.empty()) {
            // The name with ".sav", wherever the screen shows it.
            std::string bytes;
            for (const Cell& c : w.cells) bytes += static_cast<char>(c.ch);
            const std::string& name = game->saveFileName;
            for (std::size_t at = 0; (at = bytes.find(name, at)) != std::string::npos; ++at)
                w.typed.emplace_back(static_cast<int>(at), static_cast<int>(at + name.size()));
        }
        waits.push_back(std::move(w));
        clearStops();
    }
    const Game* game = nullptr;
    std::vector<Wait> waits;
};

bool typedAt(const Wait& w, int i) {
    for (const auto& [from, to] : w.typed)
        if (i >= from && i < to) return true;
    return false;
}

// Plays `keys` in the language of the run on `world`, from a scratch
// directory for the saved games; the random numbers come from `seed`.
std::vector<Wait> play(const std::vector<std::string>& keys, unsigned seed, const fs::path& world) {
    test::TempDir scratch;
    const fs::path home = fs::current_path();
    fs::current_path(scratch.path());
    RecordingBackend backend;
    for (const std::string& k : keys) backend.press(k);
    Console con(backend);
    test::MonkeyRandom random(seed);
    test::FixedSystemProbe probe;
    Game g(con, World::inDirectory(world), random, probe);
    backend.game = &g;
    try {
        runGame(g);
    } catch (const ProgramExit&) {
    } catch (const ScriptEnded&) {
    }
    fs::current_path(home);
    return std::move(backend.waits);
}

std::vector<std::string> walkthroughKeys() {
    std::ifstream in(KORVAN2_SOURCE_DIR "/tests/story/walkthrough.keys");
    return test::keysOfWalkthrough(in);
}

// The monkey's keys of a seed, but y and Y: they answer the quit question in
// English only, where a game would end that goes on in Slovak.
std::vector<std::string> monkeyKeys(unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> keys;
    for (int i = 0; i < test::kKeysPerGame; ++i)
        if (std::string k = test::randomKey(rng); k != "y" && k != "Y") keys.push_back(k);
    return keys;
}

// The games every check plays: the walkthrough, then the monkey's seeds.
struct Played {
    std::string name;
    std::vector<std::string> keys;
    unsigned seed;
};

std::vector<Played> games() {
    std::vector<Played> out{{"the walkthrough", walkthroughKeys(), 1}};
    for (unsigned seed = 1; seed <= 300; ++seed)
        out.push_back({"the monkey's seed " + std::to_string(seed), monkeyKeys(seed), seed});
    return out;
}

// A game played in the language of the run from a scratch directory that
// outlives it, for the saved games it leaves.
struct Session {
    explicit Session(const fs::path& dir) : home(fs::current_path()) { fs::current_path(dir); }
    ~Session() { fs::current_path(home); }
    // Plays `keys`; returns the score at the end.
    int play(const std::vector<std::string>& keys, Language language) {
        test::InLanguage in(language);
        HeadlessBackend backend;
        for (const std::string& k : keys) backend.press(k);
        Console con(backend);
        test::MonkeyRandom random(1);
        test::FixedSystemProbe probe;
        Game g(con, World::inDirectory(test::worldDirOf(language)), random, probe);
        try {
            runGame(g);
        } catch (const ProgramExit&) {
        } catch (const ScriptEnded&) {
        }
        last = backend.finalScreen().rowText(1);
        return g.s.score;
    }
    fs::path home;
    std::string last;  // the first row of the last screen
};

TEST(Editions, AGameSavedInOneLanguageLoadsAndIsWonInTheOther) {
    const std::vector<std::string> all = walkthroughKeys();
    // Up to the wait on the second morning: the keys to the first "c".
    const auto split = std::find(all.begin(), all.end(), "c") - all.begin();
    ASSERT_LT(split, static_cast<long>(all.size()));
    std::vector<std::string> firstPart(all.begin(), all.begin() + split);
    // Saved as "hra", a key that does nothing takes the result away, and the
    // game is left.
    for (const char* k : {"s", "h", "r", "a", "\r", "Q", "x", "a"}) firstPart.emplace_back(k);
    std::vector<std::string> secondPart{"2", "h", "r", "a", "\r", "Q"};
    secondPart.insert(secondPart.end(), all.begin() + split, all.end());

    test::TempDir slovakDir, englishDir;
    {
        Session s(slovakDir.path());
        EXPECT_EQ(s.play(firstPart, Language::Slovak), 210);
    }
    {
        Session s(englishDir.path());
        EXPECT_EQ(s.play(firstPart, Language::English), 210);
    }
    // The same file in both, with the things carried under their Slovak
    // names.
    const std::string saved = test::readFile(slovakDir.path() / "hra.sav");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(test::readFile(englishDir.path() / "hra.sav"), saved);
    EXPECT_NE(saved.find("ID Kartu (falošnú)"_k), std::string::npos);

    // Each is won in the other language.
    {
        Session s(slovakDir.path());
        EXPECT_EQ(s.play(secondPart, Language::English), 850);
        EXPECT_EQ(s.last, "See you in the next text adventures from KORVAN.");
    }
    {
        Session s(englishDir.path());
        EXPECT_EQ(s.play(secondPart, Language::Slovak), 850);
        EXPECT_EQ(s.last, "Dovidenia pri ďalších textovkách od firmy KORVAN.");
    }
}

constexpr bool isDrawing(std::uint8_t b) { return b >= 0xB0 && b <= 0xDF; }
constexpr bool isSlovakLetter(std::uint8_t b) { return b >= 0x80 && b <= 0xAF; }

std::string rowsOf(const Wait& w) {
    std::string out;
    for (int r = 1; r <= Screen::kRows; ++r) {
        for (int c = 1; c <= Screen::kCols; ++c)
            kam::appendUtf8(out, kam::glyph(w.cells[std::size_t(indexOf(c, r))].ch));
        out += '\n';
    }
    return out;
}

TEST(Editions, TheSameKeysWaitAlikeAndDrawTheSameFramesInSlovakAndEnglish) {
    for (const Played& game : games()) {
        SCOPED_TRACE(game.name);
        std::vector<Wait> slovak, english;
        {
            test::InLanguage in(Language::Slovak);
            slovak = play(game.keys, game.seed, test::worldDirOf(Language::Slovak));
        }
        {
            test::InLanguage in(Language::English);
            english = play(game.keys, game.seed, test::worldDirOf(Language::English));
        }
        ASSERT_EQ(english.size(), slovak.size()) << "another number of waits";
        for (std::size_t n = 0; n < slovak.size(); ++n) {
            const Wait& s = slovak[n];
            const Wait& e = english[n];
            ASSERT_EQ(e.kind, s.kind) << "wait " << n;
            ASSERT_EQ(e.length, s.length) << "wait " << n;
            // Every frame, shade and border of the Slovak screen is there in
            // English; a shorter English text leaves more shade in view.
            for (int i = 0; i < kCells; ++i) {
                const Cell& a = s.cells[std::size_t(i)];
                const Cell& b = e.cells[std::size_t(i)];
                if (!isDrawing(a.ch) || typedAt(s, i)) continue;
                ASSERT_TRUE(a.ch == b.ch && a.attr == b.attr)
                    << "wait " << n << ": English covers the frame, shade or border at "
                    << i % Screen::kCols + 1 << "," << i / Screen::kCols + 1 << "\nSlovak:\n"
                    << rowsOf(s) << "English:\n"
                    << rowsOf(e);
            }
            for (int i = 0; i < kCells; ++i)
                ASSERT_TRUE(!isSlovakLetter(e.cells[std::size_t(i)].ch) || typedAt(e, i))
                    << "wait " << n << ": a letter of Slovak's own at " << i % Screen::kCols + 1
                    << "," << i / Screen::kCols + 1 << " in English:\n"
                    << rowsOf(e);
        }
    }
}

// Capitals for small letters, ASCII and Slovak.
std::string capitals(std::string_view kamenicky) {
    static const std::string small =
        "abcdefghijklmnopqrstuvwxyz" + kam::fromUtf8("áäčďéěíĺľňóôöŕřšťúůüýž");
    static const std::string capital =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ" + kam::fromUtf8("ÁÄČĎÉĚÍĹĽŇÓÔÖŔŘŠŤÚŮÜÝŽ");
    std::string out(kamenicky);
    bool inPlaceholder = false;
    for (char& c : out) {
        if (c == '{') inPlaceholder = true;
        if (c == '}') inPlaceholder = false;
        if (inPlaceholder) continue;
        if (const std::size_t at = small.find(c); at != std::string::npos) c = capital[at];
    }
    return out;
}

bool isSmallLetter(std::uint8_t b) {
    static const std::string small =
        "abcdefghijklmnopqrstuvwxyz" + kam::fromUtf8("áäčďéěíĺľňóôöŕřšťúůüýž");
    return small.find(static_cast<char>(b)) != std::string::npos;
}

// The pseudo-translation: every text in capitals, its placeholders kept.
std::optional<std::string_view> pseudo(std::string_view context, std::string_view text) {
    static std::map<std::pair<std::string, std::string>, std::string> made;
    auto [it, fresh] = made.try_emplace({std::string(context), std::string(text)});
    if (fresh) it->second = capitals(text);
    return it->second;
}

TEST(Editions, NoTextOfTheGameIsShownWithoutTheLookup) {
    // The world in capitals as well: its four files, byte for byte but the
    // small letters.
    test::TempDir world;
    for (const char* name : {kExitsFile, kDescriptionsFile, kExamineFile, kUseFile})
        std::ofstream(world.path() / name, std::ios::binary)
            << capitals(test::readFile(test::worldDirOf(Language::Slovak) / name));
    const Catalogue capitalsOnly{&pseudo, nullptr};
    useCatalogue(&capitalsOnly);
    for (const Played& game : games()) {
        SCOPED_TRACE(game.name);
        const std::vector<Wait> waits = play(game.keys, game.seed, world.path());
        for (std::size_t n = 0; n < waits.size(); ++n)
            for (int i = 0; i < kCells; ++i)
                if (isSmallLetter(waits[n].cells[std::size_t(i)].ch) && !typedAt(waits[n], i)) {
                    useCatalogue(nullptr);
                    FAIL() << "wait " << n << ": a small letter at " << i % Screen::kCols + 1 << ","
                           << i / Screen::kCols + 1
                           << ", from a text that did not go through the lookup:\n"
                           << rowsOf(waits[n]);
                }
    }
    useCatalogue(nullptr);
}

}  // namespace
}  // namespace korvan
