// The whole game won in its own world: the keys of walkthrough.keys from the
// title menu to the escape, through the game's real start-up and turn loop,
// in Slovak and in English, with the same keys.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <map>

#include "harness.h"
#include "headless/headless.h"
#include "language/language.h"
#include "play/turn_loop.h"
#include "walkthrough_keys.h"

namespace korvan {
namespace {

using Clock = std::chrono::steady_clock;

struct Walkthrough {
    std::vector<std::string> keys;  // one keystroke each
    // Texts the screen shows when the game reads key n, in Slovak ("? ")
    // and in English ("?en ").
    std::map<std::size_t, std::vector<std::string>> shows, showsInEnglish;
};

Walkthrough readWalkthrough(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    Walkthrough w;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("? ", 0) == 0) {
            w.shows[w.keys.size()].push_back(line.substr(2));
            continue;
        }
        if (line.rfind("?en ", 0) == 0) {
            w.showsInEnglish[w.keys.size()].push_back(line.substr(4));
            continue;
        }
        for (std::string& key : test::keysOfLine(line)) w.keys.push_back(std::move(key));
    }
    return w;
}

// Each row is searched by itself, so a text that runs over from one row to the next is not found.
bool screenShows(const Screen& s, const std::string& text) {
    for (int r = 1; r <= Screen::kRows; ++r)
        if (s.rowText(r).find(text) != std::string::npos) return true;
    return false;
}

// Keys from the script, and the real time the game takes to answer each one:
// from the moment a key is handed over until the game waits again.
class TimedKeys : public HeadlessBackend {
public:
    // Entering any wait ends the measurement of the previous key, and the base class's wait comes
    // between the two readings of the clock, so its own time is not counted.
    void wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
              std::deque<std::uint8_t>& keys) override {
        if (answering_) longest = std::max(longest, Clock::now() - handedOver_);
        answering_ = false;
        HeadlessBackend::wait(screen, kind, deadline, keys);
        // A delay hands over no key, so it starts no new measurement; work done between a delay
        // and the next wait is charged to no key.
        if (kind != WaitKind::Delay) {
            answering_ = true;
            handedOver_ = Clock::now();
        }
    }
    // The key that ends the program is followed by no further wait, so its time is taken here.
    void finish(const Screen& screen, int code) override {
        if (answering_) longest = std::max(longest, Clock::now() - handedOver_);
        HeadlessBackend::finish(screen, code);
    }
    Clock::duration longest{};

private:
    // False until the first key is handed over, which keeps the start-up out of `longest`.
    bool answering_ = false;
    Clock::time_point handedOver_{};
};

// What the walkthrough must show in a language besides its "? " lines.
struct Expected {
    Language language;
    const char* statusTitle;  // row 2 of the status screen
    std::vector<std::pair<std::string, std::string>> dayEnds;
    std::string farewell1, farewell2;
};

void playTheWalkthrough(const Expected& e) {
    const Walkthrough w = readWalkthrough(KORVAN2_SOURCE_DIR "/tests/story/walkthrough.keys");
    test::InLanguage language(e.language);
    TimedKeys keys;
    for (const auto& k : w.keys) keys.press(k);
    Console con(keys);
    test::ScriptedRandom random;
    test::FixedSystemProbe probe;
    Game g(con, World::inDirectory(test::worldDirOf(e.language)), random, probe);

    try {
        runGame(g);
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    } catch (const ScriptEnded&) {
        FAIL() << "the keys ran out on day " << g.s.day << " at " << kam::toUtf8(g.s.clock)
               << ", location " << g.s.location << ", score " << g.s.score << "\n"
               << test::dump(keys.lastStop().screen);
    }
    ASSERT_EQ(keys.exitCode(), 0);

    // Every key was read where the script expects it, on the screen it names.
    std::vector<const HeadlessBackend::Stop*> reads;
    for (const auto& stop : keys.stops())
        if (stop.kind != WaitKind::Delay) reads.push_back(&stop);
    ASSERT_EQ(reads.size(), w.keys.size());
    const auto& shows = e.language == Language::English ? w.showsInEnglish : w.shows;
    EXPECT_EQ(shows.size(), w.shows.size()) << "an expectation lacks its English";
    for (const auto& [n, texts] : shows)
        for (const auto& text : texts)
            EXPECT_TRUE(screenShows(reads.at(n)->screen, text))
                << "before key " << n << " the screen does not show \"" << text << "\":\n"
                << test::dump(reads.at(n)->screen);

    // Each day ends on its mark: the status screens just before "d".
    std::vector<std::pair<std::string, std::string>> dayEnds;
    for (const auto* stop : reads)
        if (stop->screen.rowText(2).find(e.statusTitle) != std::string::npos)
            dayEnds.emplace_back(stop->screen.rowText(13), stop->screen.rowText(15));
    EXPECT_EQ(dayEnds, e.dayEnds);

    EXPECT_EQ(g.s.score, 850);
    EXPECT_EQ(g.s.day, 4);
    EXPECT_EQ(g.s.location, 68);
    // The briefcase is carried under its Slovak name, as saved games keep it.
    EXPECT_EQ(g.s.slot(9), "Aktovku"_k);

    const Screen& last = keys.finalScreen();
    EXPECT_EQ(last.rowText(1), e.farewell1);
    EXPECT_EQ(last.rowText(2), e.farewell2);
    for (int r = 3; r <= Screen::kRows; ++r) EXPECT_EQ(last.rowText(r), "") << r;
    EXPECT_EQ(last.at(1, 1).fg(), LightGray);
    EXPECT_EQ(last.at(1, 1).bg(), Black);

    std::cout << "[ walkthrough ] " << codeOf(e.language) << ": " << w.keys.size() << " keys, "
              << keys.stops().size() << " waits, game time "
              << std::chrono::duration_cast<std::chrono::milliseconds>(keys.elapsed()).count()
              << " ms; the slowest key was answered in "
              << std::chrono::duration_cast<std::chrono::microseconds>(keys.longest).count()
              << " us\n";
}

const std::string col10(9, ' ');

TEST(Walkthrough, TheWholeGameIsWonWithAllItsPoints) {
    playTheWalkthrough({Language::Slovak,
                        "Status quo",
                        {
                            {col10 + "Deň: Pondelok", col10 + "Skóre: 200 bodov z 850 možných"},
                            {col10 + "Deň: Utorok", col10 + "Skóre: 400 bodov z 850 možných"},
                            {col10 + "Deň: Streda", col10 + "Skóre: 500 bodov z 850 možných"},
                        },
                        "Dovidenia pri ďalších textovkách od firmy KORVAN.",
                        "Na trhu čoskoro: \"Organizácia Korvan 3 - Noc v prístave\""});
}

TEST(Walkthrough, TheSameKeysWinTheGameInEnglish) {
    playTheWalkthrough(
        {Language::English,
         "Status quo",
         {
             {col10 + "Day: Monday", col10 + "Score: 200 points out of a possible 850"},
             {col10 + "Day: Tuesday", col10 + "Score: 400 points out of a possible 850"},
             {col10 + "Day: Wednesday", col10 + "Score: 500 points out of a possible 850"},
         },
         "See you in the next text adventures from KORVAN.",
         "Coming soon: \"Organization Korvan 3 - Night in the Harbor\""});
}

}  // namespace
}  // namespace korvan
