/*
 * Plays scripted keys through the turn loop and compares what the screen held at each wait with
 * the expected rows, byte for byte or as text. A test sets fields of the harness's state or queues
 * keys first, then calls run, whose result says whether the script ran out, the game exited or the
 * called function returned. The recorded stops keep a screen for each wait, so a test can look
 * back at a message already wiped. Some tests replace a data file in the harness's directory
 * before running, and two call a single game function instead of the whole loop.
 */
#include "game/turn_screen.h"

#include <gtest/gtest.h>

#include "console/kamenicky.h"
#include "game/load.h"
#include "game/walking.h"
#include "harness.h"
#include "rows.h"

namespace korvan {
namespace {

using test::End;
using test::framed;
using test::Harness;
using test::kShadeRow;
using test::turns;

// Fills a row up to its width with blanks, so that a whole row can be compared. The width counts
// bytes, which works because the code page has one byte a character; a UTF-8 text would come out
// short. A text longer than the width would be cut.
std::string pad(std::string_view kamenicky, std::size_t width = 80) {
    std::string bytes(kamenicky);
    bytes.resize(width, ' ');
    return bytes;
}

TEST(TurnScreen, LocationWithAllExits) {
    Harness h;
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    const Screen& s = h.keys.lastStop().screen;
    EXPECT_EQ(s.rowBytes(1), pad(" Choď na: ↑ - Sever, ↓ - Juh, ← - Západ, → - Východ"_k));
    // The key help takes 51 columns, so the 29 blanks after it reach column 80. Substring 51
    // counts from zero and begins at column 52.
    EXPECT_EQ(s.rowBytes(1).substr(51), std::string(29, ' '));
    EXPECT_EQ(s.rowBytes(2),
              pad(" H - Hľadaj, P - Preskúmaj, V - Vezmi, O - Použi, C - Čakaj, Q - Stav"_k));
    EXPECT_EQ(s.rowBytes(3),
              pad(" I - Inventár, D - Ďalší deň, W - Pomoc, S - Save, L - Load, X - Koniec"_k));
    // One corner, 78 line characters and the other corner make the full 80 columns.
    EXPECT_EQ(s.rowBytes(4), "\xDA" + std::string(78, '\xC4') + "\xBF");
    EXPECT_EQ(s.rowText(5), framed("Miesto 1, riadok 1."));
    EXPECT_EQ(s.rowText(6), framed("Miesto 1, riadok 2."));
    // The description owns rows 5 to 13. This place fills two of them, and the other seven must
    // still be blank inside the frame.
    for (int r = 7; r <= 13; ++r) EXPECT_EQ(s.rowText(r), framed("")) << r;
    EXPECT_EQ(s.rowText(14), framed("Vidíš: telefónny zoznam a telefón."));
    EXPECT_EQ(s.rowText(15), framed(""));
    EXPECT_EQ(s.rowText(16), framed("Môžeš ísť na: sever, juh, východ, západ."));
    EXPECT_EQ(s.rowBytes(17), "\xC0" + std::string(78, '\xC4') + "\xD9");
    for (int r = 18; r <= 24; ++r) EXPECT_EQ(s.rowBytes(r), kShadeRow) << r;
    EXPECT_EQ(s.rowText(25),
              "Organizácia Korvan 2 - Mestá bez zákonov       Deň: 1   Čas: 8:00   Skóre: 0");
    // The colours are checked in all 80 columns, the frame's two sides included. Note that at()
    // takes the column first and the row second.
    for (int c = 1; c <= 80; ++c) {
        EXPECT_EQ(s.at(c, 10).fg(), Black);
        EXPECT_EQ(s.at(c, 10).bg(), LightGray);
    }
}

TEST(TurnScreen, LocationWithoutExitsAndWithNorthAndEastOnly) {
    Harness h;
    h.s.location = 2;
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    // With no exits the sentence goes on row 15, while row 16 still gets its opening words with
    // nothing after them.
    EXPECT_EQ(h.row(15), framed("Nemôžeš ísť nikam."));
    EXPECT_EQ(h.row(16), framed("Môžeš ísť na: "));
    EXPECT_EQ(h.row(14), framed("Nevidíš nič zaujímavého."));

    Harness h3;
    h3.s.location = 3;
    ASSERT_EQ(h3.run(turns), End::ScriptEnded);
    // The list ends with a full stop only when all four directions are open; a shorter one keeps
    // the comma and blank after its last direction.
    EXPECT_EQ(h3.row(16), framed("Môžeš ísť na: sever, východ, "));
    EXPECT_EQ(h3.row(15), framed(""));
}

struct Seen {
    int location;
    // Runs after the location is set and before the things are shown, so it changes just the
    // fields that the case is about.
    std::function<void(GameState&)> set;
    const char* text;  // nullptr: nothing in view
};

TEST(TurnScreen, AllNineDescriptionLinesAreDrawn) {
    Harness h;
    std::string description = "1 :Riadok 1 popisu.\n";
    for (int line = 2; line <= 10; ++line)
        description += "Riadok " + std::to_string(line) + " popisu.\n";
    // Must come before the run, which reads the description from this file. It holds a record for
    // location 1 alone, the place where the harness starts.
    test::writeKamenickyFile(h.dir.path() / "popisy.dat", description);
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    const Screen& s = h.keys.lastStop().screen;
    for (int line = 1; line <= 9; ++line)
        EXPECT_EQ(s.rowText(4 + line), framed("Riadok " + std::to_string(line) + " popisu."))
            << "line " << line;
    // A tenth line is not the location's: the things in view come below.
    EXPECT_EQ(s.rowText(14), framed("Vidíš: telefónny zoznam a telefón."));
}

TEST(TurnScreen, ThingsInViewLastMatchingRowWins) {
    auto none = [](GameState&) {};
    // Several cases differ by one field to show which row takes over. At 69, briefcaseState 2
    // changes nothing while the boss is in his first state; together with bossState 2 it drops the
    // briefcase, and bossState 3 empties the view. At 50, killerPresent adds the killer at 1 but
    // not at 2.
    const Seen cases[] = {
        {1, none, "telefónny zoznam a telefón."},
        {8, none, "záchod a knihu."},
        {8, [](GameState& s) { s.bookPresent = 0; }, "záchod."},
        {28, none, "telefónnu búdku."},
        {37, none, "bankomat."},
        {41, none, "pašeráka."},
        {50, none, "kroniku."},
        {50, [](GameState& s) { s.killerPresent = 1; }, "kroniku a zabijáka."},
        {50, [](GameState& s) { s.killerPresent = 2; }, "kroniku."},
        {55, none, "pokladňu."},
        {72, none, "telefón."},
        {35, none, nullptr},
        {35, [](GameState& s) { s.deadCardState = 1; }, "ID Karta (mŕtvoly)."},
        {35, [](GameState& s) { s.deadCardState = 2; }, nullptr},
        {51, none, "kamene."},
        {51, [](GameState& s) { s.stonesIntact = 0; }, "odhrabané kamene."},
        {51, [](GameState& s) { s.stonesIntact = 0, s.corpseState = 1; },
         "odhrabané kamene a mŕtvolu."},
        {51, [](GameState& s) { s.stonesIntact = 0, s.corpseState = 2; }, "odhrabané kamene."},
        {51, [](GameState& s) { s.stonesIntact = 2; }, nullptr},
        {56, none, "slovenského policajta."},
        {56, [](GameState& s) { s.slovakPolicemanPresent = 0; }, nullptr},
        {57, none, "ruského policajta."},
        {57, [](GameState& s) { s.russianPolicemanPresent = 0; }, nullptr},
        {69, none, "šéfa mafie a aktovku."},
        {69, [](GameState& s) { s.briefcaseState = 2; }, "šéfa mafie a aktovku."},
        {69, [](GameState& s) { s.bossState = 2; }, "mŕtveho šéfa mafie a aktovku."},
        {69, [](GameState& s) { s.bossState = 2, s.briefcaseState = 2; }, "mŕtveho šéfa mafie."},
        {69, [](GameState& s) { s.bossState = 3; }, nullptr},
        {4, none, nullptr},
    };
    for (const auto& c : cases) {
        Harness h;
        h.s.location = static_cast<std::int16_t>(c.location);
        c.set(h.s);
        // Called without the turn loop, so no frame is drawn: the row begins with two blanks where
        // the other tests expect a framed text.
        ASSERT_EQ(h.run([](Game& g) { showVisibleThings(g); }), End::Returned);
        const std::string expected =
            c.text ? std::string("Vidíš: ") + c.text : "Nevidíš nič zaujímavého.";
        EXPECT_EQ(h.row(14), "  " + expected) << "location " << c.location;
    }
}

TEST(Walking, ArrowsMoveAlongTheExits) {
    Harness h;
    h.keys.pressRight();  // 1 -> 8
    h.keys.pressUp();     // 8 -> 1
    // The way down is taken from 1, so it leads to 3 only if the two moves before it were made.
    h.keys.pressDown();   // 1 -> 3
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    EXPECT_EQ(h.s.location, 3);
    EXPECT_EQ(h.row(5), framed("Miesto 3, riadok 1."));
}

TEST(Walking, BlockedDirectionShowsTheMessageForItsDelay) {
    Harness h;
    h.s.location = 3;
    h.keys.pressLeft();
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    // One wait for the arrow, one delay with the message, and the wait of the next turn, where the
    // script has run out.
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[1].kind, WaitKind::Delay);
    EXPECT_EQ(stops[1].until - stops[1].at, 1000 * Console::kStep);
    // The message is exactly 23 characters, so pad adds nothing here; the other 57 columns must
    // still show the shade.
    EXPECT_EQ(stops[1].screen.rowBytes(21),
              pad("- Na západ sa nedá ísť!"_k, 23) + std::string(57, '\xB0'));
    EXPECT_EQ(stops[2].screen, stops[0].screen);  // redrawn unchanged
    EXPECT_EQ(h.s.location, 3);

    // The blanks that wipe the message are seen only until the redraw.
    Harness once;
    once.s.location = 3;
    once.keys.pressLeft();
    // Outside the loop the test has to do the turn's preparation itself: load the place, then draw
    // the shade that the rest of row 21 is compared with.
    loadLocation(once.game);
    drawTurnBackground(once.game);
    ASSERT_EQ(once.run([](Game& g) { goWest(g); }), End::Returned);
    // The wipe is 29 blanks wide, six more than this message, and leaves 51 columns of shade.
    EXPECT_EQ(once.screen().rowBytes(21), std::string(29, ' ') + std::string(51, '\xB0'));
}

TEST(Dispatch, KeysWithoutACommandOnlyRedraw) {
    Harness h;
    // Commands are small letters: "h" searches, but the capital does nothing.
    h.keys.type("H");
    h.keys.pressF(1);
    h.keys.type("z");
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    // Three ignored keys give three waits, and the fourth is where the script ends.
    ASSERT_EQ(stops.size(), 4u);
    for (const auto& stop : stops) EXPECT_EQ(stop.screen, stops[0].screen);
    EXPECT_EQ(h.s.location, 1);
}

TEST(DeathScreen, EnterLeftWaitingClosesItAtOnce) {
    Harness h;
    h.s.location = 9;
    h.keys.pressEnter();
    ASSERT_EQ(h.run(turns), End::Exited);
    EXPECT_EQ(h.keys.exitCode(), 0);
    ASSERT_EQ(h.keys.stops().size(), 1u);  // only the deadly location's own screen
    EXPECT_EQ(h.keys.stops()[0].screen.rowText(5), framed("Miesto 9, riadok 1."));
    const Screen& last = h.keys.finalScreen();
    EXPECT_EQ(last.rowText(1), "Lúčim sa s tebou s heslom: Skús to ešte raz!");
    // The farewell stands alone on a cleared screen, in light gray on black again instead of the
    // turn screen's colours.
    for (int r = 2; r <= 25; ++r) EXPECT_EQ(last.rowText(r), "") << r;
    EXPECT_EQ(last.at(1, 1).fg(), LightGray);
    EXPECT_EQ(last.at(80, 25).bg(), Black);
}

// Exit 99 on any one side is death as soon as the location is shown; any
// other number there is an ordinary way.
TEST(DeathScreen, ADeadlyExitOnAnySingleSideKills) {
    struct Case {
        const char* side;
        // Fixed columns after the three of the key: north, south, east and west begin at offsets
        // 3, 6, 9 and 12, each two characters wide. In "9 :0  99 0  0 " the 99 at offset 6 is
        // therefore the south side.
        const char* exits;  // location 9's line of smery.dat
        bool deadly;
    };
    const Case cases[] = {
        {"north", "9 :99 0  0  0 ", true},     {"south", "9 :0  99 0  0 ", true},
        {"east", "9 :0  0  99 0 ", true},      {"west", "9 :0  0  0  99", true},
        {"west, 98", "9 :0  0  0  98", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        Harness h;
        test::writeKamenickyFile(h.dir.path() / "smery.dat",
                                 std::string("1 :2  3  8  4 \n") + c.exits + "\n");
        h.s.location = 9;
        h.keys.pressEnter();
        // The same Enter serves both outcomes: it closes the game after a death, but at the
        // ordinary place it is a key without a command, and the script then runs out.
        EXPECT_EQ(h.run(turns), c.deadly ? End::Exited : End::ScriptEnded);
        ASSERT_FALSE(h.keys.stops().empty());
        EXPECT_EQ(h.keys.stops()[0].screen.rowText(5), framed("Miesto 9, riadok 1."));
        if (c.deadly) {
            EXPECT_EQ(h.keys.exitCode(), 0);
            EXPECT_EQ(h.keys.finalScreen().rowText(1),
                      "Lúčim sa s tebou s heslom: Skús to ešte raz!");
        }
    }
}

TEST(DeathScreen, AnyOtherKeyShowsTheScoreUntilEnter) {
    Harness h;
    h.s.location = 9;
    // The "x" is read at the deadly place and brings up the score; the "a" is read on the score
    // screen and must leave it as it is.
    h.keys.type("x");
    h.keys.type("a");
    h.keys.pressEnter();
    ASSERT_EQ(h.run(turns), End::Exited);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 3u);
    const Screen& death = stops[1].screen;
    EXPECT_EQ(death, stops[2].screen);
    // Centred in 80 columns: (80 - 6) / 2 gives 37 blanks. The prompt on row 24 has 11 characters,
    // and its 34.5 is rounded down to 34.
    EXPECT_EQ(death.rowText(1), std::string(37, ' ') + "KONIEC");
    EXPECT_EQ(death.rowText(6), std::string(14, ' ') + "Ľutujem, ale si mŕtvy.");
    EXPECT_EQ(death.rowText(8), std::string(14, ' ') + "Záverečné skóre: 0 bodov z 850 možných");
    EXPECT_EQ(death.rowText(10),
              std::string(14, ' ') + "Skús to ešte raz, ale trochu lepšie porozmýšľaj!");
    EXPECT_EQ(death.rowText(24), std::string(34, ' ') + "Stlač ENTER");
    EXPECT_EQ(death.rowText(25), "");
    EXPECT_EQ(death.at(1, 1).bg(), LightGray);
    EXPECT_EQ(h.keys.exitCode(), 0);
}

TEST(DataErrors, AMissingLocationStopsTheGame) {
    Harness h;
    // The harness's world has no record for this number. The error has to come out of run to the
    // caller, not end as a blank place.
    h.s.location = 33;
    EXPECT_THROW(h.run(turns), DataError);
}

}  // namespace
}  // namespace korvan
