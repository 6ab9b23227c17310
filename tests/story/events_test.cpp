// The events at the start of a turn: the questioning at the crime scene, the
// postman, the killer's presence, the flight to Moscow and the way out of the
// boss's building.
#include <gtest/gtest.h>

#include "console/keys.h"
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
using test::kShadeRow;
using test::statusLine;
using test::turns;

const char* const kQuestion =
    "Tvoja odpoveď: 1 - Áno, ID Kartu. ****** 2 - Nie, nenašiel som vôbec nič.";

// Day 1 at the burial place with the police called: the card in slot 4
// behind the shovel, as the usual order of the day leaves it.
void atTheCrimeScene(Harness& h) {
    h.s.location = 51;
    h.s.crimeSceneState = 1;
    h.s.clock = k("12:24");
    h.s.score = 120;
    h.s.stonesIntact = 0;
    h.s.corpseState = 1;
    h.s.deadCardState = 2;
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

    const Screen& question = stops[0].screen;
    EXPECT_EQ(question.rowText(5), framed(""));
    EXPECT_EQ(question.rowText(6),
              framed("Dorazil si na miesto činu... Už z diaľky si videl, že sa to tu hemží"));
    EXPECT_EQ(question.rowText(7),
              framed("policajtami. Ako si sem došiel a rozpovedal podrobnosti o objavení "
                     "mŕtvoly,"));
    EXPECT_EQ(question.rowText(8), framed("zrazu si sa ocitol pred vyšetrovateľom tohto prípadu."));
    EXPECT_EQ(question.rowText(9),
              framed("Vyšetrovateľ sa ťa opýtal: \"Našli ste nejaké osobné veci zavraždeného?\""));
    EXPECT_EQ(question.rowText(10), framed(""));
    EXPECT_EQ(question.rowText(11), framed(kQuestion));
    EXPECT_EQ(question.rowText(25), "");  // the status line comes after the events

    const Screen& answer = stops[1].screen;
    EXPECT_EQ(answer.rowText(10), framed("Tvoja odpoveď znela: \"Nie, nenašiel som vôbec nič.\""));
    EXPECT_EQ(answer.rowText(11), framed("Vyšetrovateľ to zakončil: \"Ďakujeme za pomoc. Keby sme "
                                         "niečo potrebovali,"));
    EXPECT_EQ(answer.rowText(12), framed("tak sa vám ozveme. Dovidenia.\""));
    EXPECT_EQ(answer.rowText(13),
              framed("\"Dovidenia,\" odzdravil si a počkal, kým sa to tu vyprázdni."));
    EXPECT_EQ(answer.rowText(14),
              framed("Po chvíli tu už nič nenaznačovalo, že to tu kompletne prešla polícia..."));

    // The key that ended the wait is the turn's command: the cannot-go
    // message shows the rest of this same turn drawn over the scene.
    ASSERT_EQ(stops[2].kind, WaitKind::Delay);
    const Screen& turn = stops[2].screen;
    EXPECT_EQ(turn.rowText(25), statusLine(1, "13:10", 150));
    EXPECT_EQ(turn.rowText(5), framed("Miesto 51, riadok 1."));
    EXPECT_EQ(turn.rowText(7), question.rowText(7));  // empty description lines cover nothing
    // What is in view covers only the start of the scene's last line.
    const std::string last =
        k("Po chvíli tu už nič nenaznačovalo, že to tu kompletne prešla polícia...");
    const std::string seen = k("Vidíš: odhrabané kamene.");
    EXPECT_EQ(turn.rowBytes(14).substr(2, last.size()), seen + last.substr(seen.size()));
    EXPECT_EQ(turn.rowBytes(21).substr(0, 23), k("- Na západ sa nedá ísť!"));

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

    const Screen& answer = stops[1].screen;
    EXPECT_EQ(answer.rowText(10), framed("Tvoja odpoveď znela: \"Áno, ID Kartu.\""));
    // Padded with blanks to cover the longer question line.
    EXPECT_EQ(
        answer.rowBytes(11).substr(2, 74),
        k("\"Tak nám ju prosím vás dajte,\" požiadal ťa vyšetrovateľ") + std::string(19, ' '));
    EXPECT_EQ(answer.rowText(12),
              framed("Na požiadanie si ju mu, samozrejme, vydal. Nechceš sa totiž dostať do"));
    EXPECT_EQ(answer.rowText(13), framed("väzenia za zadržovanie dôkazového materiálu."));
    EXPECT_EQ(answer.rowText(14), framed("Ako si im tú ID Kartu dal, už ich nebolo..."));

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
    struct Case {
        const char* answer;
        bool answered;
    };
    for (const Case c : {Case{"2", true}, Case{"1", false}}) {
        Harness h;
        atTheCrimeScene(h);
        h.keys.type(c.answer);
        h.keys.pressUp();    // ends the wait and walks home (north of 51)
        h.keys.type("o21");  // use the telephone, dial the forger
        h.keys.type("o21");  // and once more, at the same clock
        ASSERT_EQ(h.run(turns), End::ScriptEnded) << c.answer;
        EXPECT_EQ(h.s.location, 1) << c.answer;
        if (c.answered) {
            EXPECT_EQ(h.s.fakeCardState, 1);
            EXPECT_EQ(h.s.clock, k("17:01"));
            EXPECT_EQ(h.s.score, 200);
        } else {
            EXPECT_EQ(h.s.fakeCardState, 0);
            EXPECT_EQ(h.s.clock, k("13:10"));
            EXPECT_EQ(h.s.score, 140);
            EXPECT_EQ(h.keys.lastStop().screen.rowBytes(21),
                      boxed("Nikto to nezdvíha... Zložil si slúchadlo."));
        }
    }
}

struct Layout {
    const char* slot3;
    const char* slot4;
    int count;
    const char* slot3After;
    const char* slot4After;
    int countAfter;
};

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
        h.s.slot(5) = k("Kamene");
        h.s.itemCount = static_cast<std::int16_t>(l.count);
        h.keys.type("1x");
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

TEST(Questioning, AnyOtherKeyLeavesTheQuestionOpenForTheNextTurn) {
    struct Key {
        const char* name;
        std::string bytes;
    };
    const Key keys[] = {{"x", "x"}, {"3", "3"}, {"Enter", "\r"}, {"up", std::string{'\0', 'H'}}};
    for (const Key& key : keys) {
        Harness h;
        atTheCrimeScene(h);
        const GameState before = h.s;
        h.keys.press(key.bytes);
        h.keys.type("z");
        ASSERT_EQ(h.run(turns), End::ScriptEnded) << key.name;
        // The question was asked on a fresh frame twice (the description of a
        // turn covers the start of row 6), and no answer was ever shown.
        int asked = 0;
        for (const auto& stop : h.keys.stops()) {
            if (stop.screen.rowText(6) == framed("Dorazil si na miesto činu... Už z diaľky si "
                                                 "videl, že sa to tu hemží"))
                ++asked;
            EXPECT_EQ(stop.screen.rowText(10), framed("")) << key.name;
        }
        EXPECT_EQ(asked, 2) << key.name;
        EXPECT_EQ(h.s.location, 51) << key.name;
        EXPECT_EQ(h.s.clock, k("13:10")) << key.name;
        EXPECT_EQ(h.s.crimeSceneState, 1) << key.name;
        EXPECT_EQ(h.s.score, before.score) << key.name;
        EXPECT_EQ(h.s.inventory, before.inventory) << key.name;
        EXPECT_EQ(h.s.corpseState, 1) << key.name;
    }
}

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
    h.s.location = 50;
    ASSERT_EQ(h.run(runTurnStartEvents), End::Returned);
    EXPECT_EQ(h.s.clock, k("12:24"));
}

// The first turn of day 2 at home, after the forger has the card.
void dayTwoMorning(Harness& h) {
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
    const Screen& parcel = stops[0].screen;
    EXPECT_EQ(parcel, stops[1].screen);
    for (int r = 1; r <= 18; ++r) EXPECT_EQ(parcel.rowBytes(r), kShadeRow) << r;
    EXPECT_EQ(parcel.rowBytes(19),
              boxed("Akurát si raňajkoval, keď si začul zvonenie zvonca na dverách."));
    EXPECT_EQ(parcel.rowBytes(20),
              boxed("Zdvihol si sa, otvoril si dvere a spýtal sa poštára, čo chce."));
    EXPECT_EQ(parcel.rowBytes(21),
              boxed("Povedal: \"Mám tu pre vás nejaký balík. Tu mi to podpíšete. Je to"));
    EXPECT_EQ(parcel.rowBytes(22),
              boxed("dobierka v cene 1000 Sk.\"       \"Áno, ďakujem,\" povedal si. Zaplatil"));
    EXPECT_EQ(parcel.rowBytes(23),
              boxed("si, podpísal papier a rozbalil balík. Je to falošná ID Karta od známeho."));
    EXPECT_EQ(parcel.rowBytes(24), kShadeRow);
    EXPECT_EQ(parcel.rowText(25), std::string(34, ' ') + "Stlač 1");

    const Screen& home = stops[2].screen;
    EXPECT_EQ(home.rowText(25), statusLine(2, "8:15", 210));
    EXPECT_EQ(home.rowText(5), framed("Miesto 1, riadok 1."));
    EXPECT_EQ(home.rowText(14), framed("Vidíš: telefónny zoznam a telefón."));
    for (int r = 18; r <= 24; ++r) EXPECT_EQ(home.rowBytes(r), kShadeRow) << r;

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
        EXPECT_EQ(h.keys.keysLeft(), c.comes ? 0u : 1u) << label;
    }
}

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
        h.s.day = 2;
        h.keys.type("2x");
        ASSERT_EQ(h.run(runTurnStartEvents), End::Returned);
        EXPECT_EQ(h.s.killerPresent, 1);
    }
    {  // The postman moves "13:10" to "8:15": no killer in the same turn.
        Harness h;
        dayTwoMorning(h);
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
        h.keys.type("2x1");
        ASSERT_EQ(h.run(runTurnStartEvents), End::Returned);
        EXPECT_EQ(h.s.crimeSceneState, 2);
        EXPECT_EQ(h.s.fakeCardState, 2);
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
    h.s.moscowTripState = 1;
    h.s.itemCount = 7;
    h.s.slot(7) = k("Cestovný lístok");
}

TEST(Flight, ScrollsItsPromptAndLandsInTheHotel) {
    Harness h;
    ticketShown(h);
    h.s.location = 1;  // exits to all sides, unlike the hotel
    h.keys.type("x1");
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 3u);
    const Screen& plane = stops[0].screen;
    EXPECT_EQ(plane, stops[1].screen);
    for (int r = 1; r <= 17; ++r) EXPECT_EQ(plane.rowBytes(r), kShadeRow) << r;
    EXPECT_EQ(plane.rowBytes(18),
              boxed("Pohodlne si sa usadil v lietadle, zapol si si bezpečnostný pás a"));
    EXPECT_EQ(plane.rowBytes(19),
              boxed("počkal, kým lietadlo vzlietne... Monotónny hukot lietadla ťa uspal."));
    EXPECT_EQ(plane.rowBytes(20),
              boxed("Zobudila ťa až letuška, ktorá ťa upozornila, že budete pristávať na"));
    EXPECT_EQ(plane.rowBytes(21),
              boxed("Moskovskom letisku. Keď ste pristáli, tak si vystúpil. Kamarát ťa"));
    EXPECT_EQ(plane.rowBytes(22),
              boxed("už čakal a zaviezol ťa do hotela. Cestou ti dal novučičký revolver."));
    EXPECT_EQ(plane.rowBytes(23), kShadeRow);
    EXPECT_EQ(plane.rowText(24), std::string(34, ' ') + "Stlač 1");
    EXPECT_EQ(plane.rowText(25), "");

    const Screen& hotel = stops[2].screen;
    EXPECT_EQ(hotel.rowText(25), statusLine(3, "16:45", 500));
    EXPECT_EQ(hotel.rowText(5), framed("Miesto 72, riadok 1."));
    EXPECT_EQ(hotel.rowText(14), framed("Vidíš: telefón."));
    EXPECT_EQ(hotel.rowText(16), framed("Môžeš ísť na: sever, "));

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

TEST(WayOut, TheTwoEndingsAndWhenNeitherRuns) {
    enum Ending { None, Victory, Death };
    struct Case {
        const char* name;
        void (*change)(GameState&);
        Ending ending;
    };
    const Case cases[] = {
        {"with the briefcase", [](GameState&) {}, Victory},
        {"briefcase in slot 10",
         [](GameState& s) {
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
        h.keys.pressEnter();
        const End end = h.run(runTurnStartEvents);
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

}  // namespace
}  // namespace korvan
