/*
 * Checks the two kinds of telephone: phoneCall with its contact list, and emergencyCall from the
 * booth. A call is decided by the key together with the day, the clock, the score and the story
 * states, and its text lands on rows 19 to 23, over the list. The tests compare that text, the
 * returned Outcome and the game state, which must stay untouched when nobody answers. The key that
 * ends a call is left waiting for whoever reads next.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "commands/commands.h"
#include "console/kamenicky.h"
#include "game/backgrounds.h"
#include "harness.h"
#include "screens.h"

namespace korvan {
namespace {

using test::End;
using test::Harness;
using test::k;
using test::textRow;

// Drops the Outcome, for tests that look only at the screen or at how the run ended.
void phone(Game& g) { phoneCall(g); }

// Puts up the message box before the call, so that emergencyCall has its text area to write in.
// The phoneCall tests need no such step.
void booth(Game& g) {
    messageBox(g);
    emergencyCall(g);
}

TEST(Phone, TheContactListAndItsKeys) {
    Harness h;
    h.keys.type("x");
    h.keys.type("5");
    h.keys.pressUp();  // neither byte dials
    h.keys.type("4");  // the boss's key works while his number is not listed
    h.keys.type("q");
    Outcome outcome{};
    ASSERT_EQ(h.run([&](Game& g) { outcome = phoneCall(g); }), End::Returned);
    const auto& stops = h.keys.stops();
    // One stop for each key pressed. The arrow sends two bytes but costs one stop, because its
    // second byte is already there at the next read.
    ASSERT_EQ(stops.size(), 5u);
    const Screen& list = stops[0].screen;
    EXPECT_EQ(textRow(list, 19),
              "  Aké číslo vytočíš (teda vyťukáš, lepšie povedané (či napísané?) )?");
    EXPECT_EQ(textRow(list, 20), "  1 - Falzifikátor");
    EXPECT_EQ(textRow(list, 21), "  2 - Hacker");
    EXPECT_EQ(textRow(list, 22), "  3 - Kamarát (Moskva)");
    // Without the boss's number the fourth row stays empty, although "4" is accepted all the same.
    EXPECT_EQ(textRow(list, 23), "");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(stops[i].screen, list) << i;
    // On day 1 the boss does not answer.
    EXPECT_EQ(textRow(h.screen(), 19), "");
    EXPECT_EQ(textRow(h.screen(), 20),
              "  Vyťukal si číslo a čakáš... Zvoní to! Zvoní to. Zvoní to... ...a zvoní.");
    EXPECT_EQ(textRow(h.screen(), 21), "  Nikto to nezdvíha... Zložil si slúchadlo.");
    // Fallback tells the caller that no call rule applied, while an answered call returns Matched.
    EXPECT_EQ(outcome, Outcome::Fallback);
    // The closing key stays waiting.
    ASSERT_TRUE(h.con.keyWaiting());
    EXPECT_EQ(h.con.readKey(), 'q');

    Harness known;
    known.s.bossNumberKnown = 1;
    known.keys.type("1");
    // The script has no closing key, so the run ends at the wait after the call. The list is still
    // at hand as the first stop.
    ASSERT_EQ(known.run(phone), End::ScriptEnded);
    EXPECT_EQ(textRow(known.keys.stops()[0].screen, 23), "  4 - (7467/61/)01016409");
}

using Setup = std::function<void(GameState&)>;
using Rows = std::array<const char*, 5>;

// A call attempt: the state to set up, the key to dial, and the rows and effects expected. effects
// is run only for an answered call; a row with no rows is checked for an unchanged state instead.
struct Call {
    const char* name;
    const char* key;
    Setup set;
    const Rows* rows;  // nullptr: nobody answers
    std::function<void(const GameState&)> effects = [](const GameState&) {};
};

// The text of rows 19 to 23, without the two leading blanks, which the comparison adds. An empty
// string is a demand too: that row must be blank.
const Rows kForger = {
    "Zavolal si tvojmu známemu falzifikátorovi, že by si potreboval vyrobiť",
    "falošnú ID Kartu podľa tej, čo si našiel na smetisku. Falzifikátor ti",
    "povedal, že ju mu môžeš priniesť ukázať, nech si urobí kópiu...",
    "Došiel si k falzifikátorovi, dal si mu kartu, on si urobil kópiu. Ešte",
    "si sa s ním porozprával a vrátil sa domov. Falošná ID Karta dôjde poštou.",
};
const Rows kHacker = {
    "Zavolal si tvojmu kamarátovi hackerovi, že by si potreboval zistiť",
    "kód jednej kreditkarty. Nadiktoval si mu jej číslo a počkal asi pať",
    "minút, kým si nezačul na druhej strane telefónu radostné zvolanie:",
    "\"Mám to!\" Hneď potom si dostal potrebný kód: 3052. Poďakoval si a zložil.",
    "",
};
const Rows kFriendFirst = {
    "Zavolal si svojmu kamarátovi do Moskvy, že dnes prídeš lietadlom.",
    "Povedal si mu, že ťa má prísť čakať na letisko. Dohodli ste sa a tak",
    "si zložil telefón.",
    "",
    "",
};
const Rows kBoss = {
    "Vytočil si číslo, ktoré vedie až k šéfovi mafie. Slizký hlas na",
    "druhom konci telefónu sa ťa spýtal, čo chceš. Povedal si mu",
    "vymyslený príbeh o Jánovi Beňovskému a o tom, ako si ho zabil.",
    "Šéf mafie ti povedal, že nech si dnes o 12:00 uňho. Nemáš",
    "si zabudnúť doniesť svoju ID Kartu, aby si overil totožnosť.",
};
// Two rows of text and three empty ones, so this call has to wipe the last three lines of the
// contact list.
const Rows kFriendSecond = {
    "Zavolal si kamarátovi, že si pripravený na akciu a nech ťa čaká",
    "s autom. Všetko ste si presne dohodli... A ide sa na to.",
    "",
    "",
    "",
};

// Makes a Setup for a day and a clock time. The extra changes run last, so they could override
// both.
Setup at(
    int day, const char* clock, Setup more = [](GameState&) {}) {
    // Captures by copy, because the returned function is run long after the parameters of at() are
    // gone.
    return [=](GameState& s) {
        s.day = static_cast<std::int16_t>(day);
        s.clock = k(clock);
        more(s);
    };
}

TEST(Phone, CallRulesAndTheirNearestMisses) {
    auto score = [](int n) {
        return [n](GameState& s) { s.score = static_cast<std::int16_t>(n); };
    };
    auto creditCard = [](GameState& s) { s.creditCardState = 1; };
    auto appointment = [](GameState& s) { s.bossMeetingState = 1; };
    // Next to each answered call stand attempts that miss by little, mostly in one condition. The
    // forger, for instance, wants day 1, 13:10 and a score of exactly 150: both 149 and 151 fail,
    // as do day 2 and 13:11. A new rule should get its near misses here too.
    const Call cases[] = {
        {"forger", "1", at(1, "13:10", score(150)), &kForger,
         [](const GameState& s) {
             // The call adds 50 to the 150 points that allowed it and moves the clock to 17:01, so
             // its own rule no longer holds afterwards.
             EXPECT_EQ(s.fakeCardState, 1);
             EXPECT_EQ(s.clock, "17:01");
             EXPECT_EQ(s.score, 200);
         }},
        {"forger, 149 points", "1", at(1, "13:10", score(149)), nullptr},
        {"forger, 151 points", "1", at(1, "13:10", score(151)), nullptr},
        {"forger, day 2", "1", at(2, "13:10", score(150)), nullptr},
        {"forger, 13:11", "1", at(1, "13:11", score(150)), nullptr},
        {"hacker instead of the forger", "2", at(1, "13:10", score(150)), nullptr},
        {"hacker", "2", at(2, "14:40", creditCard), &kHacker,
         [](const GameState& s) {
             // The score was not set in this row, so 50 is the whole reward on top of a start at
             // 0.
             EXPECT_EQ(s.cardCodeState, 1);
             EXPECT_EQ(s.clock, "16:25");
             EXPECT_EQ(s.score, 50);
         }},
        {"hacker, card swallowed", "2", at(2, "14:40", [](GameState& s) { s.creditCardState = 2; }),
         nullptr},
        {"hacker, day 1", "2", at(1, "14:40", creditCard), nullptr},
        {"friend, first call", "3", at(3, "8:00"), &kFriendFirst,
         [](const GameState& s) {
             // The next row starts from this very result, state 1 at 10:30, and finds nobody at
             // home.
             EXPECT_EQ(s.moscowTripState, 1);
             EXPECT_EQ(s.clock, "10:30");
             EXPECT_EQ(s.score, 20);
         }},
        {"friend, called again", "3", at(3, "10:30", [](GameState& s) { s.moscowTripState = 1; }),
         nullptr},
        {"boss", "4", at(4, "8:00"), &kBoss,
         [](const GameState& s) {
             // State 1 and 10:00 are just what the friend's second call asks for below, so the
             // boss has to be called first.
             EXPECT_EQ(s.bossMeetingState, 1);
             EXPECT_EQ(s.clock, "10:00");
             EXPECT_EQ(s.score, 50);
         }},
        {"boss at 10:00", "4", at(4, "10:00"), nullptr},
        {"friend, second call", "3", at(4, "10:00", appointment), &kFriendSecond,
         [](const GameState& s) {
             EXPECT_EQ(s.clock, "12:00");
             EXPECT_EQ(s.score, 50);
             // The row never set moscowTripState, so the second call goes through without a record
             // of the first and sets 4 directly.
             EXPECT_EQ(s.moscowTripState, 4);
         }},
        {"friend before the boss call", "3", at(4, "10:00"), nullptr},
        {"friend at 8:00 on day 4", "3", at(4, "8:00", appointment), nullptr},
    };
    for (const auto& c : cases) {
        // Both telephones behave the same; the boss's line is listed, so
        // every call text must cover all five list rows.
        for (int location : {1, 72}) {
            // A fresh harness for each pass, since an answered call changes the clock, the score
            // and the story states.
            Harness h;
            h.s.location = static_cast<std::int16_t>(location);
            h.s.bossNumberKnown = 1;
            c.set(h.s);
            // Copied after the setup, so that the comparison below sees only what the call itself
            // changed.
            GameState before = h.s;
            h.keys.type(c.key);
            h.keys.type("x");
            Outcome outcome{};
            ASSERT_EQ(h.run([&](Game& g) { outcome = phoneCall(g); }), End::Returned) << c.name;
            const std::string where = std::string(c.name) + " at " + std::to_string(location);
            const Screen& shown = h.keys.lastStop().screen;
            if (c.rows) {
                EXPECT_EQ(outcome, Outcome::Matched) << where;
                for (int i = 0; i < 5; ++i) {
                    const std::string row = (*c.rows)[i];
                    EXPECT_EQ(textRow(shown, 19 + i), row.empty() ? "" : "  " + row)
                        << where << ", row " << 19 + i;
                }
                c.effects(h.s);
            } else {
                EXPECT_EQ(outcome, Outcome::Fallback) << where;
                EXPECT_EQ(textRow(shown, 20),
                          "  Vyťukal si číslo a čakáš... Zvoní to! Zvoní to. Zvoní to... ...a "
                          "zvoní.")
                    << where;
                // Compares the whole state: an unanswered call costs neither time nor points.
                EXPECT_EQ(h.s, before) << where;
            }
        }
    }
}

// textRow cuts trailing blanks, so this test reads the raw bytes of the rows instead.
TEST(Phone, CallRowsWriteTheirTrailingBlanks) {
    // The first call to the friend: its first rows end in blanks that wipe
    // the longer list line beneath, and its last two rows are 37 blanks.
    Harness h;
    h.s.bossNumberKnown = 1;
    at(3, "8:00")(h.s);
    h.keys.type("3");
    h.keys.type("x");
    ASSERT_EQ(h.run(phone), End::Returned);
    const Screen& shown = h.keys.lastStop().screen;
    // Offset 4 is column 5, where the text starts. The sentence has 65 characters and the list's
    // question beneath it 66, so without the four blanks the question's last "?" would remain.
    EXPECT_EQ(shown.rowBytes(19).substr(4, 69),
              k("Zavolal si svojmu kamarátovi do Moskvy, že dnes prídeš lietadlom.    "));
    // This row held the boss's number, so all of columns 3 to 78 must have been overwritten.
    EXPECT_EQ(shown.rowBytes(23).substr(2, 76), std::string(76, ' '));
}

// The three states that decide an emergency call, the key dialled, and the answer. called marks
// the one case that changes the game.
struct Emergency {
    int deadCard, corpse, police;
    const char* key;
    const char* answer;  // row 19
    bool called;
};

TEST(EmergencyCall, PoliceSixthSenseOrScolding) {
    const char* police = "  Zavolal si na políciu, že si objavil mŕtvolu. Nadiktoval si im";
    const char* sixth = "  Nejaký šiesty zmysel ťa varoval, aby si ešte políciu nevolal.";
    const char* scold = "  Ja ti dám!!! Nemáš dôvod a budeš vyvolávať na také dôležité miesta!";
    // The police come only with the card taken (2), the corpse uncovered (1), no earlier call (0)
    // and key "1". If just the card is short of 2, the sixth sense steps in. The other rows, with
    // a different corpse state, a second call or another number, earn the scolding.
    const Emergency cases[] = {
        {2, 1, 0, "1", police, true}, {1, 1, 0, "1", sixth, false}, {0, 1, 0, "1", sixth, false},
        {2, 0, 0, "1", scold, false}, {2, 1, 1, "1", scold, false}, {2, 2, 0, "1", scold, false},
        {2, 1, 0, "2", scold, false}, {2, 1, 0, "3", scold, false},
    };
    for (const auto& c : cases) {
        Harness h;
        h.s.location = 28;
        h.s.deadCardState = static_cast<std::int16_t>(c.deadCard);
        h.s.corpseState = static_cast<std::int16_t>(c.corpse);
        h.s.policeCalled = static_cast<std::int16_t>(c.police);
        h.s.score = 120;
        GameState before = h.s;
        h.keys.type("0");  // dropped
        h.keys.type(c.key);
        h.keys.type("h");
        ASSERT_EQ(h.run(booth), End::Returned);
        const std::string where = std::string("card ") + std::to_string(c.deadCard) + " corpse " +
                                  std::to_string(c.corpse) + " police " + std::to_string(c.police) +
                                  " key " + c.key;
        const auto& stops = h.keys.stops();
        // The waits are for the dropped "0", for the number itself and for the closing "h".
        ASSERT_EQ(stops.size(), 3u) << where;
        EXPECT_EQ(textRow(stops[0].screen, 19), "  Aké číslo vytočíš?") << where;
        // A key that is no number on offer leaves the prompt as it was.
        EXPECT_EQ(stops[1].screen, stops[0].screen) << where;
        EXPECT_EQ(textRow(stops[2].screen, 19), c.answer) << where;
        if (c.called) {
            EXPECT_EQ(textRow(stops[2].screen, 20),
                      "  svoje meno a presné miesto a čas, kde a kedy si ju objavil.");
            EXPECT_EQ(textRow(stops[2].screen, 21),
                      "  Povedali ti, že máš prísť na miesto činu, že tam už budú.");
            EXPECT_EQ(h.s.crimeSceneState, 1);
            EXPECT_EQ(h.s.policeCalled, 1);
            // The call is worth 20 points on top of the 120 set above.
            EXPECT_EQ(h.s.score, 140);
            EXPECT_EQ(h.s.clock, "12:24");
        } else {
            // Neither the warning nor the scolding may touch the state, so the police can still be
            // called later.
            EXPECT_EQ(h.s, before) << where;
        }
        ASSERT_TRUE(h.con.keyWaiting()) << where;
        EXPECT_EQ(h.con.readKey(), 'h') << where;
    }
}

TEST(EmergencyCall, TheSixthSenseAndTheScoldingInFull) {
    Harness h;
    // The corpse is uncovered but its card has not been taken, which leads to the sixth sense.
    h.s.corpseState = 1;
    h.keys.type("1");
    // With no closing key in the script the run stops at the final wait, and the answer is still
    // on the screen.
    ASSERT_EQ(h.run(booth), End::ScriptEnded);
    EXPECT_EQ(textRow(h.screen(), 20),
              "  V tušení nebezpečenstva si poslúchol a rýchlo vyšiel von z búdky.");
    // This answer has two rows, one fewer than the scolding below.
    EXPECT_EQ(textRow(h.screen(), 21), "");

    Harness scolded;
    // On an untouched state there is no corpse to report, and "3" is scolded like any other number
    // without cause.
    scolded.keys.type("3");
    ASSERT_EQ(scolded.run(booth), End::ScriptEnded);
    EXPECT_EQ(textRow(scolded.screen(), 20),
              "  Čo keď niekto práve v tejto chvíli súrne potrebuje políciu,");
    EXPECT_EQ(textRow(scolded.screen(), 21),
              "  hasičov alebo záchranku?! A ty by si blokoval linku, no!");
}

}  // namespace
}  // namespace korvan
