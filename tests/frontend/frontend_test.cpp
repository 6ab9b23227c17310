/*
 * Plays scripted keys into the title menu and the screens behind it and checks what stood on the
 * screen at each wait for a key. A harness holds the keys, the random numbers, the system facts
 * and the game state; its run tells whether the code returned, exited or ran out of keys. The
 * stops it recorded are then read in order. A key that finds the script empty still leaves a stop,
 * so a run that ends that way has one stop more than the keys that were waited for. A key left
 * unread by one screen goes to the next without a stop of its own.
 */
#include "frontend/frontend.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "console/kamenicky.h"
#include "harness.h"
#include "play/turn_loop.h"

namespace korvan {
namespace {

namespace fs = std::filesystem;
using test::End;
using test::Harness;
using test::k;

// A row as UTF-8 from column `col` on, trailing blanks cut.
std::string from(const Screen& s, int row, int col) {
    // Columns count from 1, hence the minus one. The row is cut while it still has one byte for
    // each column; after the change to UTF-8 an accented letter takes several bytes and the index
    // would no longer be a column.
    std::string bytes = s.rowBytes(row).substr(static_cast<std::size_t>(col - 1));
    // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole string is erased.
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    return kam::toUtf8(bytes);
}

// Blanks up to `col`, then `utf8`: a row that holds only this text.
std::string at(int col, const std::string& utf8) {
    // A text at column 26 gets 25 blanks in front. The column must be at least 1, since 0 would
    // wrap to a huge count.
    return std::string(static_cast<std::size_t>(col - 1), ' ') + utf8;
}

// One telling row is enough to know the menu by; the full picture is compared in the first test
// below.
bool isMenu(const Screen& s) { return s.rowText(11) == at(26, "│    1 - Nová hra     │"); }
bool isInfo(const Screen& s) { return s.rowText(2) == at(30, "Informácie o sytéme"); }
// Pages run from 1 to 3 and index the headings directly, so entry 0 is only a filler. The rfind at
// position 0 asks whether the row starts with the heading, which lets page 1 and page 3 go on with
// more text in that row.
bool isCredits(const Screen& s, int page) {
    const char* heads[] = {"", "Názov hry:", "Poďakovanie:", "Pozdravy"};
    return s.rowText(2) == at(35, "Credits") && from(s, 5, 2).rfind(heads[page], 0) == 0;
}
bool isIntroduction(const Screen& s) { return s.rowText(24) == at(37, "Stlač ENTER"); }

TEST(TitleMenu, Screen) {
    Harness h;
    // The colours and the small window are set wrong on purpose: the menu has to undo them itself,
    // or its boxes and the edge rows checked below come out different.
    h.con.textColor(White);
    h.con.textBackground(Blue);
    h.con.setWindow(10, 10, 20, 20);
    ASSERT_EQ(h.run(titleMenu), End::ScriptEnded);
    const Screen& s = h.keys.lastStop().screen;
    // The array has 26 entries so that screen rows 1 to 25 are its indices. A row left null must
    // be blank on the screen.
    const char* rows[26] = {};
    rows[3] = "┌──────────────────────────────┐";
    rows[4] = "│     Organizácia Korvan 2     │";
    rows[5] = "└──────────────────────────────┘";
    rows[9] = "┌─────────────────────┐";
    rows[11] = "│    1 - Nová hra     │";
    rows[13] = "│    2 - Load hry     │";
    rows[15] = "│    3 - Credits      │";
    rows[17] = "│    4 - Informácie   │";
    rows[19] = "│    5 - Exit         │";
    rows[21] = "└─────────────────────┘";
    for (int r = 10; r <= 20; r += 2) rows[r] = "│                     │";
    for (int r = 1; r <= 25; ++r) {
        if (!rows[r])
            EXPECT_EQ(s.rowText(r), "") << r;
        else
            EXPECT_EQ(s.rowText(r), at(r <= 5 ? 22 : 26, rows[r])) << r;
    }
    // Blank cells have colours too. Rows 1 and 25 lie outside the window set above, so a clearing
    // that stayed within rows 10 to 20 would be noticed here.
    for (int c = 1; c <= 80; ++c) {
        EXPECT_EQ(s.at(c, 1).fg(), Black);
        EXPECT_EQ(s.at(c, 25).bg(), LightGray);
    }
    EXPECT_FALSE(s.cursorVisible());
    EXPECT_EQ(h.keys.lastStop().kind, WaitKind::Key);
}

TEST(TitleMenu, KeysWithoutAMeaningRedrawAndEveryByteIsAChoice) {
    Harness h;
    h.keys.pressEnter();
    h.keys.pressUp();
    // Alt+N arrives as a zero byte and the scan code 0x31, which is "1".
    h.keys.pressExtended(0x31);
    ASSERT_EQ(h.run(titleMenu), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    // Enter and the two bytes of the arrow each redraw the menu; the arrow's
    // second byte is read without a wait.
    ASSERT_EQ(stops.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(isMenu(stops[i].screen)) << i;
    EXPECT_TRUE(isIntroduction(stops[3].screen)) << test::dump(stops[3].screen);
}

TEST(TitleMenu, InformationScreenLeavesItsKeyForTheMenu) {
    Harness h;
    h.keys.type("44");
    ASSERT_EQ(h.run(titleMenu), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    // The first "4" opens the figures and the second closes them. The menu then reads that same
    // second key without waiting, so no menu stop comes between the two information screens.
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_TRUE(isMenu(stops[0].screen));
    EXPECT_TRUE(isInfo(stops[1].screen));
    EXPECT_TRUE(isInfo(stops[2].screen));  // the second "4" shows it again
}

TEST(SystemInfo, Figures) {
    using Cpu = SystemFacts::Cpu;
    using Fpu = SystemFacts::Fpu;
    // The last two rows share a processor and differ in the coprocessor, so each text has to
    // follow from its own fact.
    const struct {
        Cpu cpu;
        Fpu fpu;
        const char* cpuText;
        const char* fpuText;
    } kinds[] = {
        {Cpu::I8086, Fpu::None, "XT 8086", "nie je inštalovaný"},
        {Cpu::I80286, Fpu::I8087, "AT 80286", "XT 8087"},
        {Cpu::I80386OrLater, Fpu::I80287, "AT 80386 alebo lepší", "AT 80287"},
        {Cpu::I80386OrLater, Fpu::I80387OrLater, "AT 80386 alebo lepší", "AT 80387"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.cpuText);
        Harness h;
        // The values go in by position: 6 and 22 become "6.22". The disk capacity is 3 * 2^32 =
        // 12884901888, whose low 32 bits are all zero, so a figure cut to 32 bits would show 0.
        // The free space of 0 must still be printed as a number.
        h.probe.facts = {6, 22, 583680, 577536, 4294967296ull * 3, 0, kind.cpu, kind.fpu};
        ASSERT_EQ(h.run(showSystemInfo), End::ScriptEnded);
        const Screen& s = h.keys.lastStop().screen;
        EXPECT_EQ(s.rowText(2), at(30, "Informácie o sytéme"));
        EXPECT_EQ(s.rowText(5), at(15, "Verzia DOSu: 6.22"));
        EXPECT_EQ(s.rowText(7), at(15, "Voľná pamäť: 583680 bytov"));
        EXPECT_EQ(s.rowText(9), at(15, "Najväčší blok voľnej pamäte 577536 bytov"));
        EXPECT_EQ(s.rowText(11), at(15, "Celková kapacita disku: 12884901888 bytov"));
        EXPECT_EQ(s.rowText(13), at(15, "Volné miesto na disku: 0 bytov"));
        EXPECT_EQ(s.rowText(15), at(15, std::string("Procesora: ") + kind.cpuText));
        EXPECT_EQ(s.rowText(17), at(15, std::string("Matematický koprocesor: ") + kind.fpuText));
        EXPECT_EQ(s.rowText(21), at(15, "Organizácia Korvan 2 - Mestá bez zákonov (v1.1)"));
        EXPECT_NE(from(s, 22, 15), "");
        EXPECT_NE(from(s, 23, 15), "");
        EXPECT_EQ(s.rowText(24), "");
        for (int r : {1, 3, 4, 6, 8, 10, 12, 14, 16, 18, 19, 20, 25})
            EXPECT_EQ(s.rowText(r), "") << r;
    }
}

TEST(Credits, PagesAndTheirKeys) {
    Harness h;
    // "3", then "x" closes page 1 and is discarded by page 2, which waits
    // for "1" and discards "y" too; "1" closes page 3 and starts the
    // introduction.
    h.keys.type("3xy11");
    h.keys.pressEnter();
    ASSERT_EQ(h.run(titleMenu), End::Returned);
    const auto& stops = h.keys.stops();
    // Six keys make six stops: Enter lets the menu return, so there is no last wait on an empty
    // script.
    ASSERT_EQ(stops.size(), 6u);
    EXPECT_TRUE(isMenu(stops[0].screen));
    EXPECT_TRUE(isCredits(stops[1].screen, 1));
    EXPECT_TRUE(isCredits(stops[2].screen, 2));
    EXPECT_TRUE(isCredits(stops[3].screen, 2));
    EXPECT_TRUE(isCredits(stops[4].screen, 3));
    EXPECT_TRUE(isIntroduction(stops[5].screen));
    // The menu must hand over exactly the state of a new game. The lambda builds one on the spot,
    // because the reset works on an existing object.
    EXPECT_EQ(h.s, [] {
        GameState s;
        resetToNewGame(s);
        return s;
    }());

    const Screen& p1 = stops[1].screen;
    EXPECT_EQ(p1.rowText(5), " Názov hry: Organizácia KORVAN 2 - Mestá bez zákonov (v1.1)");
    const char* rows[] = {" Rok výroby: 1997-1998",     " Autor: Zarlin (KORVAN)",
                          " Programovanie: KORVAN",     " Námet a scenár: KORVAN",
                          " Texty a rozhovory: KORVAN", " Produkcia: KORVAN"};
    // The entries stand on every second row: i = 0 is row 7 with row 8 blank, i = 5 is row 17 with
    // row 18 blank.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p1.rowText(7 + 2 * i), rows[i]);
        EXPECT_EQ(p1.rowText(8 + 2 * i), "");
    }
    EXPECT_EQ(p1.rowText(19).substr(0, 15), " Beta testers: ");
    // The label is 15 characters long, so index 15 is column 16, where the names start. Rows 20
    // and 21 have blanks in place of the label.
    for (int r = 19; r <= 21; ++r) {
        EXPECT_EQ(p1.rowBytes(r).substr(0, 15),
                  std::string(r == 19 ? " Beta testers: " : "               "));
        EXPECT_NE(p1.rowBytes(r)[15], ' ') << r;
    }
    for (int r : {1, 3, 4, 6, 22, 23, 24, 25}) EXPECT_EQ(p1.rowText(r), "") << r;

    const Screen& p2 = stops[2].screen;
    EXPECT_EQ(p2.rowText(5), " Poďakovanie:");
    for (int r : {6, 7, 10, 11, 12, 13, 14, 15, 16})
        EXPECT_EQ(p2.rowText(r).substr(0, 3), " - ") << r;
    EXPECT_EQ(p2.rowText(8), "");
    EXPECT_EQ(p2.rowText(9), " Špeciálne poďakovanie:");
    // Row 17 has no dash of its own; its text starts in column 4, level with the entries above.
    EXPECT_EQ(p2.rowBytes(17).substr(0, 3), "   ");
    EXPECT_NE(p2.rowBytes(17)[3], ' ');
    EXPECT_EQ(p2.rowText(18), " ... a kope ďalších ľudí za kopu ďalších vecí...");
    EXPECT_EQ(p2.rowText(25), at(35, "Stlač 1"));
    for (int r = 6; r <= 17; ++r) EXPECT_EQ(p2.rowBytes(r).back(), ' ') << r;  // under 80

    const Screen& p3 = stops[4].screen;
    EXPECT_EQ(p3.rowText(5), " Pozdravy (in non-alphabetical order):");
    // Counts the greetings with a bracket. The heading in row 5 has one too but lies outside the
    // loop.
    int remarks = 0;
    for (int r = 6; r <= 14; ++r) {
        EXPECT_EQ(p3.rowText(r).substr(0, 3), " - ") << r;
        EXPECT_GT(p3.rowText(r).size(), 3u) << r;
        if (p3.rowText(r).find('(') != std::string::npos) ++remarks;
    }
    EXPECT_EQ(remarks, 1);
    EXPECT_EQ(p3.rowText(15), " - atď...");
    EXPECT_EQ(p3.rowText(16), "");
}

// The "1" that closes page 1 stays unread and is the very key page 2 wants. In the same way the
// "q" that closes page 3 reaches the menu.
TEST(Credits, OneOnTheFirstPagePassesOverTheSecond) {
    Harness h;
    h.keys.type("31q");
    ASSERT_EQ(h.run(titleMenu), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_TRUE(isMenu(stops[0].screen));
    EXPECT_TRUE(isCredits(stops[1].screen, 1));
    EXPECT_TRUE(isCredits(stops[2].screen, 3));  // page 2 never waits
    EXPECT_TRUE(isMenu(stops[3].screen));        // "q" only redraws the menu
}

TEST(Introduction, ScrolledTextWaitsForEnter) {
    Harness h;
    // The letter and the blank must be ignored: stops 1 to 3 have to show the same picture, and
    // only Enter leaves it.
    h.keys.type("1x ");
    h.keys.pressEnter();
    ASSERT_EQ(h.run(titleMenu), End::Returned);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 4u);  // the menu, then the introduction until Enter
    EXPECT_EQ(stops[2].screen, stops[1].screen);
    EXPECT_EQ(stops[3].screen, stops[1].screen);
    const Screen& s = stops[1].screen;
    EXPECT_EQ(s.rowText(1), at(21, "Organizácia Korvan 2 - Mestá bez zákonov"));
    EXPECT_EQ(s.rowText(2), "");
    EXPECT_EQ(s.rowText(3),
              at(5, "Potom, čo Zazu Rodad vystúpil zo služieb štátnej polície a stal sa"));
    EXPECT_EQ(s.rowText(15), at(5, "Zuro..."));
    EXPECT_EQ(s.rowText(22), at(5, "Veľa šťastia ti praje autor hry - Zarlin (KORVAN)!"));
    // Twenty rows of text without a gap, each starting in column 5, which is index 4.
    for (int r = 3; r <= 22; ++r) {
        EXPECT_EQ(s.rowBytes(r).substr(0, 4), "    ") << r;
        EXPECT_NE(s.rowBytes(r)[4], ' ') << r;
    }
    EXPECT_EQ(s.rowText(23), "");
    EXPECT_EQ(s.rowText(24), at(37, "Stlač ENTER"));
    EXPECT_EQ(s.rowText(25), "");
    // The window is the whole screen again.
    EXPECT_EQ(h.screen().windowLeft(), 1);
    EXPECT_EQ(h.screen().windowRight(), 80);
    EXPECT_EQ(h.screen().windowBottom(), 25);
}

// The order counts, because the drawn value is the index of the line expected on the screen.
const char* const kFarewells[] = {
    "Tak sa maj. A vráť sa!",
    "Padáááááááám!!!",
    "Ahoj a dík za spoluprácu.",
    "Príď aj nabudúce.",
    "Dovidenia pri ďalšej hre od firmy KORVAN.",
    "Maj sa! Šťastný DOS a nepadavý Windows!",
    "Veľa šťastia v reálnom živote!",
    "Koniec virtuálky, začína sa krutá realita...",
    "Hehehe... Čo už s tebou má člov... teda počítač robiť.",
    "Páni! Záverečná!",
};

TEST(ConfirmQuit, YesEndsWithARandomFarewell) {
    // The tenth value tells that the draw is over ten lines: 10 is line 1.
    for (int value = 0; value <= 10; ++value) {
        SCOPED_TRACE(value);
        Harness h;
        h.random.values = {value};
        // "5" opens the question, "?" and "x" leave it standing, and "A" says yes.
        h.keys.type("5?xA");
        ASSERT_EQ(h.run(titleMenu), End::Exited);
        EXPECT_EQ(h.keys.exitCode(), 0);
        EXPECT_EQ(h.random.seeds, 1);
        EXPECT_EQ(h.random.draws, 1);
        const Screen& question = h.keys.stops()[1].screen;
        EXPECT_EQ(question.rowText(13),
                  at(13, "POSLEDNÉ VAROVANIE: Naozaj chceš odtiaľto vypadnúť? A/N"));
        EXPECT_EQ(h.keys.stops().size(), 4u);  // the menu, then the question for each key
        const Screen& last = h.keys.finalScreen();
        EXPECT_EQ(last.rowText(1), kFarewells[value % 10]);
        for (int r = 2; r <= 25; ++r) EXPECT_EQ(last.rowText(r), "") << r;
        // Leaving must also put back light gray on black, the reverse of the menu's colours, over
        // the whole screen.
        for (int c = 1; c <= 80; ++c) {
            EXPECT_EQ(last.at(c, 1).fg(), LightGray);
            EXPECT_EQ(last.at(c, 25).bg(), Black);
        }
    }
}

TEST(ConfirmQuit, NoReturnsToTheMenuOrToPlay) {
    Harness h;
    h.keys.type("5N");
    ASSERT_EQ(h.run(titleMenu), End::ScriptEnded);
    ASSERT_EQ(h.keys.stops().size(), 3u);
    EXPECT_TRUE(isMenu(h.keys.lastStop().screen));

    // The same question asked from play, this time answered with a small "n" where the menu got a
    // capital one.
    Harness play;
    play.keys.type("xqn");
    // The loop has no end of its own; the run stops only when the keys are used up.
    ASSERT_EQ(play.run([](Game& g) {
        for (;;) runTurn(g);
    }),
              End::ScriptEnded);
    const auto& stops = play.keys.stops();
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_EQ(stops[3].screen, stops[0].screen);  // the same location, redrawn
    // A refusal must not draw a farewell.
    EXPECT_EQ(play.random.draws, 0);
}

TEST(TitleMenu, LoadingAMissingGameStartsANewOneWithoutTheIntroduction) {
    Harness h;
    const fs::path old = fs::current_path();
    // A relative file name is looked up in the working directory, so the test moves to the
    // harness's own directory, away from whatever lies where the tests were started.
    fs::current_path(h.dir.path());
    h.keys.type("2nic");
    h.keys.pressEnter();
    h.keys.pressUp();  // closes the error, then walks north from location 1
    const End end = h.run(runGame);
    // Goes back before the first ASSERT, which leaves the function at once when it fails and would
    // keep later tests in the wrong directory.
    fs::current_path(old);
    ASSERT_EQ(end, End::ScriptEnded);
    for (const auto& stop : h.keys.stops()) EXPECT_FALSE(isIntroduction(stop.screen));
    const auto& stops = h.keys.stops();
    // Guards the index below: with fewer than two stops, size() - 2 would wrap around.
    ASSERT_GE(stops.size(), 3u);
    EXPECT_NE(stops[stops.size() - 2].screen.rowText(19).find("Nastala chyba č.2"),
              std::string::npos);
    EXPECT_EQ(h.keys.beeps(), 1);
    // Location 2 instead of 1 shows that the key which closed the error was still there for the
    // game to read.
    EXPECT_EQ(h.s.location, 2);
    EXPECT_EQ(h.s.day, 1);
    EXPECT_EQ(h.s.clock, "8:00");
}

}  // namespace
}  // namespace korvan
