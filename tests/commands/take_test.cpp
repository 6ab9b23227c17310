/*
 * Checks the take command: what each thing answers, which things can be taken, and what taking
 * them changes. A key picks a thing in the dialog, and then the command either stores it, refuses
 * with a message on rows 19 to 21, or ends the game. Storing adds points, moves the thing's own
 * state on and fills the next inventory slot, and none of this may happen when there is no room.
 * The key after a message is left for the next turn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

// Drops the Outcome; the test of the refusals calls takeCommand directly because it checks that
// value.
void take(Game& g) { takeCommand(g); }

// The general answer, both for things without a rule and for a full inventory. It stands alone on
// row 21, with rows 19 and 20 blank.
const char* const kRefusal = "  Túto vec nemožeš zobrať, lebo viac vecí neunesieš!";

// A thing that cannot be taken and the answer it gives. Rows for which lines has no entry must be
// blank.
struct Refused {
    int location;
    std::function<void(GameState&)> set;
    const char* key;
    std::vector<const char*> lines;  // rows 19, 20, 21 from column 3
};

TEST(Take, EveryOtherThingHasItsAnswer) {
    auto none = [](GameState&) {};
    // Moving the stones adds the corpse as "2" and also changes the answer for the stones, which
    // remain "1".
    auto raked = [](GameState& s) { s.stonesIntact = 0, s.corpseState = 1; };
    // Briefcase state 2 is what taking it leaves behind, so here only the dead boss remains to be
    // chosen.
    auto deadBoss = [](GameState& s) { s.bossState = 2, s.briefcaseState = 2; };
    // Keys follow the list of each place: the telephone is "2" at location 1, after the phone
    // book, but "1" at location 72.
    const Refused cases[] = {
        {1, none, "2", {"  Nie, to vážne nie je mobilný telefón..."}},
        {72, none, "1", {"  Nie, to vážne nie je mobilný telefón..."}},
        {1, none, "1", {"  Snáď so sebou nebudeš nosiť telefónny zoznam?!"}},
        {8, none, "1", {"  Uáááá, ten človek asi zošalel! On chce zobrať záchod!"}},
        {8,
         none,
         "2",
         {"  Nemáš čas čítať knihy, máš dôležitejšiu úlohu.",
          "  Aj keď uznávam: je to fakt výborný román."}},
        {51,
         none,
         "1",
         {"  Tých kameňov je tam dobrá tona. No dobre tak nie tona, ale proste",
          "  ich tam je dosť veľa. A aj tak neviem na čo by ti napokon boli dobré."}},
        {51,
         raked,
         "1",
         {"  Nemáš rozum? Ty chceš so sebou vláčiť kamene? A ešte k tomu také", "  zakrvavené..."}},
        {51,
         raked,
         "2",
         {"  Pomóóóc, ľudia utekajte! On chce so sebou nosiť mŕtvolu! Á, vrah,",
          "  masový vrah a psychopat! Ááá! (no to už by stačilo...)",
          "  Radšej by si to mal ísť ohlásiť na zodpovedné miesta."}},
        {69, none, "1", {"  Čo ho chceš uniesť? Zastreľ ho a hotovo!"}},
        {69,
         deadBoss,
         "1",
         {"  Mal by si odtiaľto čo najskôr zmiznúť a nie odpratávať mŕtvolu. Aj",
          "  tak gorily počuli výstrely."}},
        // Things without a rule of their own get the general refusal.
        {37, none, "1", {"", "", kRefusal}},
        {50, none, "1", {"", "", kRefusal}},
        {50, [](GameState& s) { s.killerPresent = 1; }, "2", {"", "", kRefusal}},
        {56, none, "1", {"", "", kRefusal}},
        {57, none, "1", {"", "", kRefusal}},
        {41, none, "1", {"", "", kRefusal}},
        {28, none, "1", {"", "", kRefusal}},
        {55, none, "1", {"", "", kRefusal}},
    };
    for (const auto& c : cases) {
        Harness h;
        h.s.location = static_cast<std::int16_t>(c.location);
        c.set(h.s);
        // Copied after the setup, so that any difference at the end comes from the command.
        const GameState before = h.s;
        h.keys.type(c.key);
        h.keys.type("v");
        Outcome outcome{};
        ASSERT_EQ(h.run([&](Game& g) { outcome = takeCommand(g); }), End::Returned);
        const std::string where = "location " + std::to_string(c.location) + " key " + c.key;
        // The dialog and the message are the only waits; a refusal asks for nothing more.
        ASSERT_EQ(h.keys.stops().size(), 2u) << where;
        const Screen& shown = h.keys.lastStop().screen;
        for (int i = 0; i < 3; ++i) {
            const char* expected = i < static_cast<int>(c.lines.size()) ? c.lines[i] : "";
            EXPECT_EQ(textRow(shown, 19 + i), expected) << where << ", row " << 19 + i;
        }
        // Compares pointers, not characters, so rows that expect the general refusal must use
        // kRefusal itself and not a copy of its text. Those give Fallback, and answers written for
        // one thing give OwnMessage.
        EXPECT_EQ(outcome, c.lines.size() == 3 && c.lines[2] == kRefusal ? Outcome::Fallback
                                                                         : Outcome::OwnMessage)
            << where;
        // The message box on the shade.
        EXPECT_TRUE(test::shaded(shown, 18)) << where;
        EXPECT_TRUE(test::shaded(shown, 19, 1, 2)) << where;
        EXPECT_TRUE(test::shaded(shown, 19, 79, 80)) << where;
        EXPECT_TRUE(test::blankRow(shown, 25)) << where;
        // Refusals change nothing.
        EXPECT_EQ(h.s, before) << where;
        // The closing key is the next command.
        ASSERT_TRUE(h.con.keyWaiting()) << where;
        EXPECT_EQ(h.con.readKey(), 'v') << where;
    }
}

TEST(Take, TheDeadMansCard) {
    Harness h;
    h.s.location = 35;
    h.s.deadCardState = 1;
    h.s.score = 30;
    h.keys.type("1");
    // No closing key is scripted, so the run ends while the message is still on the screen.
    ASSERT_EQ(h.run(take), End::ScriptEnded);
    EXPECT_EQ(textRow(h.screen(), 21), "  Zobral si ID Kartu (mŕtvoly).");
    EXPECT_EQ(textRow(h.screen(), 19), "");
    // The card is worth 10 points on top of 30, and its state goes from 1 to 2.
    EXPECT_EQ(h.s.score, 40);
    EXPECT_EQ(h.s.deadCardState, 2);
    // The untouched inventory holds two things, so the card becomes the third and lands in slot 3.
    EXPECT_EQ(h.s.itemCount, 3);
    EXPECT_EQ(h.s.slot(3), k("ID Kartu (mŕtvoly)"));
}

// The boss is dead and the time is 12:20, with eight things carried, so the next one goes into
// slot 9. The briefcase keeps its starting state, 1, and is "2" in the dialog, after the boss.
void atTheDeadBoss(GameState& s) {
    s.location = 69;
    s.bossState = 2;
    s.clock = "12:20";
    s.itemCount = 8;
}

TEST(Take, TheBriefcaseOfTheDeadBoss) {
    Harness h;
    atTheDeadBoss(h.s);
    h.s.score = 700;
    h.keys.type("2");
    ASSERT_EQ(h.run(take), End::ScriptEnded);
    EXPECT_EQ(textRow(h.screen(), 21), "  Zobral si Aktovku.");
    // The briefcase brings 100 points, from 700 to 800.
    EXPECT_EQ(h.s.score, 800);
    EXPECT_EQ(h.s.briefcaseState, 2);
    EXPECT_EQ(h.s.slot(9), k("Aktovku"));
    EXPECT_EQ(h.s.itemCount, 9);
}

TEST(Take, WithNoRoomTheThingStaysWhereItIs) {
    Harness h;
    atTheDeadBoss(h.s);
    // Ten things fill all the slots. Room has to be settled before the points and the state are
    // touched, or the briefcase would vanish from the room without reaching the inventory.
    h.s.itemCount = 10;
    const GameState before = h.s;
    h.keys.type("2");
    ASSERT_EQ(h.run(take), End::ScriptEnded);
    EXPECT_EQ(textRow(h.screen(), 21), kRefusal);
    EXPECT_EQ(h.s.briefcaseState, 1);
    EXPECT_EQ(h.s.score, before.score);
    EXPECT_EQ(h.s.inventory, before.inventory);

    Harness card;
    card.s.location = 35;
    card.s.deadCardState = 1;
    // The same rule for the other thing that can be taken: its state stays 1, so the card is still
    // there to take.
    card.s.itemCount = 10;
    card.keys.type("1");
    ASSERT_EQ(card.run(take), End::ScriptEnded);
    EXPECT_EQ(textRow(card.screen(), 21), kRefusal);
    EXPECT_EQ(card.s.deadCardState, 1);
    EXPECT_EQ(card.s.score, 0);
}

TEST(Take, ReachingForTheBriefcaseOfTheLivingBossKills) {
    Harness h;
    h.s.location = 69;
    // Ten minutes before the time at which the briefcase can be had.
    h.s.clock = "12:10";
    h.s.score = 400;
    h.keys.type("2");
    h.keys.type("x");  // leaves the three lines
    h.keys.pressEnter();
    // Enter leaves the final score screen and the game exits, so the command never returns to its
    // caller.
    ASSERT_EQ(h.run(take), End::Exited);
    const auto& stops = h.keys.stops();
    // The waits are the dialog, the three lines of the shooting, and the final score.
    ASSERT_EQ(stops.size(), 3u);
    const Screen& shot = stops[1].screen;
    EXPECT_EQ(textRow(shot, 19),
              "  Ako si tak siahal po aktovke, všimol si si začudovaný šéfov pohľad...");
    EXPECT_EQ(textRow(shot, 20),
              "  Čo si si však už nevšimol, bolo, že šéf vytiahol svoj revolver značky");
    EXPECT_EQ(textRow(shot, 21), "  Magnum a za to, že si ho chcel okradnúť, ťa zastrelil...");
    // Read from column 1, so that the 14 leading blanks that place the line are checked as well.
    EXPECT_EQ(test::cols(stops[2].screen, 8, 1, 80),
              std::string(14, ' ') + "Záverečné skóre: 400 bodov z 850 možných");
    EXPECT_EQ(h.s.briefcaseState, 1);

    // Only the clock tells the two apart: at "12:20" the living boss's
    // briefcase is taken.
    Harness early;
    early.s.location = 69;
    early.s.clock = "12:20";
    early.keys.type("2");
    ASSERT_EQ(early.run(take), End::ScriptEnded);
    EXPECT_EQ(textRow(early.screen(), 21), "  Zobral si Aktovku.");
}

TEST(Take, EscAndNothingToTakeShowNoMessage) {
    Harness h;
    h.s.location = 35;
    h.s.deadCardState = 1;
    h.keys.pressEsc();
    ASSERT_EQ(h.run(take), End::Returned);
    // Esc leaves from the dialog itself: one stop, no message, and the key is used up.
    EXPECT_EQ(h.keys.stops().size(), 1u);
    EXPECT_EQ(h.s.deadCardState, 1);
    EXPECT_EQ(h.s.score, 0);
    EXPECT_FALSE(h.con.keyWaiting());

    // Nothing here: the key that dismisses the dialog's lines is the next
    // command ("i" lists the inventory), with no message box between.
    Harness empty;
    empty.s.location = 4;
    empty.keys.type("v");
    empty.keys.type("i");
    // The loop has no end of its own; the run is over when a turn waits for a key and the script
    // has none left.
    ASSERT_EQ(empty.run([](Game& g) {
        for (;;) runTurn(g);
    }),
              End::ScriptEnded);
    const auto& stops = empty.keys.stops();
    // Guards the indexing below: stop 0 is the turn's wait for a command, stop 1 the dialog's
    // lines, and stop 2 the first pause of the inventory list.
    ASSERT_GE(stops.size(), 3u);
    EXPECT_EQ(test::dialogRow(stops[1].screen, 4), "  Nemôžeš nič vziať, lebo tu nič nie je.");
    // A pause, not a wait for a key, directly after the dialog shows that no message box came
    // between.
    EXPECT_EQ(stops[2].kind, WaitKind::Delay);
    EXPECT_EQ(test::cols(stops[2].screen, 4, 19, 71), "Máš u seba tieto veci:");
}

}  // namespace
}  // namespace korvan
