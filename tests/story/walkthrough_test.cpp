// The whole game won in its own world: the keys of walkthrough.keys from the
// title menu to the escape, through the game's real start-up and turn loop.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "console/keys.h"
#include "harness.h"
#include "headless/headless.h"
#include "play/turn_loop.h"

namespace korvan {
namespace {

using Clock = std::chrono::steady_clock;

struct Walkthrough {
    std::vector<std::string> keys;  // one keystroke each
    // Texts the screen shows when the game reads key n.
    std::map<std::size_t, std::vector<std::string>> shows;
};

Walkthrough readWalkthrough(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    Walkthrough w;
    const std::map<std::string, std::string> named = {
        {"<up>", std::string{'\0', char(key::scan::Up)}},
        {"<down>", std::string{'\0', char(key::scan::Down)}},
        {"<left>", std::string{'\0', char(key::scan::Left)}},
        {"<right>", std::string{'\0', char(key::scan::Right)}},
        {"<enter>", "\r"},
        {"<space>", " "},
    };
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("? ", 0) == 0) {
            w.shows[w.keys.size()].push_back(line.substr(2));
            continue;
        }
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word) {
            if (const auto it = named.find(word); it != named.end()) {
                w.keys.push_back(it->second);
            } else {
                for (char c : word) w.keys.emplace_back(1, c);
            }
        }
    }
    return w;
}

bool screenShows(const Screen& s, const std::string& text) {
    for (int r = 1; r <= Screen::kRows; ++r)
        if (s.rowText(r).find(text) != std::string::npos) return true;
    return false;
}

// Keys from the script, and the real time the game takes to answer each one:
// from the moment a key is handed over until the game waits again.
class TimedKeys : public HeadlessBackend {
public:
    void wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
              std::deque<std::uint8_t>& keys) override {
        if (answering_) longest = std::max(longest, Clock::now() - handedOver_);
        answering_ = false;
        HeadlessBackend::wait(screen, kind, deadline, keys);
        if (kind != WaitKind::Delay) {
            answering_ = true;
            handedOver_ = Clock::now();
        }
    }
    void finish(const Screen& screen, int code) override {
        if (answering_) longest = std::max(longest, Clock::now() - handedOver_);
        HeadlessBackend::finish(screen, code);
    }
    Clock::duration longest{};

private:
    bool answering_ = false;
    Clock::time_point handedOver_{};
};

TEST(Walkthrough, TheWholeGameIsWonWithAllItsPoints) {
    const Walkthrough w = readWalkthrough(KORVAN2_SOURCE_DIR "/tests/story/walkthrough.keys");
    TimedKeys keys;
    for (const auto& k : w.keys) keys.press(k);
    Console con(keys);
    test::ScriptedRandom random;
    test::FixedSystemProbe probe;
    Game g(con, World::inDirectory(KORVAN2_BINARY_DIR), random, probe);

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
    for (const auto& [n, texts] : w.shows)
        for (const auto& text : texts)
            EXPECT_TRUE(screenShows(reads.at(n)->screen, text))
                << "before key " << n << " the screen does not show \"" << text << "\":\n"
                << test::dump(reads.at(n)->screen);

    // Each day ends on its mark: the status screens just before "d".
    std::vector<std::pair<std::string, std::string>> dayEnds;
    for (const auto* stop : reads)
        if (stop->screen.rowText(2).find("Status quo") != std::string::npos)
            dayEnds.emplace_back(stop->screen.rowText(13), stop->screen.rowText(15));
    const std::string col10(9, ' ');
    const std::vector<std::pair<std::string, std::string>> marks = {
        {col10 + "Deň: Pondelok", col10 + "Skóre: 200 bodov z 850 možných"},
        {col10 + "Deň: Utorok", col10 + "Skóre: 400 bodov z 850 možných"},
        {col10 + "Deň: Streda", col10 + "Skóre: 500 bodov z 850 možných"},
    };
    EXPECT_EQ(dayEnds, marks);

    EXPECT_EQ(g.s.score, 850);
    EXPECT_EQ(g.s.day, 4);
    EXPECT_EQ(g.s.location, 68);
    EXPECT_EQ(g.s.slot(9), "Aktovku"_k);

    const Screen& last = keys.finalScreen();
    EXPECT_EQ(last.rowText(1), "Dovidenia pri ďalších textovkách od firmy KORVAN.");
    EXPECT_EQ(last.rowText(2), "Na trhu čoskoro: \"Organizácia Korvan 3 - Noc v prístave\"");
    for (int r = 3; r <= Screen::kRows; ++r) EXPECT_EQ(last.rowText(r), "") << r;
    EXPECT_EQ(last.at(1, 1).fg(), LightGray);
    EXPECT_EQ(last.at(1, 1).bg(), Black);

    std::cout << "[ walkthrough ] " << w.keys.size() << " keys, " << keys.stops().size()
              << " waits, game time "
              << std::chrono::duration_cast<std::chrono::milliseconds>(keys.elapsed()).count()
              << " ms; the slowest key was answered in "
              << std::chrono::duration_cast<std::chrono::microseconds>(keys.longest).count()
              << " us\n";
}

}  // namespace
}  // namespace korvan
