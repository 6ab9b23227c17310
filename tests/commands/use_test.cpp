/*
 * Drives useCommand with scripted keys and checks the messages it draws, the changes it makes to
 * GameState and the key it leaves behind. A test sets the state of a Harness, queues keys, lets
 * run play them and then reads the stops, the screens recorded at the waits, in order. When the
 * command is called directly, the first stop is the dialog and the next is what the choice led to.
 * The way run ends matters too: Returned when the command finished, ScriptEnded when it still
 * waited for a key, Exited when the game closed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "commands/commands.h"
#include "console/kamenicky.h"
#include "harness.h"
#include "play/turn_loop.h"
#include "screens.h"

namespace korvan {
namespace {

using test::End;
using test::Harness;
using test::k;
using test::textRow;

// Drops the Outcome, so that the command can be handed to run as it is. Tests that check the
// Outcome call useCommand in a lambda of their own.
void use(Game& g) { useCommand(g); }

// Builds the line that the fixture holds for text `id`: useLine(7, 2) gives "Použitie 7, riadok
// 2.", so a wrong text or a shifted row shows up in the comparison.
std::string useLine(int id, int n) {
    return "Použitie " + std::to_string(id) + ", riadok " + std::to_string(n) + ".";
}

const char* const kRefusal = "  Na tomto mieste a v tomto čase nemôžeš túto vec použiť.";

// Puts `thing` into slot `n` with the count at least n.
void carry(GameState& s, int n, const char* thing) {
    // Slots count from 1, and slot n is picked in the dialog with key n + 2: slot 3 with "5", slot
    // 7 with "9" and slot 8 with "0". The count is only raised, so carry(s, 8, ...) may leave
    // slots below 8 empty though they are counted.
    s.slot(n) = k(thing);
    if (s.itemCount < n) s.itemCount = static_cast<std::int16_t>(n);
}

using Setup = std::function<void(GameState&)>;
using Check = std::function<void(const GameState&, const GameState&)>;  // after, before

// One row of the table: a place and a state, the key pressed there, and the text and state changes
// expected. A row that names no check gets the default one, which demands that money, score, clock
// and inventory stay as they were.
struct Rule {
    const char* name;
    int location;
    // Runs after the location is set and before the snapshot is taken, so what it changes is not
    // counted as an effect of the command.
    Setup set;
    const char* key;  // the key that picks the thing in the dialog
    int textId;       // 0: the refusal
    Check check = [](const GameState& after, const GameState& before) {
        EXPECT_EQ(after.money, before.money);
        EXPECT_EQ(after.score, before.score);
        EXPECT_EQ(after.clock, before.clock);
        EXPECT_EQ(after.inventory, before.inventory);
    };
};

TEST(Use, RulesAndTheirNearestMisses) {
    auto none = [](GameState&) {};
    // The default check is taken out of an empty Rule so that the loop can apply it to a refusal
    // even if the row brings a check of its own.
    auto unchanged = Rule{}.check;
    // Matching rows stand next to rows that differ in a state, a time or a place and must be
    // refused. When a condition of a rule changes, both kinds need a look.
    const Rule cases[] = {
        {"phone book at home", 1, none, "1", 1},
        {"phone book carried elsewhere", 4, [](GameState& s) { carry(s, 3, "Telefónny zoznam"); },
         "5", 0},
        {"money buys the shovel", 4, none, "3", 3,
         [](const GameState& a, const GameState&) {
             // The figures here and in the other checks are absolute, so they also depend on the
             // state a new Harness starts with, except where the row sets the field itself.
             EXPECT_EQ(a.money, 4700);
             EXPECT_EQ(a.score, 20);
             EXPECT_EQ(a.clock, "8:30");
             EXPECT_EQ(a.shovelState, 0);
             EXPECT_EQ(a.slot(3), k("Lopatu"));
             EXPECT_EQ(a.itemCount, 3);
         }},
        {"the shovel is sold once", 4, [](GameState& s) { s.shovelState = 0; }, "3", 0},
        {"toilet", 8, none, "1", 7},
        {"book", 8, none, "2", 9},
        {"money at 25 costs 5 Sk, into the red", 25, [](GameState& s) { s.money = 3; }, "3", 10,
         [](const GameState& a, const GameState&) { EXPECT_EQ(a.money, -2); }},
        {"booth, a card state no rule knows", 28, [](GameState& s) { s.deadCardState = 3; }, "1",
         0},
        {"cash machine after the code was used", 37,
         [](GameState& s) { carry(s, 6, "Kreditkartu"), s.cardCodeState = 2; }, "8", 14},
        {"cash machine with the code", 37,
         [](GameState& s) { carry(s, 6, "Kreditkartu"), s.cardCodeState = 1; }, "8", 12,
         [](const GameState& a, const GameState&) {
             EXPECT_EQ(a.money, 20000);
             EXPECT_EQ(a.score, 30);
             EXPECT_EQ(a.clock, "18:05");
             EXPECT_EQ(a.cardCodeState, 2);
             // With the code the card stays in its slot. Without it, in the next row, the card is
             // lost and the money stays the same.
             EXPECT_EQ(a.slot(6), k("Kreditkartu"));
         }},
        {"cash machine without the code", 37,
         [](GameState& s) { carry(s, 6, "Kreditkartu"), s.creditCardState = 1; }, "8", 13,
         [](const GameState& a, const GameState&) {
             EXPECT_EQ(a.money, 5000);
             EXPECT_EQ(a.score, 10);
             EXPECT_EQ(a.clock, "14:50");
             EXPECT_EQ(a.creditCardState, 2);
             EXPECT_EQ(a.cardCodeState, 2);
             // The slot is emptied but the count stays 6: the inventory keeps a hole and later
             // things do not move down.
             EXPECT_EQ(a.slot(6), "");
             EXPECT_EQ(a.itemCount, 6);
         }},
        {"cash machine, a code state no rule knows", 37,
         [](GameState& s) { carry(s, 6, "Kreditkartu"), s.cardCodeState = 3; }, "8", 0},
        {"killer's card to the smuggler", 41,
         [](GameState& s) { carry(s, 6, "ID Kartu (zabijáka)"); }, "8", 11,
         [](const GameState& a, const GameState&) {
             EXPECT_EQ(a.clock, "14:40");
             EXPECT_EQ(a.score, 50);
             // The swap happens in place. The new card takes slot 6 from the one handed over, so
             // the count does not grow.
             EXPECT_EQ(a.slot(6), k("Kreditkartu"));
             EXPECT_EQ(a.itemCount, 6);
             EXPECT_EQ(a.smugglerState, 2);
             EXPECT_EQ(a.creditCardState, 1);
         }},
        {"the smuggler deals once", 41,
         [](GameState& s) { carry(s, 6, "ID Kartu (zabijáka)"), s.smugglerState = 2; }, "8", 0},
        {"fake card without the killer", 50,
         [](GameState& s) { carry(s, 5, "ID Kartu (falošnú)"); }, "7", 0},
        {"shovel at the stones", 51, [](GameState& s) { carry(s, 3, "Lopatu"), s.shovelState = 0; },
         "5", 4,
         [](const GameState& a, const GameState&) {
             // shovelState goes through three values in these tests: 1 while the shovel is unsold,
             // 0 once it is bought, 2 after the digging. The next row starts from 2 and is
             // refused.
             EXPECT_EQ(a.shovelState, 2);
             EXPECT_EQ(a.stonesIntact, 0);
             EXPECT_EQ(a.corpseState, 1);
             EXPECT_EQ(a.score, 20);
         }},
        {"the shovel digs once", 51,
         [](GameState& s) { carry(s, 3, "Lopatu"), s.shovelState = 2, s.stonesIntact = 0; }, "5",
         0},
        {"money buys the ticket, into the red", 55,
         [](GameState& s) { s.day = 3, s.clock = "10:30", s.itemCount = 6; }, "3", 15,
         [](const GameState& a, const GameState&) {
             // The purchase goes through although it takes the balance below zero, so the rule
             // must not ask whether the money is enough.
             EXPECT_EQ(a.money, -5000);
             EXPECT_EQ(a.clock, "11:40");
             EXPECT_EQ(a.score, 30);
             EXPECT_EQ(a.ticketBought, 1);
             // The ticket goes behind the last counted thing: the row sets the count to 6, so it
             // lands in slot 7 and the count becomes 7.
             EXPECT_EQ(a.slot(7), k("Cestovný lístok"));
             EXPECT_EQ(a.itemCount, 7);
         }},
        {"no ticket on day 2", 55, [](GameState& s) { s.day = 2, s.clock = "10:30"; }, "3", 0},
        {"no ticket at another time", 55, [](GameState& s) { s.day = 3, s.clock = "10:31"; }, "3",
         0},
        {"ticket to the policeman", 56,
         [](GameState& s) { carry(s, 7, "Cestovný lístok"), s.clock = "11:40"; }, "9", 16,
         [](const GameState& a, const GameState&) {
             // The times form a chain: buying the ticket at 10:30 ends at 11:40, the policeman
             // takes it then and ends at 12:00, the card shown at the boss's ends at 12:10, the
             // revolver at 12:20. Moving one of them breaks the rule that follows it.
             EXPECT_EQ(a.clock, "12:00");
             EXPECT_EQ(a.score, 20);
         }},
        {"ticket at another time", 56,
         [](GameState& s) { carry(s, 7, "Cestovný lístok"), s.clock = "12:00"; }, "9", 0},
        {"own card at the boss's, no appointment needed", 69,
         [](GameState& s) { s.clock = "12:00"; }, "4", 17,
         [](const GameState& a, const GameState&) {
             EXPECT_EQ(a.clock, "12:10");
             EXPECT_EQ(a.score, 50);
             // This value is what the revolver's row below starts from. The same revolver at 12:10
             // without it is refused.
             EXPECT_EQ(a.bossMeetingState, 2);
         }},
        {"own card after it was shown", 69,
         [](GameState& s) { s.clock = "12:10", s.bossMeetingState = 2; }, "4", 0},
        {"revolver at the identified visitor's", 69,
         [](GameState& s) { carry(s, 8, "Revolver"), s.clock = "12:10", s.bossMeetingState = 2; },
         "0", 19,
         [](const GameState& a, const GameState&) {
             EXPECT_EQ(a.bossState, 2);
             EXPECT_EQ(a.clock, "12:20");
             EXPECT_EQ(a.score, 100);
         }},
        {"revolver without an appointment", 69,
         [](GameState& s) { carry(s, 8, "Revolver"), s.clock = "12:10"; }, "0", 0},
        {"the dead boss's office", 69,
         [](GameState& s) {
             // The state that the revolver's matching row leaves behind, with the clock moved on
             // and bossState at 2, so the scene cannot be played twice.
             carry(s, 8, "Revolver"), s.clock = "12:20", s.bossMeetingState = 2, s.bossState = 2;
         },
         "0", 0},
    };
    for (const auto& c : cases) {
        Harness h;
        h.s.location = static_cast<std::int16_t>(c.location);
        c.set(h.s);
        // Taken after the row's own setup, so that the comparison sees just what the command did.
        const GameState before = h.s;
        h.keys.type(c.key);
        // The key that ends the wait at the text. It must still be in the buffer afterwards,
        // because the turn loop takes it as the next command.
        h.keys.type("o");
        Outcome outcome{};
        ASSERT_EQ(h.run([&](Game& g) { outcome = useCommand(g); }), End::Returned) << c.name;
        // One wait in the dialog and one at the text or refusal. A further stop would mean that
        // the command asked for a key the player does not expect to give.
        ASSERT_EQ(h.keys.stops().size(), 2u) << c.name;
        const Screen& shown = h.keys.lastStop().screen;
        if (c.textId != 0) {
            // The fixture's texts name their numbers.
            EXPECT_EQ(outcome, Outcome::Matched) << c.name;
            // A use text has five lines, on rows 17 to 21, so line n is looked for on row 16 + n.
            for (int n = 1; n <= 5; ++n)
                EXPECT_EQ(textRow(shown, 16 + n), useLine(c.textId, n)) << c.name << ", line " << n;
        } else {
            EXPECT_EQ(outcome, Outcome::Fallback) << c.name;
            EXPECT_EQ(textRow(shown, 19), kRefusal) << c.name;
            EXPECT_TRUE(test::shaded(shown, 17)) << c.name;  // a fresh message box
            unchanged(h.s, before);
        }
        // Also runs for matched rows without a check of their own, such as the toilet and the
        // book, and proves that they show a text and change nothing else.
        c.check(h.s, before);
        // The closing key is the next command.
        ASSERT_TRUE(h.con.keyWaiting()) << c.name;
        EXPECT_EQ(h.con.readKey(), 'o') << c.name;
    }
}

TEST(Use, TheUseTextAreaLiesOnTheShade) {
    Harness h;
    h.keys.type("1");  // the phone book at home
    // No second key is queued, so the run stops at the wait after the text and h.screen() still
    // shows it.
    ASSERT_EQ(h.run(use), End::ScriptEnded);
    const Screen& shown = h.screen();
    for (int row = 1; row <= 23; ++row) {
        const bool inArea = row >= 17 && row <= 21;
        EXPECT_TRUE(test::shaded(shown, row, 1, 2)) << row;
        EXPECT_TRUE(test::shaded(shown, row, 79, 80)) << row;
        // Columns 3 to 78 are shaded exactly when the row lies outside 17 to 21. The two columns
        // at either edge keep their shade on all the rows from 1 to 23.
        EXPECT_EQ(test::shaded(shown, row, 3, 78), !inArea) << row;
    }
    EXPECT_TRUE(test::blankRow(shown, 24));
    EXPECT_TRUE(test::blankRow(shown, 25));
    EXPECT_EQ(textRow(shown, 17), useLine(1, 1));
}

TEST(Use, LongUseLinesRunOverTheShadeAndWrap) {
    Harness h;
    // Replaces the fixture's texts for this test. The first text line follows the number on the
    // header line itself, and the blank line counts as the fourth of the five.
    test::writeKamenickyFile(
        h.dir.path() / "pouzi.dat",
        "1 :" + std::string(80, 'a') + "\n" + std::string(10, 'b') + "\nTretí.\n\nPiaty.\n");
    h.keys.type("1");
    ASSERT_EQ(h.run(use), End::ScriptEnded);
    const Screen& shown = h.screen();
    // 79 characters are kept of a header line: 3 + 79 runs one past column 80.
    EXPECT_EQ(shown.rowBytes(17), "\xB0\xB0" + std::string(78, 'a'));
    // The 79th "a" wraps to column 1 and overwrites the shade there. Column 2 keeps its shade, and
    // the second line starts at column 3 as usual.
    EXPECT_EQ(shown.rowBytes(18).substr(0, 12), "a\xB0" + std::string(10, 'b'));
    EXPECT_EQ(textRow(shown, 19), "Tretí.");
    EXPECT_EQ(textRow(shown, 20), "");
    EXPECT_EQ(textRow(shown, 21), "Piaty.");
}

TEST(Use, FullInventorySellsNoShovel) {
    Harness h;
    h.s.location = 4;
    // Ten counted things leave no room. The same key at the same place buys the shovel in the
    // table above, so the count is what makes the difference, and it must be looked at before
    // money is taken.
    h.s.itemCount = 10;
    const GameState before = h.s;
    h.keys.type("3");
    ASSERT_EQ(h.run(use), End::ScriptEnded);
    EXPECT_EQ(textRow(h.screen(), 19), kRefusal);
    EXPECT_EQ(h.s.money, before.money);
    EXPECT_EQ(h.s.score, before.score);
    EXPECT_EQ(h.s.clock, before.clock);
    EXPECT_EQ(h.s.shovelState, 1);
    EXPECT_EQ(h.s.inventory, before.inventory);
}

TEST(Use, EscChangesNothingAndWaitsForNothing) {
    Harness h;
    h.s.location = 4;
    const GameState before = h.s;
    h.keys.pressEsc();
    ASSERT_EQ(h.run(use), End::Returned);
    // The one stop is the dialog: cancelling brings up no message to wait at, and the Esc itself
    // is consumed.
    EXPECT_EQ(h.keys.stops().size(), 1u);
    EXPECT_EQ(h.s.money, before.money);
    EXPECT_EQ(h.s.shovelState, before.shovelState);
    EXPECT_FALSE(h.con.keyWaiting());
}

// The appointment before the boss, with bossMeetingState at 1, not yet at the 2 that showing the
// card sets. The revolver in slot 8 answers to key "0".
void beforeTheBoss(GameState& s, const char* clock) {
    s.location = 69;
    s.clock = k(clock);
    s.bossMeetingState = 1;
    s.score = 600;
    carry(s, 8, "Revolver");
}

TEST(Use, TheWrongThingBeforeTheBossKills) {
    const struct {
        const char* clock;
        // At 12:00 the revolver and the things under "1" to "3" kill; "4", the own card, is the
        // way out. At 12:10 the revolver kills as well, since the card was not shown: with
        // bossMeetingState at 2 it would succeed.
        const char* key;
    } cases[] = {{"12:00", "0"}, {"12:00", "1"}, {"12:00", "2"}, {"12:00", "3"}, {"12:10", "0"}};
    for (const auto& c : cases) {
        Harness h;
        beforeTheBoss(h.s, c.clock);
        h.keys.type(c.key);
        h.keys.pressEnter();  // leaves text 18 and closes the death screen at once
        ASSERT_EQ(h.run(use), End::Exited) << c.key;
        // The dialog and text 18. The Enter stays in the buffer, so the death screen finds it
        // there and adds no stop.
        ASSERT_EQ(h.keys.stops().size(), 2u) << c.key;
        EXPECT_EQ(textRow(h.keys.lastStop().screen, 17), useLine(18, 1)) << c.key;
        EXPECT_EQ(h.keys.finalScreen().rowText(1), "Lúčim sa s tebou s heslom: Skús to ešte raz!");
    }
}

TEST(Use, ShowdownInTheBossesOffice) {
    Harness h;
    beforeTheBoss(h.s, "12:00");
    h.keys.type("4");  // own card: identified
    h.keys.type("o");
    h.keys.type("0");  // the revolver
    h.keys.type("o");
    ASSERT_EQ(h.run([](Game& g) {
        use(g);
        // Takes the closing key as the turn loop would. Left in the buffer, it would go to the
        // dialog of the second use in place of "0".
        ASSERT_EQ(g.con.readKey(), 'o');
        use(g);
    }),
              End::Returned);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_EQ(textRow(stops[1].screen, 17), useLine(17, 1));
    EXPECT_EQ(textRow(stops[3].screen, 17), useLine(19, 1));
    EXPECT_EQ(h.s.clock, "12:20");
    EXPECT_EQ(h.s.bossState, 2);
    EXPECT_EQ(h.s.bossMeetingState, 2);
    // 600 from the setup, 50 for the card and 100 for the revolver.
    EXPECT_EQ(h.s.score, 750);
}

void atTheKiller(GameState& s, int count) {
    s.location = 50;
    s.day = 2;
    s.clock = "13:10";
    s.killerPresent = 1;
    s.score = 200;
    // Set apart from the slot, so that a test can start with a count that does not fit the things
    // carried and see what the scene makes of it.
    s.itemCount = static_cast<std::int16_t>(count);
    s.slot(5) = k("ID Kartu (falošnú)");
}

TEST(Use, TheKillerScene) {
    Harness h;
    atTheKiller(h.s, 9);
    h.keys.type("7");  // the fake card
    h.keys.type("x");  // turns the first page
    h.keys.type("y");  // not "1": dropped
    h.keys.type("1");
    ASSERT_EQ(h.run(use), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    // The dialog, the first page, two waits at the second page and the command's last wait. "x"
    // turns the page without being consumed, so the wait for "1" reads and drops it before it
    // stops for "y".
    ASSERT_EQ(stops.size(), 5u);
    const Screen& first = stops[1].screen;
    EXPECT_EQ(textRow(first, 19),
              "  Ukázal si zabijákovi falošnú ID Kartu, ktorú ti vyrobil tvoj známy.");
    EXPECT_EQ(textRow(first, 23),
              "  mu však prekazil neďaleko stojaci strážnik, ktorý ho obuškom ovalil a");
    const Screen& second = stops[2].screen;
    EXPECT_EQ(textRow(second, 19),
              "  odtiahol preč. Ako ho odťahoval, všimol si si, že zabijákovi niečo");
    EXPECT_EQ(textRow(second, 23),
              "  nejaký papierik. Je na ňom napísané: 32545390681990. Čo to asi je?");
    EXPECT_EQ(second.rowText(25), std::string(34, ' ') + "Stlač 1");
    EXPECT_EQ(stops[3].screen, second);
    // The "1" is consumed: the command's last wait needs a new key, and the
    // second page stays until then.
    EXPECT_EQ(stops[4].screen, second);
    EXPECT_EQ(h.s.itemCount, 6);  // set, not counted
    EXPECT_EQ(h.s.slot(6), k("ID Kartu (zabijáka)"));
    EXPECT_EQ(h.s.clock, "13:50");
    EXPECT_EQ(h.s.score, 250);
    EXPECT_EQ(h.s.bossNumberKnown, 1);
}

TEST(Use, AOneTurningTheKillersFirstPageAnswersItsPrompt) {
    Harness h;
    atTheKiller(h.s, 5);
    h.keys.type("7");
    h.keys.type("1");
    ASSERT_EQ(h.run(use), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    // The "1" is still in the buffer when the second page asks for it, so that prompt adds no stop
    // and the next one is already the command's last wait.
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(textRow(stops[2].screen, 19),
              "  odtiahol preč. Ako ho odťahoval, všimol si si, že zabijákovi niečo");
    EXPECT_EQ(h.s.itemCount, 6);
}

TEST(Use, ThePhoneShowsNoUseText) {
    for (int location : {1, 72}) {
        Harness h;
        h.s.location = static_cast<std::int16_t>(location);
        // At home the phone book comes first and the phone second; at location 72 the phone is the
        // first thing.
        h.keys.type(location == 1 ? "2" : "1");
        h.keys.type("3");  // the friend in Moscow, who does not answer on day 1
        h.keys.type("i");  // leaves the call and stays for the next turn
        Outcome outcome{};
        ASSERT_EQ(h.run([&](Game& g) { outcome = useCommand(g); }), End::Returned) << location;
        const auto& stops = h.keys.stops();
        ASSERT_EQ(stops.size(), 3u) << location;
        EXPECT_EQ(textRow(stops[1].screen, 19),
                  "  Aké číslo vytočíš (teda vyťukáš, lepšie povedané (či napísané?) )?");
        EXPECT_EQ(textRow(h.screen(), 21), "  Nikto to nezdvíha... Zložil si slúchadlo.");
        EXPECT_TRUE(test::shaded(h.screen(), 17));  // no use text
        EXPECT_EQ(outcome, Outcome::OwnMessage);
        ASSERT_TRUE(h.con.keyWaiting());
        EXPECT_EQ(h.con.readKey(), 'i');
    }
}

TEST(Use, TheBoothChainsIntoTheEmergencyCall) {
    // A key without an answer leaves text 8 and shows the prompt.
    Harness h;
    h.s.location = 28;
    // These two states give the call to the police its reason. Without them the same "1" brings
    // the rebuke that the test of the three answers expects.
    h.s.deadCardState = 2;
    h.s.corpseState = 1;
    h.keys.type("1");  // the booth
    h.keys.type("x");  // leaves text 8; dropped by the prompt
    h.keys.type("1");  // the police
    h.keys.type("h");  // leaves the call, the next command
    ASSERT_EQ(h.run(use), End::Returned);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_EQ(textRow(stops[1].screen, 17), useLine(8, 1));
    EXPECT_EQ(textRow(stops[2].screen, 19), "  Aké číslo vytočíš?");
    EXPECT_EQ(textRow(stops[2].screen, 20),
              "  1 - 158 (Polícia), 2 - 155 (Záchranka), 3 - 150 (Hasiči)");
    EXPECT_TRUE(test::shaded(stops[2].screen, 17));  // on a fresh message box
    EXPECT_EQ(textRow(stops[3].screen, 19),
              "  Zavolal si na políciu, že si objavil mŕtvolu. Nadiktoval si im");
    EXPECT_EQ(h.s.crimeSceneState, 1);
    ASSERT_TRUE(h.con.keyWaiting());
    EXPECT_EQ(h.con.readKey(), 'h');
}

TEST(Use, TheBoothShowsItsTextWhateverTheCard) {
    // State 3 is missing on purpose: the table above expects the refusal for it.
    for (int card : {0, 1, 2}) {
        Harness h;
        h.s.location = 28;
        h.s.deadCardState = static_cast<std::int16_t>(card);
        h.keys.type("1");
        h.keys.type("x");
        ASSERT_EQ(h.run(use), End::ScriptEnded) << card;
        const auto& stops = h.keys.stops();
        ASSERT_EQ(stops.size(), 3u) << card;
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(textRow(stops[1].screen, 16 + n), useLine(8, n));
        EXPECT_EQ(textRow(stops[2].screen, 19), "  Aké číslo vytočíš?") << card;
    }
}

TEST(Use, AKeyLeavingTheBoothsTextAnswersThePrompt) {
    for (const char* answer : {"1", "2", "3"}) {
        Harness h;
        h.s.location = 28;
        h.keys.type("1");
        h.keys.type(answer);
        ASSERT_EQ(h.run(use), End::ScriptEnded) << answer;
        const auto& stops = h.keys.stops();
        ASSERT_EQ(stops.size(), 3u) << answer;  // the prompt is never waited at
        EXPECT_EQ(textRow(stops[2].screen, 19),
                  "  Ja ti dám!!! Nemáš dôvod a budeš vyvolávať na také dôležité miesta!")
            << answer;
    }
}

TEST(Use, TheBoothInTheTurnLoop) {
    // The police call from the street: "o", the booth, "1" answers at once,
    // and "i", which closes the call, lists the inventory.
    Harness h;
    h.s.location = 28;
    h.s.deadCardState = 2;
    h.s.corpseState = 1;
    h.s.score = 120;
    h.keys.type("o");
    h.keys.type("1");
    h.keys.type("1");
    h.keys.type("i");
    // runTurn is called without end, and the script running out is what stops it. Here stop 0 is
    // the wait for a command, so the dialog is stop 1 and the text stop 2.
    ASSERT_EQ(h.run([](Game& g) {
        for (;;) runTurn(g);
    }),
              End::ScriptEnded);
    EXPECT_EQ(h.s.policeCalled, 1);
    EXPECT_EQ(h.s.score, 140);
    EXPECT_EQ(h.s.clock, "12:24");
    const auto& stops = h.keys.stops();
    ASSERT_GE(stops.size(), 5u);
    EXPECT_EQ(textRow(stops[3].screen, 21),
              "  Povedali ti, že máš prísť na miesto činu, že tam už budú.");
    EXPECT_EQ(test::cols(stops[4].screen, 4, 19, 71), "Máš u seba tieto veci:");
}

TEST(Use, DiggingAtTheBurialPlaceInTheTurnLoop) {
    // "o", the shovel's key and text 4; the key that closes the text is the
    // next turn's command, and that turn shows the dug-out corpse.
    Harness h;
    h.s.location = 51;
    h.s.shovelState = 0;
    carry(h.s, 3, "Lopatu");
    h.keys.type("o");
    h.keys.type("5");
    h.keys.type("z");  // closes text 4; the next turn reads it and does nothing
    ASSERT_EQ(h.run([](Game& g) {
        for (;;) runTurn(g);
    }),
              End::ScriptEnded);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_EQ(test::dialogRow(stops[1].screen, 6), "  1 - Kamene");
    EXPECT_EQ(test::dialogRow(stops[1].screen, 11), "  5 - Lopatu");
    EXPECT_EQ(textRow(stops[2].screen, 17), useLine(4, 1));
    // The picture is drawn from the state the digging left, so this row proves that the change
    // reaches the next turn and not just the fields.
    EXPECT_EQ(textRow(stops[3].screen, 14), "Vidíš: odhrabané kamene a mŕtvolu.");
    EXPECT_EQ(h.s.score, 20);
}

}  // namespace
}  // namespace korvan
