// Searching, waiting, and the nights between the days.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "console/keys.h"
#include "rows.h"
#include "story/story.h"
#include "story_test_support.h"

namespace korvan {
namespace {

using test::boxed;
using test::End;
using test::Harness;
using test::k;
using test::kShadeRow;
using test::statusLine;
using test::turns;

// The five MessageBox rows of a screen, as bytes.
std::vector<std::string> boxRows(const Screen& screen) {
    std::vector<std::string> rows;
    // Rows 19 to 23 come back as indices 0 to 4, so the fourth line of a message is row 22. Tests
    // that read a single row rely on this offset.
    for (int r = 19; r <= 23; ++r) rows.push_back(screen.rowBytes(r));
    return rows;
}

// The MessageBox rows with the given lines from column 5 (empty strings are
// blank rows).
std::vector<std::string> box(std::vector<const char*> lines) {
    std::vector<std::string> rows;
    // Each line gets boxed's default column, so a message placed elsewhere has to be built row by
    // row. Short messages are padded to five rows, which makes a comparison with boxRows also fail
    // on text left over below the message. More than five lines are not cut and could never match.
    for (const char* line : lines) rows.push_back(boxed(line));
    while (rows.size() < 5) rows.push_back(boxed(""));
    return rows;
}

const std::vector<const char*> kDumpFind = {
    "Zapchal si si nos a pustil si sa do prehrabávania smetí...",
    "Fuj, to je ale brajgel... Chce sa ti vracať, práve si totiž našiel,",
    "zhnitého psa, ktorého už hodne dlhú dobu rozožierajú mŕtvolné červy...",
    "Po chvíli sa ti konečne podarilo pod kôpkou textilu niečo nájsť.",
    "Je to špinavá ID Karta. Očistil si ju, aby bola čitateľná.",
};
const std::vector<const char*> kAtHome = {
    "Čo by si asi chcel nájsť u seba doma???",
    "Okrem toho, čo je napísané v popise a toho, čo vidíš, tu nič",
    "iné nenájdeš. Alebo, že by si sa doma nevyznal? Pochybujem...",
};
const std::vector<const char*> kNothingFound = {
    "Poriadne si to tu pochodil, ale nič zaujímavé sa ti nepodarilo nájsť.",
    "Smola... Skús sa porozhliadnuť niekde inde.",
};

// Calls searchCommand directly, without a turn around it, once per place and card state. The dump
// at 35 gives its find while deadCardState is 0 and moves it to 1; with 1 or 2 it answers like any
// empty place. Locations 1 and 8 both count as home and leave the card state alone.
TEST(Search, WhatEachPlaceGives) {
    struct Case {
        int location;
        int deadCardState;
        // Points at one of the message lists above, which live at namespace scope and so outlast
        // the table.
        const std::vector<const char*>* lines;
        int points;
        int deadCardAfter;
        int outcome;
    };
    const Case cases[] = {
        {35, 0, &kDumpFind, 40, 1, 0},    {35, 1, &kNothingFound, 0, 1, 1},
        {35, 2, &kNothingFound, 0, 2, 1}, {1, 0, &kAtHome, 0, 0, 0},
        {8, 2, &kAtHome, 0, 2, 0},        {4, 0, &kNothingFound, 0, 0, 1},
        {51, 0, &kNothingFound, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Harness h;
        h.s.location = static_cast<std::int16_t>(c.location);
        h.s.deadCardState = static_cast<std::int16_t>(c.deadCardState);
        // Starting from 100 rather than zero shows that points are added, not assigned: the find
        // must end at 140.
        h.s.score = 100;
        h.keys.type("x");
        Outcome outcome{};
        ASSERT_EQ(h.run([&](Game& g) { outcome = searchCommand(g); }), End::Returned);
        const std::string label =
            "at " + std::to_string(c.location) + ", card " + std::to_string(c.deadCardState);
        // No turn has drawn a description here, so the rows above the box must all still be plain
        // shade. A search that wrote outside its five rows would fail.
        for (int r = 1; r <= 18; ++r) EXPECT_EQ(h.screen().rowBytes(r), kShadeRow) << label;
        EXPECT_EQ(boxRows(h.screen()), box(*c.lines)) << label;
        EXPECT_EQ(h.s.score, 100 + c.points) << label;
        EXPECT_EQ(h.s.deadCardState, c.deadCardAfter) << label;
        EXPECT_EQ(static_cast<int>(outcome), c.outcome) << label;
        // The search waits for a key after its message. The one scripted key satisfies that wait;
        // a second wait would end the run as ScriptEnded instead of Returned.
        EXPECT_EQ(h.keys.keysLeft(), 0u) << label;
    }
}

TEST(Search, TheClosingKeySearchesAgainAndTheDumpGivesItsCardOnce) {
    Harness h;
    h.s.location = 35;
    // The first "h" is the turn's command. The second ends the wait on the find and is then taken
    // as the next command, so no turn screen stops in between. The third stop is the second search
    // waiting with the script empty.
    h.keys.type("hh");
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 3u);  // the turn, the find, the second search
    EXPECT_EQ(boxRows(stops[1].screen), box(kDumpFind));
    EXPECT_EQ(boxRows(stops[2].screen), box(kNothingFound));
    // The find's 40 points are counted once; the second search runs with deadCardState 1 and adds
    // nothing.
    EXPECT_EQ(h.s.score, 40);
    EXPECT_EQ(h.s.deadCardState, 1);
}

// The first "c" moves the clock from 8:15 to 13:10 and adds 10 points. The second meets day 2 at
// 13:10, no longer the morning, and is refused.
TEST(Wait, OnlyTheMorningOfDayTwoWaitsForTheAppointment) {
    Harness h;
    h.s.day = 2;
    h.s.clock = k("8:15");
    h.s.score = 210;
    h.s.location = 4;
    h.keys.type("cc");
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 3u);
    // Spelled out row by row because this message starts at column 15, while box places everything
    // at the default column.
    EXPECT_EQ(boxRows(stops[1].screen),
              (std::vector<std::string>{boxed(""), boxed(""),
                                        boxed("Počkal si do 13:10 - času určenej schôdzky.", 15),
                                        boxed(""), boxed("")}));
    EXPECT_EQ(h.s.clock, k("13:10"));
    EXPECT_EQ(h.s.score, 220);
    // The turn between the two waits saw the killer's hour.
    EXPECT_EQ(h.s.killerPresent, 1);
    const std::vector<std::string> refusal =
        box({"", "Nebudeš snáď márniť drahocenný čas čakaním, keď máš ešte na práci kopu",
             "iných dôležitejších vecí!"});
    EXPECT_EQ(boxRows(stops[2].screen), refusal);
    // The refusal matched no rule.
    Outcome again{};
    // The harness still holds day 2 at 13:10, so a direct call is refused again, this time with
    // the outcome in reach. The "x" is for the wait after the message.
    h.keys.type("x");
    ASSERT_EQ(h.run([&](Game& g) { again = waitCommand(g); }), End::Returned);
    EXPECT_EQ(again, Outcome::Fallback);

    struct Case {
        int day;
        const char* clock;
    };
    // Day and clock must both match: 8:15 fails on days 1 and 3, and day 2 fails at 8:00 and
    // 14:40. A refusal leaves clock and score as they were.
    for (const Case c :
         {Case{1, "8:00"}, Case{1, "8:15"}, Case{2, "8:00"}, Case{2, "14:40"}, Case{3, "8:15"}}) {
        Harness other;
        other.s.day = static_cast<std::int16_t>(c.day);
        other.s.clock = c.clock;
        const GameState before = other.s;
        other.keys.type("x");
        ASSERT_EQ(other.run(waitCommand), End::Returned);
        EXPECT_EQ(boxRows(other.screen()), refusal) << c.day << " " << c.clock;
        EXPECT_EQ(other.s.clock, before.clock);
        EXPECT_EQ(other.s.score, before.score);
        EXPECT_EQ(other.keys.keysLeft(), 0u);
    }
}

// The leading empty string keeps row 19 blank, so the text starts on row 20.
const std::vector<const char*> kNotYet = {"", "Nie, nie... Ešte nie je čas odpočívať.",
                                          "Nakoniec: aj tak ešte nie si unavený."};
const std::vector<const char*> kGoHome = {
    "", "Snáď nebudeš spať na ulici?! Aj keby si chcel, ja ťa tak nenechám.", "Marš domov!!!"};

// The two refusals follow different tests. Going to bed needs the day, its exact score and its bed
// together: 200 at 1 on day 1, 400 at 1 on day 2, 500 at 72 on day 3. Being sent home depends on
// the score alone, whatever the day: 200, 400 or 500 away from both beds, as with 400 at 4 on day
// 1. Everything else is "not yet", including 210 on day 1. Location 8, home for a search, is no
// bed.
TEST(NextDay, RefusalsBeforeTheDayIsDoneOrAwayFromBed) {
    struct Case {
        int day;
        int score;
        int location;
        const std::vector<const char*>* lines;
    };
    const Case cases[] = {
        {1, 190, 1, &kNotYet},  {1, 210, 1, &kNotYet},  {1, 200, 72, &kNotYet},
        {1, 200, 35, &kGoHome}, {1, 400, 4, &kGoHome},  {1, 150, 4, &kNotYet},
        {2, 200, 1, &kNotYet},  {2, 400, 72, &kNotYet}, {2, 400, 8, &kGoHome},
        {3, 500, 1, &kNotYet},  {3, 400, 72, &kNotYet}, {3, 500, 51, &kGoHome},
        {4, 500, 72, &kNotYet}, {4, 500, 68, &kGoHome}, {4, 850, 68, &kNotYet},
    };
    for (const Case& c : cases) {
        Harness h;
        h.s.day = static_cast<std::int16_t>(c.day);
        h.s.score = static_cast<std::int16_t>(c.score);
        h.s.location = static_cast<std::int16_t>(c.location);
        // Differs from the 8:00 a night would set, so the unchanged clock below proves that no
        // night ran.
        h.s.clock = k("15:00");
        const GameState before = h.s;
        h.keys.type("x");
        Outcome outcome{};
        ASSERT_EQ(h.run([&](Game& g) { outcome = nextDayCommand(g); }), End::Returned);
        const std::string label = "day " + std::to_string(c.day) + ", " + std::to_string(c.score) +
                                  " points at " + std::to_string(c.location);
        EXPECT_EQ(boxRows(h.screen()), box(*c.lines)) << label;
        EXPECT_EQ(h.s.day, before.day) << label;
        EXPECT_EQ(h.s.clock, before.clock) << label;
        EXPECT_EQ(outcome, Outcome::Fallback) << label;
        // The evening draws its game at random, so zero draws means it was never entered.
        EXPECT_EQ(h.random.draws, 0) << label;
        EXPECT_EQ(h.keys.keysLeft(), 0u) << label;  // its key stays waiting
    }
}

const std::vector<const char*> kMorning = {
    "", "Nadišiel nový deň. Zobudil si sa, obliekol a po rannej hygiene si opäť",
    "pripravený na akciu."};

TEST(NextDay, EveningAndMorningAtHome) {
    Harness h;
    h.s.score = 200;
    // The drawn number indexes kFavourites; 3 is the Masters of Orion line expected in the evening
    // text.
    h.random.values = {3};
    h.keys.type("dx");
    h.keys.pressEnter();
    h.keys.type("y");
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 5u);
    EXPECT_EQ(boxRows(stops[1].screen),
              box({"Tak... už by si si konečne mohol aj odpočinúť.",
                   "Zapol si televízor, ale keďže v ňom nič dobré nedávali, tak si ho vypol",
                   "a zapol (pre zmenu) počítač. Zahral si si na ňom tvoju obľúbenú hru:",
                   "stratégiu Masters of Orion.",
                   "Keď ťa to už prestalo baviť, tak si si šiel ľahnúť... Tvrdo si zaspal."}));
    // "x" left waiting by the evening is read first by the morning, which
    // then waits for Enter, and then for one more key.
    auto morning = box(kMorning);
    // Index 4 is row 23, the last of the box, which the three lines of the morning leave blank for
    // the prompt.
    morning[4] = boxed("Stlač ENTER", 35);
    EXPECT_EQ(boxRows(stops[2].screen), morning);
    // The wait for the extra key draws nothing new, so the screen is the one already seen at the
    // Enter prompt.
    EXPECT_EQ(stops[3].screen, stops[2].screen);
    // "y" was the next command (it does nothing); the turn after it runs on
    // day 2 from eight o'clock.
    EXPECT_EQ(stops[4].screen.rowText(25), statusLine(2, "8:00", 200));
    EXPECT_EQ(h.s.day, 2);
    EXPECT_EQ(h.s.clock, k("8:00"));
    EXPECT_EQ(h.random.seeds, 1);
    EXPECT_EQ(h.random.draws, 1);
}

TEST(NextDay, TheMorningsExtraKeyIsWhatThePostmanReadsFirst) {
    Harness h;
    h.s.score = 200;
    h.s.clock = k("17:01");
    h.s.fakeCardState = 1;
    h.s.itemCount = 4;
    h.keys.type("d");
    h.keys.pressEnter();  // closes the evening and, read first, the morning
    h.keys.type("1");     // the morning's extra key answers the postman's "Stlač 1"
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 4u);  // the turn, the evening, the morning, the home turn
    EXPECT_EQ(stops[2].screen.rowBytes(20), boxed(kMorning[1]));
    // The postman has already been within this same turn: he moves 8:00 to 8:15 and raises 200 to
    // 210. He made no stop of his own because his "1" was already waiting.
    EXPECT_EQ(stops[3].screen.rowText(25), statusLine(2, "8:15", 210));
    EXPECT_EQ(h.s.fakeCardState, 2);
    EXPECT_EQ(h.s.slot(5), k("ID Kartu (falošnú)"));
}

TEST(NextDay, EachNightAndWhatFollowsTheMorning) {
    struct Case {
        int day;
        int score;
        int location;
        int dayAfter;
        bool extraKey;  // the morning waits for one more key
    };
    // All three nights make four stops, for different reasons. After days 1 and 2, "z" answers the
    // morning's extra wait and is then read as a command. After day 3 there is no such wait, so
    // "z" goes to the turn itself.
    const Case cases[] = {{1, 200, 1, 2, true}, {2, 400, 1, 3, true}, {3, 500, 72, 4, false}};
    for (const Case& c : cases) {
        Harness h;
        h.s.day = static_cast<std::int16_t>(c.day);
        h.s.score = static_cast<std::int16_t>(c.score);
        h.s.location = static_cast<std::int16_t>(c.location);
        h.s.clock = k("18:05");
        h.keys.type("d");
        h.keys.pressEnter();
        h.keys.type("z");
        ASSERT_EQ(h.run(turns), End::ScriptEnded);
        const auto& stops = h.keys.stops();
        ASSERT_EQ(stops.size(), 4u) << c.day;
        const Screen& afterEvening = stops[2].screen;
        if (c.extraKey) {
            EXPECT_EQ(afterEvening.rowBytes(20), boxed(kMorning[1])) << c.day;
        } else {
            // The night goes straight into the next turn, which reads "z".
            EXPECT_EQ(afterEvening.rowText(25), statusLine(c.dayAfter, "8:00", c.score)) << c.day;
        }
        EXPECT_EQ(stops[3].screen.rowText(25), statusLine(c.dayAfter, "8:00", c.score)) << c.day;
        EXPECT_EQ(h.s.day, c.dayAfter);
        EXPECT_EQ(h.s.clock, k("8:00"));
        // The player wakes where he lay down, so the third night stays at 72.
        EXPECT_EQ(h.s.location, c.location);
        EXPECT_EQ(h.random.seeds, 1);
    }
}

// The order matters: the position in this list is the number drawn.
const char* const kFavourites[8] = {
    "adventúru Cruise For A Corpse.",
    "adventúru The Dig.",
    "stratégiu Civilization.",
    "stratégiu Masters of Orion.",
    "automobilový simulátor Fatal Racing.",
    "Tetris II na emulátore Sinclair ZX-Spectrum.",
    "textovku Playboy.",
    "adventúru Hero Quest III - The Quest For A Glory.",
};

TEST(Evening, EachNumberIsItsFavouriteGameDrawnAfterAFreshSeed) {
    for (int n = 0; n < 8; ++n) {
        Harness h;
        h.random.values = {n};
        h.keys.pressEnter();
        ASSERT_EQ(h.run(eveningScene), End::Returned);
        // A single stop also shows that the extra key after the morning is not awaited inside
        // eveningScene; with the script empty, that wait would have ended the run.
        ASSERT_EQ(h.keys.stops().size(), 1u);  // Enter also passes the morning
        EXPECT_EQ(h.keys.stops()[0].screen.rowBytes(22), boxed(kFavourites[n])) << n;
        EXPECT_EQ(h.random.seeds, 1);
        EXPECT_EQ(h.random.draws, 1);
        EXPECT_EQ(h.s.clock, k("8:00"));
    }
}

// The game's own generator, seeded from the clock at every evening.
TEST(Evening, OverManyEveningsEveryFavouriteGameComesAboutEquallyOften) {
    Harness h;
    ClockRandom clock;
    // A second game on the harness's console, so the scripted keys still drive it, but with
    // ClockRandom in place of the scripted numbers. The lambda below therefore ignores the game it
    // is handed.
    Game game(h.con, h.game.world, clock, h.probe);
    std::map<std::string, int> seen;
    // With a chance of 1/8 each, 8000 evenings give a mean of 1000 and a deviation of sqrt(8000 *
    // 1/8 * 7/8), about 29.6. Six of those are about 177, hence the bounds 820 and 1180. Changing
    // this number means working the bounds out again.
    constexpr int kEvenings = 8000;
    for (int i = 0; i < kEvenings; ++i) {
        // Dropping the earlier stops keeps this evening's screen at index 0 and stops the record
        // from growing over thousands of rounds.
        h.keys.clearStops();
        h.keys.pressEnter();
        ASSERT_EQ(h.run([&](Game&) { eveningScene(game); }), End::Returned);
        ASSERT_EQ(h.keys.stops().size(), 1u);
        ++seen[h.keys.stops()[0].screen.rowBytes(22)];
    }
    // Checked before the lookups below, because operator[] would add an entry for a missing text
    // and hide the true number of different lines.
    ASSERT_EQ(seen.size(), 8u);
    for (const char* favourite : kFavourites) {
        const int count = seen[boxed(favourite)];
        // 1000 expected; six standard deviations either way.
        EXPECT_GT(count, 820) << favourite;
        EXPECT_LT(count, 1180) << favourite;
    }
}

}  // namespace
}  // namespace korvan
