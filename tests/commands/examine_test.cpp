/*
 * Drives the examine command with scripted keys and checks the screens it leaves. Each test
 * prepares a Harness, sets the game state and queues its keys before the run, because the command
 * takes them one by one as it waits. The harness records a stop with a screen at each wait, so a
 * plain examination gives two stops, the choice dialog and then the text box. Expected texts come
 * from the fixture's numbered lines, which show at once which text was picked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "commands/commands.h"
#include "console/kamenicky.h"
#include "harness.h"
#include "screens.h"

namespace korvan {
namespace {

using test::boxRow;
using test::End;
using test::Harness;
using test::k;

void examine(Game& g) { examineCommand(g); }

// Builds the fixture's line n of text id, so line(3, 2) gives "Predmet 3, riadok 2." and a wrong
// text or a shifted row shows up in the failure message.
std::string line(int id, int n) {
    return "Predmet " + std::to_string(id) + ", riadok " + std::to_string(n) + ".";
}

TEST(Examine, MoneyLineEndsInTheAmount) {
    Harness h;
    h.keys.type("3");
    h.keys.type("p");
    ASSERT_EQ(h.run(examine), End::Returned);
    ASSERT_EQ(h.keys.stops().size(), 2u);
    const Screen& shown = h.keys.lastStop().screen;
    EXPECT_EQ(boxRow(shown, 1), line(3, 1));
    EXPECT_EQ(boxRow(shown, 2), line(3, 2));
    EXPECT_EQ(boxRow(shown, 3), line(3, 3) + "5000 SK.");
    EXPECT_EQ(boxRow(shown, 4), line(3, 4));
    EXPECT_EQ(boxRow(shown, 5), "");
    // The box on rows 12-16 of the shade; rows 24 and 25 blank.
    for (int row = 1; row <= 23; ++row) {
        const bool inBox = row >= 12 && row <= 16;
        EXPECT_TRUE(test::shaded(shown, row, 1, 2)) << row;
        EXPECT_TRUE(test::shaded(shown, row, 79, 80)) << row;
        // shaded() is true only if the whole span is shade, so rows outside the box must be shade
        // right across, while a box row needs just one other cell to pass.
        EXPECT_EQ(test::shaded(shown, row, 3, 78), !inBox) << row;
    }
    EXPECT_TRUE(test::blankRow(shown, 24));
    EXPECT_TRUE(test::blankRow(shown, 25));

    // The closing "p" is consumed and starts nothing.
    EXPECT_FALSE(h.con.keyWaiting());
    // The command must hand back the full-screen window; a window left at the size of the box
    // would confine whatever is written next.
    EXPECT_EQ(h.screen().windowLeft(), 1);
    EXPECT_EQ(h.screen().windowBottom(), 25);

    Harness poor;
    // A debt keeps its minus sign and is printed in the same place as a positive amount.
    poor.s.money = -300;
    poor.keys.type("3");
    poor.keys.type("p");
    ASSERT_EQ(poor.run(examine), End::Returned);
    EXPECT_EQ(boxRow(poor.keys.lastStop().screen, 3), line(3, 3) + "-300 SK.");
}

// One name held in the inventory at one place, with the text expected for it. The default for set
// does nothing but must be there, since calling an empty std::function throws.
struct Examined {
    int location;
    const char* thing;
    int textId;  // 0: no text for this name here
    std::function<void(GameState&)> set = [](GameState&) {};
};

TEST(Examine, EachThingHasItsText) {
    // The text depends on the place as well as the name: "Telefón" gives text 2 at location 1,
    // text 29 at 72 and none at 4. The first "Mŕtvolu" row sets the note as already read, or the
    // note would come up first and "x" would not close it.
    const Examined cases[] = {
        {1, "Telefónny zoznam", 1},
        {1, "Telefón", 2},
        {72, "Telefón", 29},
        {4, "Telefón", 0},
        {8, "Záchod", 12},
        {9, "Záchod", 0},
        {37, "Bankomat", 27},
        {50, "Kroniku", 14},
        {55, "Pokladňu", 15},
        {56, "Slovenského policajta", 16},
        {57, "Ruského policajta", 17},
        {4, "ID Kartu (vlastnú)", 4},
        {35, "ID Kartu (mŕtvoly)", 5},
        {4, "ID Kartu (falošnú)", 6},
        {4, "ID Kartu (zabijáka)", 7},
        {28, "Telefónnu búdku", 8},
        {8, "Knihu", 13},
        {4, "Revolver", 21},
        {69, "Aktovku", 22},
        {4, "Lopatu", 11},
        {51, "Kamene", 10},
        {51, "Odhrabané kamene", 23},
        {50, "Zabijáka", 24},
        {41, "Pašeráka", 25},
        {4, "Kreditkartu", 26},
        {4, "Cestovný lístok", 28},
        {69, "Šéfa mafie", 20},
        {69, "Mŕtveho šéfa mafie", 30},
        {51, "Mŕtvolu", 9, [](GameState& s) { s.corpseState = 1, s.corpseNoteState = 2; }},
        {51, "Mŕtvolu", 0, [](GameState& s) { s.corpseState = 2; }},
        {4, "Lampu", 0},
    };
    for (const auto& c : cases) {
        Harness h;
        h.s.location = static_cast<std::int16_t>(c.location);
        c.set(h.s);
        h.s.itemCount = 1;
        // The thing goes into slot 1, which answers to "3" at every location used here, whether
        // the place has two things of its own or none.
        h.s.slot(1) = k(c.thing);
        h.keys.type("3");
        // Even a thing without a text opens the box and waits for a key, so one script serves all
        // rows.
        h.keys.type("x");
        ASSERT_EQ(h.run(examine), End::Returned) << c.thing;
        const Screen& shown = h.keys.lastStop().screen;
        const std::string where = std::string(c.thing) + " at " + std::to_string(c.location);
        // The fixture's texts name their numbers.
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(boxRow(shown, r), c.textId ? line(c.textId, r) : "") << where;
    }
}

// With the stones moved and the corpse uncovered, the dialog lists the stones as "1" and the
// corpse as "2". The state of the note stays at its starting value, which still lets it appear.
void atTheDugOutCorpse(GameState& s) {
    s.location = 51;
    s.stonesIntact = 0;
    s.corpseState = 1;
}

TEST(Examine, TheCorpsesNoteComesOnceWithItsPoints) {
    Harness h;
    atTheDugOutCorpse(h.s);
    h.s.score = 100;
    h.keys.type("2");  // "Mŕtvolu"
    h.keys.type("x");  // only Enter leaves the note
    h.keys.pressEnter();
    h.keys.type("p");  // closes text 9
    ASSERT_EQ(h.run(examine), End::Returned);
    const auto& stops = h.keys.stops();
    // The four waits are the dialog, the note, the note again after the ignored "x", and text 9.
    ASSERT_EQ(stops.size(), 4u);

    const Screen& note = stops[1].screen;
    EXPECT_EQ(boxRow(note, 1), "Vo vrecku mŕtvoly si objavil nejaký pokrčený papier.");
    EXPECT_EQ(boxRow(note, 2), "Vyrovnal si ho a začal čítať. Je na ňom iba tento krátky odkaz:");
    EXPECT_EQ(boxRow(note, 3), "\"Stretneme sa v utorok o 13:10 v múzeu Belvorta. Preukážte sa");
    EXPECT_EQ(boxRow(note, 4), "vašou ID Kartou.\"");
    EXPECT_EQ(boxRow(note, 5), std::string(31, ' ') + "Stlač ENTER");  // from column 34
    EXPECT_TRUE(test::shaded(note, 11));
    EXPECT_TRUE(test::shaded(note, 17));
    EXPECT_EQ(stops[2].screen, note);  // "x" changed nothing

    const Screen& text = stops[3].screen;
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(boxRow(text, r), line(9, r)) << r;
    EXPECT_EQ(boxRow(text, 5), "");
    // Reading the note adds 10 to the 100 set above, and state 2 is what keeps the second
    // examination below from adding them again.
    EXPECT_EQ(h.s.score, 110);
    EXPECT_EQ(h.s.corpseNoteState, 2);
    EXPECT_FALSE(h.con.keyWaiting());

    // Later examinations show text 9 alone.
    h.keys.clearStops();
    h.keys.type("2");
    h.keys.type("p");
    // The second run goes on with the same game state, so it needs just two stops: the dialog and
    // text 9.
    ASSERT_EQ(h.run(examine), End::Returned);
    ASSERT_EQ(h.keys.stops().size(), 2u);
    EXPECT_EQ(boxRow(h.keys.lastStop().screen, 1), line(9, 1));
    EXPECT_EQ(h.s.score, 110);

    // A note left half read (state 1, as a saved game may hold it) is shown.
    Harness again;
    atTheDugOutCorpse(again.s);
    again.s.corpseNoteState = 1;
    again.keys.type("2");
    again.keys.pressEnter();
    again.keys.type("p");
    ASSERT_EQ(again.run(examine), End::Returned);
    EXPECT_EQ(boxRow(again.keys.stops()[1].screen, 1),
              "Vo vrecku mŕtvoly si objavil nejaký pokrčený papier.");
    EXPECT_EQ(again.s.corpseNoteState, 2);
    // This harness starts with a score of 0, so the 10 points are paid for state 1 as well.
    EXPECT_EQ(again.s.score, 10);
}

TEST(Examine, EscEndsAtOnce) {
    Harness h;
    h.keys.pressEsc();
    ASSERT_EQ(h.run(examine), End::Returned);
    // A single stop means that no text box was opened after the dialog.
    EXPECT_EQ(h.keys.stops().size(), 1u);
    EXPECT_EQ(h.screen(), h.keys.stops()[0].screen);  // the dialog, for the turn to redraw
}

TEST(Examine, AnArrowKeyClosingTheTextLeavesItsSecondByte) {
    Harness h;
    h.keys.type("4");
    // An arrow key arrives as a zero byte followed by a scan code. The zero closes the text and
    // 'H', the code for Up, stays behind for the next read.
    h.keys.pressUp();
    ASSERT_EQ(h.run(examine), End::Returned);
    ASSERT_TRUE(h.con.keyWaiting());
    EXPECT_EQ(h.con.readKey(), 'H');
    EXPECT_FALSE(h.con.keyWaiting());
}

TEST(Examine, TextsThatDoNotFillOrOverflowTheBox) {
    Harness h;
    const std::string longLine(90, 'x');
    // Replaces the fixture's texts with an entry of one line and another whose fourth line has 90
    // characters. Entry 4 stands first and is followed directly by the heading of entry 3, so
    // reading four lines blindly would run into the next text.
    test::writeKamenickyFile(h.dir.path() / "predmety.dat",
                             "4 :Jediný riadok.\n"
                             "3 :Prvý.\nDruhý.\nTretí.\n" +
                                 longLine + "\n");
    h.keys.type("4");
    h.keys.type("x");
    h.keys.type("3");
    h.keys.type("x");
    // Both examinations share one run, so stops 0 and 1 belong to text 4, and stops 2 and 3 to
    // text 3.
    ASSERT_EQ(h.run([](Game& g) {
        examine(g);
        examine(g);
    }),
              End::Returned);
    const Screen& shortText = h.keys.stops()[1].screen;
    EXPECT_EQ(boxRow(shortText, 1), "Jediný riadok.");
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(boxRow(shortText, r), "") << r;

    // A long line is cut at the box's edge; nothing scrolls.
    const Screen& longText = h.keys.stops()[3].screen;
    EXPECT_EQ(boxRow(longText, 1), "Prvý.");
    EXPECT_EQ(boxRow(longText, 3), "Tretí.5000 SK.");
    // Columns 3 to 78 hold 76 characters, so 14 of the 90 are dropped. The empty fifth row shows
    // that they do not wrap.
    EXPECT_EQ(boxRow(longText, 4), std::string(76, 'x'));
    EXPECT_EQ(boxRow(longText, 5), "");
    EXPECT_TRUE(test::shaded(longText, 16, 79, 80));
}

}  // namespace
}  // namespace korvan
