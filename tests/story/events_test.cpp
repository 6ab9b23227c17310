// The events at the start of a turn: the questioning at the crime scene, the
// postman, the killer's presence, the flight to Moscow and the way out of the
// boss's building.
#include <gtest/gtest.h>

#include <functional>

#include "console/keys.h"
#include "golden.h"
#include "rows.h"
#include "story/story.h"
#include "story_test_support.h"

namespace korvan {
namespace {

using test::boxed;
using test::End;
using test::framed;
using test::Harness;
using test::k;
using test::turns;

// Day 1 at the burial place with the police called: the card in slot 4
// behind the shovel, as the usual order of the day leaves it.
void atTheCrimeScene(Harness& h) {
    // Location 51 and crimeSceneState 1 are the two values that trigger the questioning;
    // OnlyAtTheBurialPlaceWithThePoliceCalled changes one at a time and nothing happens. The
    // clock, score and items are the starting values from which the tests below work out their
    // expected numbers.
    h.s.location = 51;
    h.s.crimeSceneState = 1;
    h.s.clock = k("12:24");
    h.s.score = 120;
    h.s.stonesIntact = 0;
    h.s.corpseState = 1;
    h.s.deadCardState = 2;
    // The count includes the two slots before the shovel, so it equals the number of the last
    // filled slot. Keep it in step with slots 3 and 4 when changing them, as the layouts test
    // does.
    h.s.itemCount = 4;
    h.s.slot(3) = k("Lopatu");
    h.s.slot(4) = k("ID Kartu (mŕtvoly)");
}

TEST(Questioning, DenyingKeepsTheCardAndTheTurnGoesOnOverTheScene) {
    Harness h;
    atTheCrimeScene(h);
    h.keys.type("2");
    h.keys.pressLeft();  // ends the wait, then runs as the command: west is closed
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    ASSERT_GE(stops.size(), 3u);
    // The question, the answer and the turn over the scene are golden
    // screens (TurnStartScreens); the key that ended the wait is the turn's
    // command, west, whose message is timed.
    ASSERT_EQ(stops[2].kind, WaitKind::Delay);

    EXPECT_EQ(h.s.clock, k("13:10"));
    EXPECT_EQ(h.s.crimeSceneState, 2);
    EXPECT_EQ(h.s.corpseState, 2);
    EXPECT_EQ(h.s.deadCardState, 2);
    EXPECT_EQ(h.s.score, 150);
    EXPECT_EQ(h.s.slot(4), k("ID Kartu (mŕtvoly)"));
    EXPECT_EQ(h.s.itemCount, 4);
}

TEST(Questioning, HandingTheCardOverShowsItsAnswerAndTheNextKeyIsTheCommand) {
    Harness h;
    atTheCrimeScene(h);
    h.keys.type("1h");
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 3u);
    // The answer is a golden screen (TurnStartScreens).

    // "h" searched the burial place at once, without a turn screen between.
    EXPECT_EQ(stops[2].screen.rowBytes(19),
              boxed("Poriadne si to tu pochodil, ale nič zaujímavé sa ti nepodarilo nájsť."));
    EXPECT_EQ(h.s.score, 140);
    EXPECT_EQ(h.s.deadCardState, 2);
    EXPECT_EQ(h.s.crimeSceneState, 2);
    EXPECT_EQ(h.s.corpseState, 2);
}

// The forger copies only the card that was kept, and only with the exact
// 150 points of the day; handing the card over leaves the day 10 short.
TEST(Questioning, HandingTheCardOverLeavesTheForgerSilent) {
    // The flag says whether the forger picks up the telephone. It selects the set of expectations
    // below, because both answers go through exactly the same keys.
    struct Case {
        const char* answer;
        bool answered;
    };
    for (const Case c : {Case{"2", true}, Case{"1", false}}) {
        Harness h;
        atTheCrimeScene(h);
        h.keys.type(c.answer);
        // One key does two jobs here: it ends the wait of the scene and is then read as the
        // command to go north. Adding another key in between would shift the telephone sequence
        // that follows.
        h.keys.pressUp();    // ends the wait and walks home (north of 51)
        h.keys.type("o21");  // use the telephone, dial the forger
        h.keys.type("o21");  // and once more, at the same clock
        ASSERT_EQ(h.run(turns), End::ScriptEnded) << c.answer;
        EXPECT_EQ(h.s.location, 1) << c.answer;
        // With "2" the score is 120 + 30 = 150 at the first call, and the order is taken. Both
        // calls together add 50, giving 200, so the repeated call must bring no second reward.
        if (c.answered) {
            EXPECT_EQ(h.s.fakeCardState, 1);
            EXPECT_EQ(h.s.clock, k("17:01"));
            EXPECT_EQ(h.s.score, 200);
        } else {
            // With "1" the score is 120 + 20 = 140, and both calls go unanswered. The clock still
            // shows the 13:10 set by the questioning, so a call that fails costs no time.
            EXPECT_EQ(h.s.fakeCardState, 0);
            EXPECT_EQ(h.s.clock, k("13:10"));
            EXPECT_EQ(h.s.score, 140);
            EXPECT_EQ(h.keys.lastStop().screen.rowBytes(21),
                      boxed("Nikto to nezdvíha... Zložil si slúchadlo."));
        }
    }
}

// One inventory before and after the card is asked for. The texts are kept as written in the
// source and converted where they are used, so the same strings can also label a failure.
struct Layout {
    const char* slot3;
    const char* slot4;
    int count;
    const char* slot3After;
    const char* slot4After;
    int countAfter;
};

// Three layouts lose the card. Alone in slot 3 it leaves a count of 2; in front of the shovel it
// goes and the shovel moves down to slot 3; behind the shovel slot 4 is just emptied. In the other
// three the slots and the count stay as they were, yet the answer still earns its 20 points.
TEST(Questioning, TheCardIsTakenOnlyFromSlotThreeOrFour) {
    const Layout layouts[] = {
        {"ID Kartu (mŕtvoly)", "", 3, "", "", 2},
        {"ID Kartu (mŕtvoly)", "Lopatu", 4, "Lopatu", "", 3},
        {"Lopatu", "ID Kartu (mŕtvoly)", 4, "Lopatu", "", 3},
        // Layouts the first day cannot make: the card stays.
        {"ID Kartu (mŕtvoly)", "Revolver", 4, "ID Kartu (mŕtvoly)", "Revolver", 4},
        {"", "ID Kartu (mŕtvoly)", 4, "", "ID Kartu (mŕtvoly)", 4},
        {"Lopatu", "", 3, "Lopatu", "", 3},
    };
    for (const Layout& l : layouts) {
        Harness h;
        atTheCrimeScene(h);
        h.s.slot(3) = k(l.slot3);
        h.s.slot(4) = k(l.slot4);
        // A marker behind the slots concerned, and beyond the count of 3 or 4. A general removal
        // that moved every later item down by one would shift it and fail the check below.
        h.s.slot(5) = k("Kamene");
        h.s.itemCount = static_cast<std::int16_t>(l.count);
        h.keys.type("1x");
        // Calls the events alone, without the turn loop, so the function has to return once "x"
        // ends the wait. No command runs afterwards that could alter the inventory.
        ASSERT_EQ(h.run(runTurnStartEvents), End::Returned);
        const std::string where = std::string(l.slot3) + " / " + l.slot4;
        EXPECT_EQ(h.s.slot(3), k(l.slot3After)) << where;
        EXPECT_EQ(h.s.slot(4), k(l.slot4After)) << where;
        EXPECT_EQ(h.s.slot(5), k("Kamene")) << where;
        EXPECT_EQ(h.s.itemCount, l.countAfter) << where;
        EXPECT_EQ(h.s.deadCardState, 2) << where;
        EXPECT_EQ(h.s.score, 140) << where;
        EXPECT_EQ(h.keys.keysLeft(), 0u) << where;  // "x" was awaited, not read
    }
}

// A key other than "1" or "2" is used up without an answer and the turn goes on. The up arrow
// shows that it is not passed on as a command: north of 51 is home, yet the player is still at 51
// at the end.
TEST(Questioning, AnyOtherKeyLeavesTheQuestionOpenForTheNextTurn) {
    struct Key {
        // Enter and the arrow have no printable form, so failures are labelled with this name and
        // not with the bytes.
        const char* name;
        std::string bytes;
    };
    // The arrow consists of two bytes, of which the first is zero. It is built from a character
    // list, since a string made from a plain literal would end at that zero and come out empty.
    const Key keys[] = {{"x", "x"}, {"3", "3"}, {"Enter", "\r"}, {"up", std::string{'\0', 'H'}}};
    for (const Key& key : keys) {
        Harness h;
        atTheCrimeScene(h);
        const GameState before = h.s;
        h.keys.press(key.bytes);
        // The key that carries the loop on into a second turn. Its start asks again, which makes
        // the second question counted below, and then the script runs out.
        h.keys.type("z");
        ASSERT_EQ(h.run(turns), End::ScriptEnded) << key.name;
        // The question was asked on a fresh frame twice (the description of a
        // turn covers the start of row 6), and no answer was ever shown.
        int asked = 0;
        // Looks through all stops, not through fixed positions: a turn screen has its description
        // over row 6 and so does not count as a question. Row 10 is where both answers begin, so
        // it must be empty at every stop.
        for (const auto& stop : h.keys.stops()) {
            if (stop.screen.rowText(6) == framed("Dorazil si na miesto činu... Už z diaľky si "
                                                 "videl, že sa to tu hemží"))
                ++asked;
            EXPECT_EQ(stop.screen.rowText(10), framed("")) << key.name;
        }
        EXPECT_EQ(asked, 2) << key.name;
        EXPECT_EQ(h.s.location, 51) << key.name;
        // The clock moves although no answer was given, so the time belongs to the question and
        // the points and states to the answer. The second question is then asked at 13:10, which
        // shows that the scene does not depend on 12:24.
        EXPECT_EQ(h.s.clock, k("13:10")) << key.name;
        EXPECT_EQ(h.s.crimeSceneState, 1) << key.name;
        EXPECT_EQ(h.s.score, before.score) << key.name;
        EXPECT_EQ(h.s.inventory, before.inventory) << key.name;
        EXPECT_EQ(h.s.corpseState, 1) << key.name;
    }
}

// State 0 is before the scene is due and state 2 is what an answer leaves behind, so the
// questioning cannot repeat. No key is scripted: if the question did appear, the run would end for
// want of a key instead of returning.
TEST(Questioning, OnlyAtTheBurialPlaceWithThePoliceCalled) {
    for (int state : {0, 2}) {
        Harness h;
        atTheCrimeScene(h);
        h.s.crimeSceneState = static_cast<std::int16_t>(state);
        const GameState before = h.s;
        ASSERT_EQ(h.run(runTurnStartEvents), End::Returned);
        EXPECT_EQ(h.s, before) << state;
    }
    Harness h;
    atTheCrimeScene(h);
    // The opposite check: the state is right and just the place is wrong. The untouched clock is
    // enough as proof, since the question alone would already have set it to 13:10.
    h.s.location = 50;
    ASSERT_EQ(h.run(runTurnStartEvents), End::Returned);
    EXPECT_EQ(h.s.clock, k("12:24"));
}

// The first turn of day 2 at home, after the forger has the card.
void dayTwoMorning(Harness& h) {
    // These are the conditions for the postman: day 2, fakeCardState 1 and at least 1000 in money.
    // The 200 points are the score that the forger's order leaves behind at the end of day 1.
    h.s.day = 2;
    h.s.clock = k("8:00");
    h.s.score = 200;
    h.s.money = 4700;
    h.s.fakeCardState = 1;
    h.s.itemCount = 4;
    h.s.slot(3) = k("Lopatu");
    h.s.slot(4) = k("ID Kartu (mŕtvoly)");
}

TEST(Postman, DeliversTheFakeCardAndOnlyOneLetsHimGo) {
    Harness h;
    dayTwoMorning(h);
    h.keys.type("x1");
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 3u);  // "x" and "1" at the postman, then the turn
    // The parcel and the turn at home are golden screens (TurnStartScreens).
    EXPECT_EQ(stops[0].screen, stops[1].screen);

    EXPECT_EQ(h.s.money, 3700);
    EXPECT_EQ(h.s.fakeCardState, 2);
    EXPECT_EQ(h.s.itemCount, 5);
    EXPECT_EQ(h.s.slot(5), k("ID Kartu (falošnú)"));
    EXPECT_EQ(h.s.slot(4), k("ID Kartu (mŕtvoly)"));
}

TEST(Postman, TheCountBecomesFiveAndTheLocationIsNotReloaded) {
    Harness h;
    dayTwoMorning(h);
    h.s.itemCount = 3;
    h.game.here.descriptionLines[0] = "kept";
    h.game.here.exitNorth = 7;
    h.keys.type("1");
    ASSERT_EQ(h.run(postmanDelivery), End::Returned);
    EXPECT_EQ(h.s.itemCount, 5);
    EXPECT_EQ(h.game.here.descriptionLines[0], "kept");
    EXPECT_EQ(h.game.here.exitNorth, 7);
    // The turn's background is back: command bar and frame, no text in it.
    EXPECT_TRUE(h.row(2).starts_with(" H - Hľadaj,"));
    EXPECT_EQ(h.row(5), framed(""));
    EXPECT_EQ(h.row(25), "");
}

TEST(Postman, ComesOnlyOnDayTwoWithTheCardOrderedAndTheMoneyToPay) {
    struct Case {
        int day;
        int fakeCardState;
        int money;
        bool comes;
    };
    // The rows vary one condition at a time. 1000 is exactly enough and leaves 0, while 999 is
    // not. The row with -5 guards the sign: compared as an unsigned 16-bit number it would be
    // 65531 and would pass.
    const Case cases[] = {
        {2, 1, 1000, true},  {2, 1, 999, false},  {2, 1, -5, false},   {2, 0, 5000, false},
        {2, 2, 5000, false}, {1, 1, 5000, false}, {3, 1, 5000, false},
    };
    for (const Case& c : cases) {
        Harness h;
        dayTwoMorning(h);
        h.s.day = static_cast<std::int16_t>(c.day);
        h.s.fakeCardState = static_cast<std::int16_t>(c.fakeCardState);
        h.s.money = static_cast<std::int16_t>(c.money);
        h.keys.type("1");
        ASSERT_EQ(h.run(runTurnStartEvents), End::Returned);
        const std::string label = "day " + std::to_string(c.day) + ", fake card " +
                                  std::to_string(c.fakeCardState) + ", money " +
                                  std::to_string(c.money);
        EXPECT_EQ(h.s.fakeCardState, c.comes ? 2 : c.fakeCardState) << label;
        EXPECT_EQ(h.s.money, c.comes ? c.money - 1000 : c.money) << label;
        // The "1" is scripted in every case, so a key left over shows that nobody asked for it.
        EXPECT_EQ(h.keys.keysLeft(), c.comes ? 0u : 1u) << label;
    }
}

// The flag is 1 on day 2 at exactly 13:10, whatever the location, and is set back to 0 otherwise,
// even if it was 1 before. The row with "13:1" makes sure that the whole clock text is compared
// and not just its beginning.
TEST(KillerPresent, IsRecomputedAtEveryTurnStart) {
    struct Case {
        int day;
        const char* clock;
        int before;
        int location;
        int after;
    };
    const Case cases[] = {
        {2, "13:10", 0, 4, 1},  {2, "13:10", 0, 50, 1}, {1, "13:10", 0, 50, 0},
        {2, "13:50", 1, 50, 0}, {2, "8:15", 1, 4, 0},   {3, "13:10", 1, 4, 0},
        {2, "13:1", 1, 4, 0},
    };
    for (const Case& c : cases) {
        Harness h;
        h.s.day = static_cast<std::int16_t>(c.day);
        h.s.clock = c.clock;
        h.s.killerPresent = static_cast<std::int16_t>(c.before);
        h.s.location = static_cast<std::int16_t>(c.location);
        ASSERT_EQ(h.run(runTurnStartEvents), End::Returned);
        EXPECT_EQ(h.s.killerPresent, c.after) << "day " << c.day << " at " << c.clock;
    }
}

// Each test sees what the scenes before it in the same turn have left.
TEST(TurnStartOrder, LaterTestsSeeTheEarlierScenes) {
    {  // The questioning sets "13:10": on day 2 the killer is there at once.
        Harness h;
        atTheCrimeScene(h);
        // The questioning has no condition on the day, so it can be put on day 2, where its new
        // time is also the killer's time.
        h.s.day = 2;
        h.keys.type("2x");
        ASSERT_EQ(h.run(runTurnStartEvents), End::Returned);
        EXPECT_EQ(h.s.killerPresent, 1);
    }
    {  // The postman moves "13:10" to "8:15": no killer in the same turn.
        Harness h;
        dayTwoMorning(h);
        // Starts at the killer's time on purpose: if the killer were tested before the postman,
        // the flag would come out as 1.
        h.s.clock = k("13:10");
        h.keys.type("1");
        ASSERT_EQ(h.run(runTurnStartEvents), End::Returned);
        EXPECT_EQ(h.s.clock, k("8:15"));
        EXPECT_EQ(h.s.killerPresent, 0);
    }
    {  // Day 3 at "12:00" at the crime scene: the questioning moves the clock
       // first, so no flight.
        Harness h;
        atTheCrimeScene(h);
        h.s.day = 3;
        // Noon on day 3 is the time of the flight, but by the time that is tested the clock
        // already says 13:10. A flight would also have waited for a "1" that the script does not
        // contain.
        h.s.clock = k("12:00");
        h.keys.type("2x");
        ASSERT_EQ(h.run(runTurnStartEvents), End::Returned);
        EXPECT_EQ(h.s.location, 51);
        EXPECT_EQ(h.s.moscowTripState, 0);
        EXPECT_EQ(h.keys.keysLeft(), 0u);
    }
    {  // Both in one turn: the questioning's key, then the postman's "1".
        Harness h;
        atTheCrimeScene(h);
        h.s.day = 2;
        h.s.money = 4700;
        h.s.fakeCardState = 1;
        // The "x" ends the questioning's wait but stays unread, so the postman gets it first and
        // ignores it. He needs a "1" of his own, without which the script would run out.
        h.keys.type("2x1");
        ASSERT_EQ(h.run(runTurnStartEvents), End::Returned);
        EXPECT_EQ(h.s.crimeSceneState, 2);
        EXPECT_EQ(h.s.fakeCardState, 2);
        // 120 + 30 for the denial + 10 for the parcel. The clock goes from 12:24 through 13:10 to
        // 8:15, and since the killer is tested last, 13:10 has already passed unseen.
        EXPECT_EQ(h.s.score, 160);
        EXPECT_EQ(h.s.clock, k("8:15"));
        EXPECT_EQ(h.s.killerPresent, 0);
    }
}

// Day 3 after the ticket has been shown at the airport.
void ticketShown(Harness& h) {
    h.s.day = 3;
    h.s.clock = k("12:00");
    h.s.score = 470;
    // The flight raises this from 1 to 3, the value that the way out treats as a friend who is not
    // waiting.
    h.s.moscowTripState = 1;
    h.s.itemCount = 7;
    h.s.slot(7) = k("Cestovný lístok");
}

// The flight taken from home, which has exits to all sides, unlike the
// hotel.
void flightFromHome(Harness& h) {
    ticketShown(h);
    h.s.location = 1;
}

TEST(Flight, ScrollsItsPromptAndLandsInTheHotel) {
    Harness h;
    flightFromHome(h);
    h.keys.type("x1");
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 3u);
    // The plane and the hotel are golden screens (TurnStartScreens).
    EXPECT_EQ(stops[0].screen, stops[1].screen);

    EXPECT_EQ(h.s.location, 72);
    EXPECT_EQ(h.s.clock, k("16:45"));
    EXPECT_EQ(h.s.score, 500);
    EXPECT_EQ(h.s.moscowTripState, 3);
    EXPECT_EQ(h.s.slot(8), k("Revolver"));
    EXPECT_EQ(h.s.itemCount, 8);
    EXPECT_EQ(h.game.here.exitSouth, 0);
}

TEST(Flight, LeavesFromAnywhereOnlyOnDayThreeAtNoon) {
    for (int from : {4, 50, 72}) {
        Harness h;
        ticketShown(h);
        h.s.location = static_cast<std::int16_t>(from);
        h.keys.type("1");
        ASSERT_EQ(h.run(runTurnStartEvents), End::Returned);
        EXPECT_EQ(h.s.location, 72) << from;
        EXPECT_EQ(h.game.here.descriptionLines[0], k("Miesto 72, riadok 1.")) << from;
        EXPECT_EQ(h.s.clock, k("16:45")) << from;
    }
    struct Case {
        int day;
        const char* clock;
    };
    for (const Case c : {Case{3, "11:40"}, Case{4, "12:00"}, Case{2, "12:00"}, Case{3, "16:45"}}) {
        Harness h;
        ticketShown(h);
        h.s.day = static_cast<std::int16_t>(c.day);
        h.s.clock = c.clock;
        h.s.location = 56;
        const GameState before = h.s;
        ASSERT_EQ(h.run(runTurnStartEvents), End::Returned);
        EXPECT_EQ(h.s, before) << "day " << c.day << " at " << c.clock;
    }
}

// Both endings need the day, the clock and the place. The escape also needs the briefcase in slot
// 9 and the friend waiting; death needs briefcaseState 1 and does not care about the friend. When
// both apply, the escape wins.
TEST(WayOut, TheTwoEndingsAndWhenNeitherRuns) {
    enum Ending { None, Victory, Death };
    struct Case {
        const char* name;
        // Alters the prepared state for one row. The lambdas capture nothing, which is what lets
        // them convert to a plain function pointer; one with a capture would not compile here.
        void (*change)(GameState&);
        Ending ending;
    };
    const Case cases[] = {
        {"with the briefcase", [](GameState&) {}, Victory},
        {"briefcase in slot 10",
         [](GameState& s) {
             // The briefcase is moved, not copied: with slot 9 still filled the escape would run
             // and the row would prove nothing about slot 10.
             s.slot(9).clear();
             s.slot(10) = k("Aktovku");
         },
         None},
        {"friend not waiting", [](GameState& s) { s.moscowTripState = 3; }, None},
        {"briefcase left with the boss",
         [](GameState& s) {
             s.briefcaseState = 1;
             s.slot(9).clear();
         },
         Death},
        {"briefcase left, no friend",
         [](GameState& s) {
             s.briefcaseState = 1;
             s.moscowTripState = 3;
         },
         Death},
        {"both hold: the escape comes first", [](GameState& s) { s.briefcaseState = 1; }, Victory},
        {"another clock", [](GameState& s) { s.clock = k("12:10"); }, None},
        {"another clock, briefcase left",
         [](GameState& s) {
             s.clock = k("12:10");
             s.briefcaseState = 1;
         },
         None},
        {"day 3", [](GameState& s) { s.day = 3; }, None},
        {"in the office", [](GameState& s) { s.location = 69; }, None},
        {"in the office, briefcase left",
         [](GameState& s) {
             s.location = 69;
             s.briefcaseState = 1;
         },
         None},
    };
    for (const Case& c : cases) {
        Harness h;
        storytest::onTheWayOut(h);
        c.change(h.s);
        // One Enter is enough for either ending. At the death scene it ends the wait, stays unread
        // and then closes the death screen as well. Where no ending runs it is simply left over.
        h.keys.pressEnter();
        const End end = h.run(runTurnStartEvents);
        // Both endings leave the program, so the exit alone cannot tell them apart; the first line
        // of the last screen does.
        const std::string farewell = h.keys.finalScreen().rowText(1);
        switch (c.ending) {
            case None: EXPECT_EQ(end, End::Returned) << c.name; break;
            case Victory:
                EXPECT_EQ(end, End::Exited) << c.name;
                EXPECT_EQ(farewell, "Dovidenia pri ďalších textovkách od firmy KORVAN.") << c.name;
                break;
            case Death:
                EXPECT_EQ(end, End::Exited) << c.name;
                EXPECT_EQ(farewell, "Lúčim sa s tebou s heslom: Skús to ešte raz!") << c.name;
                break;
        }
    }
}

// The scenes' screens, each at one wait of its turns.
struct SceneScreen {
    const char* golden;  // in screens/
    std::function<void(Harness&)> set;
    std::function<void(HeadlessBackend&)> press;
    std::size_t stop;
};

TEST(TurnStartScreens, AsThePlayerSeesThem) {
    using HB = HeadlessBackend;
    auto denying = [](HB& b) {
        b.type("2");
        b.pressLeft();
    };
    const SceneScreen cases[] = {
        // The question over the frame; the status line comes after the
        // events.
        {"questioning_asked", atTheCrimeScene, denying, 0},
        {"questioning_denied", atTheCrimeScene, denying, 1},
        // The key that ended the wait is the turn's command: the cannot-go
        // message shows the rest of this same turn drawn over the scene;
        // empty description lines cover nothing, and what is in view covers
        // only the start of the scene's last line.
        {"questioning_denied_then_west", atTheCrimeScene, denying, 2},
        // The request is padded with blanks to cover the question line.
        {"questioning_card_handed_over", atTheCrimeScene, [](HB& b) { b.type("1h"); }, 1},
        {"postman_parcel", dayTwoMorning, [](HB& b) { b.type("x1"); }, 0},
        {"postman_then_home", dayTwoMorning, [](HB& b) { b.type("x1"); }, 2},
        // The line end after the prompt scrolls the whole screen up a row.
        {"flight_plane", flightFromHome, [](HB& b) { b.type("x1"); }, 0},
        {"flight_hotel", flightFromHome, [](HB& b) { b.type("x1"); }, 2},
    };
    for (const SceneScreen& c : cases) {
        SCOPED_TRACE(c.golden);
        Harness h;
        c.set(h);
        c.press(h.keys);
        ASSERT_EQ(h.run(turns), End::ScriptEnded);
        ASSERT_GT(h.keys.stops().size(), c.stop);
        EXPECT_TRUE(test::matchesGolden(h.keys.stops()[c.stop].screen, "story", c.golden));
    }
}

}  // namespace
}  // namespace korvan
