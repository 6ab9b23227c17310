#include "console/console.h"

#include <gtest/gtest.h>

#include "console/kamenicky.h"
#include "console/keys.h"
#include "headless/headless.h"

namespace korvan {
namespace {

using namespace std::chrono_literals;

class ConsoleTest : public ::testing::Test {
protected:
    HeadlessBackend keys;
    Console con{keys};
};

TEST_F(ConsoleTest, DelayIsTimedOnTheVirtualClockAndShowsTheScreen) {
    con.writeAt(1, 21, "- Na sever sa nedá ísť!"_k);
    con.delaySteps(1000);
    ASSERT_EQ(keys.stops().size(), 1u);
    const auto& stop = keys.stops()[0];
    EXPECT_EQ(stop.kind, WaitKind::Delay);
    EXPECT_EQ(stop.until - stop.at, 1'499'800'000ns);
    EXPECT_EQ(stop.screen.rowText(21), "- Na sever sa nedá ísť!");
    EXPECT_EQ(keys.elapsed(), 1'499'800'000ns);

    con.delaySteps(0);
    EXPECT_EQ(keys.stops().size(), 1u);
    for (int i = 0; i < 10; ++i) con.delaySteps(50);
    EXPECT_EQ(keys.elapsed(), 1'499'800'000ns + 500 * 1'499'800ns);
}

TEST_F(ConsoleTest, WaitForAnyKeyLeavesTheKeyWaiting) {
    keys.type("h");
    EXPECT_FALSE(con.keyWaiting());
    con.waitForAnyKey();
    EXPECT_TRUE(con.keyWaiting());
    con.waitForAnyKey();  // returns at once: the key is still there
    EXPECT_EQ(con.readKey(), 'h');
    EXPECT_EQ(keys.stops().size(), 1u);
}

TEST_F(ConsoleTest, WaitForKeyDiscardsOtherKeys) {
    keys.type("ab");
    keys.pressUp();
    keys.type("1x");
    con.waitForKey('1');
    EXPECT_EQ(con.readKey(), 'x');
}

TEST_F(ConsoleTest, ExtendedKeysArriveAsTwoBytes) {
    keys.pressF(7);
    keys.pressLeft();
    EXPECT_EQ(con.readKey(), 0);
    EXPECT_EQ(con.readKey(), 'A');
    EXPECT_EQ(con.readKey(), 0);
    EXPECT_EQ(con.readKey(), 'K');
}

TEST_F(ConsoleTest, ScriptRunningOutStopsTheGameWhereItWaits) {
    con.writeAt(1, 1, "čakám"_k);
    EXPECT_THROW(con.readKey(), ScriptEnded);
    EXPECT_EQ(keys.lastStop().kind, WaitKind::Key);
    EXPECT_EQ(keys.lastStop().screen.rowText(1), "čakám");
}

TEST_F(ConsoleTest, LineInputEchoesAndEdits) {
    con.gotoXY(5, 20);
    keys.type("hraa");
    keys.press(std::string(1, char(key::Backspace)));
    keys.pressLeft();  // ignored, its scan code too
    keys.type("1");
    keys.press("\x91");  // ž in Kamenický
    keys.pressEnter();
    EXPECT_EQ(con.readLine(), "hra1\x91");
    EXPECT_EQ(con.screen().rowText(20), "    hra1ž");
    EXPECT_EQ(con.screen().whereX(), 1);
    EXPECT_EQ(con.screen().whereY(), 21);
    EXPECT_EQ(keys.lastStop().kind, WaitKind::Line);
}

TEST_F(ConsoleTest, LineInputEscClearsAndLengthIsCapped) {
    con.gotoXY(5, 20);
    keys.type("abc");
    keys.pressEsc();
    keys.type(std::string(130, 'x'));
    keys.pressEnter();
    const std::string line = con.readLine().value_or("(none)");
    EXPECT_EQ(line, std::string(126, 'x'));
    EXPECT_EQ(con.screen().rowText(20), "    " + std::string(76, 'x'));
    EXPECT_EQ(con.screen().rowText(21), std::string(50, 'x'));
    keys.type("ab");
    keys.press("\x08");
    keys.press("\x08");
    keys.press("\x08");  // nothing more to delete
    keys.pressEnter();
    con.gotoXY(1, 10);
    EXPECT_EQ(con.readLine(), "");
    EXPECT_EQ(con.screen().rowText(10), "");
}

// A long name wraps at the window's right edge; Backspace at the wrap goes
// back to the last column of the row above, where the cursor then stands,
// in the whole screen as in a smaller window.
TEST_F(ConsoleTest, BackspaceAtTheWrapOfALongLineGoesBackToTheLastColumn) {
    const struct {
        int left, top, right, bottom;  // the window
        int x, y;                      // where the input starts in it
    } cases[] = {{1, 1, 80, 25, 5, 20}, {11, 5, 40, 10, 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "window from column " << c.left);
        HeadlessBackend script;
        Console console{script};
        console.setWindow(c.left, c.top, c.right, c.bottom);
        console.gotoXY(c.x, c.y);
        const int width = c.right - c.left + 1;
        const int toTheEdge = width - c.x + 1;  // fills the row to its last column
        script.type(std::string(static_cast<std::size_t>(toTheEdge), 'a'));
        script.press("\x08");
        script.press("\x08");
        script.type("yz");
        script.press("\x08");
        script.pressEnter();
        const std::string typed = std::string(static_cast<std::size_t>(toTheEdge - 2), 'a') + "y";
        EXPECT_EQ(console.readLine(), typed);
        // The stops: one before each key; after the last 'a' the input has
        // wrapped, after the first Backspace it stands in the last column.
        const auto& stops = script.stops();
        ASSERT_EQ(stops.size(), static_cast<std::size_t>(toTheEdge + 6));
        const auto at = [&](std::size_t stop) {
            const Screen& s = stops[stop].screen;
            return std::pair{s.whereX(), s.whereY()};
        };
        const auto k = static_cast<std::size_t>(toTheEdge);
        EXPECT_EQ(at(k - 1), std::pair(width, c.y));
        EXPECT_EQ(at(k), std::pair(1, c.y + 1));
        EXPECT_EQ(at(k + 1), std::pair(width, c.y));
        EXPECT_EQ(at(k + 2), std::pair(width - 1, c.y));
        EXPECT_EQ(at(k + 4), std::pair(1, c.y + 1));
        EXPECT_EQ(at(k + 5), std::pair(width, c.y));
        const int row = c.top + c.y - 1;
        const std::string bytes = console.screen().rowBytes(row);
        EXPECT_EQ(bytes.substr(static_cast<std::size_t>(c.left + c.x - 2),
                               static_cast<std::size_t>(toTheEdge)),
                  typed + " ");
        EXPECT_EQ(console.screen().at(c.left, row + 1).ch, ' ');
    }
}

TEST_F(ConsoleTest, TonesBeepOncePerToneAndIgnoreLowFrequencies) {
    con.toneOn(700);
    con.toneOn(700);
    con.toneOff();
    con.toneOn(18);
    con.toneOff();
    con.toneOn(19);
    con.toneOff();
    EXPECT_EQ(keys.beeps(), 2);
}

TEST_F(ConsoleTest, TonesSoundAtThePitchOfTheTimersWholeDivisor) {
    con.toneOn(700);  // divisor 1704
    con.delaySteps(30);
    con.toneOff();
    con.toneOff();
    con.toneOn(1000);  // divisor 1193
    ASSERT_EQ(keys.tones().size(), 2u);
    EXPECT_DOUBLE_EQ(keys.tones()[0].hertz, 1193180.0 / 1704);
    EXPECT_EQ(keys.tones()[0].from, std::chrono::nanoseconds{0});
    EXPECT_EQ(keys.tones()[0].to, 30 * Console::kStep);
    EXPECT_DOUBLE_EQ(keys.tones()[1].hertz, 1193180.0 / 1193);
    EXPECT_FALSE(keys.tones()[1].to.has_value());
}

TEST_F(ConsoleTest, ExitEndsWithItsCodeAndKeepsTheLastScreen) {
    con.writeAt(1, 1, "Koniec"_k);
    try {
        con.exitProgram(0);
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(keys.exitCode(), 0);
    EXPECT_EQ(keys.finalScreen().rowText(1), "Koniec");
}

// A front hears what a wait is about only when there is a wait: a command
// key left waiting by the screen before is read at once.
TEST(ConsoleCue, ACommandKeyThatAlreadyWaitsIsReadWithoutTellingTheFront) {
    struct Recorder : HeadlessBackend {
        void cue(Cue c) override { cues.push_back(c); }
        std::vector<Cue> cues;
    } front;
    Console con{front};
    front.type("hp");
    con.cue(Cue::Command);
    EXPECT_EQ(con.readKey(), 'h');
    con.waitForAnyKey();    // as a result's last screen does: a pause told
    con.cue(Cue::Command);  // "p" waits already
    con.cue(Cue::Arrival);  // told whatever waits
    EXPECT_EQ(con.readKey(), 'p');
    EXPECT_EQ(front.cues, (std::vector<Cue>{Cue::Command, Cue::Pause, Cue::Arrival}));
    // A pause whose key waits already is no wait either.
    front.type("q");
    con.waitForAnyKey();
    con.waitForAnyKey();
    EXPECT_EQ(front.cues.size(), 4u);
    EXPECT_EQ(front.cues.back(), Cue::Pause);
}

// The front hears which key a "Stlač ENTER" waits for before each wait of
// it, and not when the keys that end it are already there.
TEST(ConsoleCue, WaitingForOneKeyTellsTheFrontWhichBeforeEachWait) {
    struct Recorder : HeadlessBackend {
        void expect(std::uint8_t k) override { expected.push_back(k); }
        std::vector<std::uint8_t> expected;
    } front;
    Console con{front};
    front.type("x1");
    con.waitForKey('1');
    EXPECT_EQ(front.expected, (std::vector<std::uint8_t>{'1', '1'}));
    front.expected.clear();
    front.press("ab\r");  // one keystroke of three bytes: no wait between them
    con.waitForKey(key::Enter);
    EXPECT_EQ(front.expected, (std::vector<std::uint8_t>{key::Enter}));
}

}  // namespace
}  // namespace korvan
