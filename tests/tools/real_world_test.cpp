// The game's own world, as the build writes it beside the binary, walked and
// shown through the game itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/kamenicky.h"
#include "harness.h"
#include "rows.h"
#include "world_check.h"

namespace korvan {
namespace {

using test::End;
using test::framed;
using test::Harness;
using test::kShadeRow;
using test::turns;

const std::filesystem::path kWorld = KORVAN2_BINARY_DIR;

// Arrow keys for "n", "s", "e" and "w".
void press(Harness& h, std::string_view route) {
    for (char c : route) {
        if (c == 'n') h.keys.pressUp();
        if (c == 's') h.keys.pressDown();
        if (c == 'e') h.keys.pressRight();
        if (c == 'w') h.keys.pressLeft();
    }
}

// Walks the route, then turns until the keys run out.
End walk(Harness& h, std::string_view route) {
    press(h, route);
    return h.run(turns);
}

struct Leg {
    const char* route;  // from where the previous leg ended
    int location;
    const char* inView;      // row 14
    const char* firstWords;  // the start of row 5, inside the frame
};

void walkLegs(Harness& h, const std::vector<Leg>& legs) {
    for (const Leg& leg : legs) {
        ASSERT_EQ(walk(h, leg.route), End::ScriptEnded) << leg.route;
        EXPECT_EQ(h.s.location, leg.location) << "after \"" << leg.route << "\"";
        EXPECT_EQ(h.row(14), framed(leg.inView)) << leg.location;
        EXPECT_EQ(h.row(5).find("│ " + std::string(leg.firstWords)), 0u)
            << leg.location << ": " << h.row(5);
    }
}

TEST(RealWorld, TheStoryWalkInBratislava) {
    Harness h(kWorld);
    walkLegs(h, {
                    {"", 1, "Vidíš: telefónny zoznam a telefón.", "Si doma."},
                    {"nw", 4, "Nevidíš nič zaujímavého.", "Si v malom železiarstve."},
                    {"eess", 51, "Vidíš: kamene.", "Si na kamenistom brehu"},
                    {"ne", 35, "Nevidíš nič zaujímavého.", "Smetisko"},
                    {"w", 28, "Vidíš: telefónnu búdku.", "Prístavná ulica."},
                    {"s", 51, "Vidíš: kamene.", "Si na kamenistom brehu"},
                    {"nnws", 1, "Vidíš: telefónny zoznam a telefón.", "Si doma."},
                    {"e", 8, "Vidíš: záchod a knihu.", "Záchod."},
                    {"wnnwwww", 50, "Vidíš: kroniku.", "Hlavná sieň múzea Belvorta."},
                    {"eeeesee", 41, "Vidíš: pašeráka.", "Miletičova tržnica."},
                    {"wwn", 37, "Vidíš: bankomat.", "Kamenné námestie."},
                    {"seeeen", 55, "Vidíš: pokladňu.", "Odletová hala letiska."},
                    {"n", 56, "Vidíš: slovenského policajta.", "Pasová kontrola."},
                    {"sswwwwnwwswwnw", 25, "Nevidíš nič zaujímavého.", "Terasa pod hradbami."},
                });
}

TEST(RealWorld, TheStoryWalkInMoscow) {
    Harness h(kWorld);
    h.s.location = 72;
    walkLegs(h, {
                    {"", 72, "Vidíš: telefón.", "Tvoja izba v hoteli Rossija."},
                    {"nnwnn", 57, "Vidíš: ruského policajta.", "Tverská ulica"},
                    {"sseennn", 69, "Vidíš: šéfa mafie a aktovku.", "Kancelária šéfa ruskej"},
                    {"s", 68, "Nevidíš nič zaujímavého.", "Chodba na najvyššom poschodí."},
                });
}

// Every location of one world, drawn by the turn: nothing reaches past
// the frame, and a deadly one shows its text before the death screen.
void expectEveryLocationFitsItsFrame(const std::filesystem::path& dir) {
    const worldcheck::Report world = worldcheck::checkWorld(World::inDirectory(dir));
    ASSERT_GE(world.places.size(), 50u);
    for (const auto& [n, place] : world.places) {
        Harness h(dir);
        h.s.location = static_cast<std::int16_t>(n);
        ASSERT_EQ(h.run(turns), End::ScriptEnded) << n;
        const Screen& screen = h.keys.stops().front().screen;
        EXPECT_EQ(screen.rowBytes(4), "\xDA" + std::string(78, '\xC4') + "\xBF") << n;
        for (int r = 5; r <= 16; ++r) {
            EXPECT_EQ(screen.at(1, r).ch, 0xB3) << n << " row " << r;
            EXPECT_EQ(screen.at(80, r).ch, 0xB3) << n << " row " << r;
        }
        EXPECT_EQ(screen.rowBytes(17), "\xC0" + std::string(78, '\xC4') + "\xD9") << n;
        EXPECT_EQ(screen.rowBytes(5).substr(2, place.firstLine.size()), place.firstLine) << n;
        // A deadly location waits in the death screen's first step, with its
        // text in view; any other one shows its exits and waits for a command.
        if (!world.deadly.count(n)) {
            EXPECT_EQ(screen.rowText(16).find("│ Môžeš ísť na: "), 0u) << n;
        }
    }
}

TEST(RealWorld, EveryLocationFitsItsFrame) {
    for (const auto& dir : {kWorld, kWorld / "en"}) {
        SCOPED_TRACE(dir);
        expectEveryLocationFitsItsFrame(dir);
    }
}

TEST(RealWorld, StepsIntoTheDeadlyPlacesEndTheGame) {
    struct Death {
        int from;
        char step;
        const char* firstWords;
    };
    const Death deaths[] = {
        {28, 'w', "Tabuľu si ignoroval"},
        {20, 'n', "Zoskočil si na koľaje"},
        {36, 's', "Zaumienil si si"},
        {65, 'n', "Zvedavosť ti nedala"},
        {67, 'w', "Otvoril si dvere na západe"},
    };
    for (const Death& d : deaths) {
        Harness h(kWorld);
        h.s.location = static_cast<std::int16_t>(d.from);
        press(h, std::string(1, d.step));
        h.keys.pressEnter();  // leaves the location's text
        h.keys.pressEnter();  // and the death screen
        ASSERT_EQ(h.run(turns), End::Exited) << d.from;
        // The text of the place stood on screen while the game waited.
        bool seen = false;
        for (const auto& stop : h.keys.stops())
            seen = seen || stop.screen.rowText(5).find("│ " + std::string(d.firstWords)) == 0;
        EXPECT_TRUE(seen) << d.from;
        EXPECT_EQ(h.keys.finalScreen().rowText(1), "Lúčim sa s tebou s heslom: Skús to ešte raz!");
    }
}

// The winning path of the whole game, played in this world from the first
// key to the escape with the briefcase.
TEST(RealWorld, TheWholeStoryToItsEnd) {
    Harness h(kWorld);
    auto& k = h.keys;
    // Day 1: the shovel, the corpse and its note, the card on the dump, the
    // police from the booth, the questioning, the forger from home.
    press(h, "nw");
    k.type("o3");  // the money buys the shovel
    press(h, "eess");
    k.type("o5");  // the shovel at the stones
    k.type("p2");  // the corpse
    k.pressEnter();
    k.type(" ");  // closes its text
    press(h, "ne");
    k.type("h");
    k.type("v1");
    press(h, "w");
    k.type("o11");  // the booth, the police
    press(h, "s");
    k.type("2");  // "Nie, nenašiel som vôbec nič."
    press(h, "nnws");
    k.type("o21");  // the forger
    k.type("d");
    k.pressEnter();
    // Day 2: the postman, the wait, the killer at the chronicle, the
    // smuggler, the hacker, the cash machine.
    k.type("1");
    k.type("c");
    press(h, "nnwwww");
    k.type("o71");  // the fake card shown to the killer
    press(h, "eeeesee");
    k.type("o8");  // the killer's card for the credit card
    press(h, "wws");
    k.type("o22");  // the hacker
    press(h, "nn");
    k.type("o8");  // the cash machine
    press(h, "ss");
    k.type("d");
    k.pressEnter();
    // Day 3: the friend in Moscow, the ticket, the policeman, the flight.
    k.type("o23");
    press(h, "neeeen");
    k.type("o3");  // the ticket
    press(h, "n");
    k.type("o91");  // the ticket shown; the flight's prompt
    k.type("d");
    k.pressEnter();
    // Day 4: the boss and the friend by phone, the office, the escape.
    k.type("o14");
    k.type("o13");
    press(h, "nnennn");
    k.type("o4");  // one's own ID card
    k.type("o0");  // the revolver
    k.type("v2");  // the briefcase
    press(h, "s");
    k.pressEnter();

    ASSERT_EQ(h.run(turns), End::Exited)
        << "day " << h.s.day << " " << kam::toUtf8(h.s.clock) << ", location " << h.s.location
        << ", score " << h.s.score << "\n"
        << test::dump(h.keys.lastStop().screen);
    EXPECT_EQ(h.keys.exitCode(), 0);
    EXPECT_EQ(h.s.score, 850);
    EXPECT_EQ(h.keys.finalScreen().rowText(1), "Dovidenia pri ďalších textovkách od firmy KORVAN.");
}

// The money's text, completed with the amount, read in its box.
TEST(RealWorld, TheMoneyReadsWithItsAmount) {
    const auto examineTheMoney = [](const std::filesystem::path& dir) {
        Harness h(dir);
        h.keys.type("p3");
        EXPECT_EQ(h.run(turns), End::ScriptEnded);
        std::vector<std::string> rows;
        for (int row = 12; row <= 16; ++row) {
            std::string text = kam::toUtf8(h.screen().rowBytes(row).substr(2, 76));
            while (!text.empty() && text.back() == ' ') text.pop_back();
            rows.push_back(text);
        }
        return rows;
    };
    EXPECT_THAT(examineTheMoney(kWorld),
                testing::ElementsAre(
                    "Tvoja peňaženka. Koža je už trochu ošúchaná, ale ešte drží.",
                    "Vytiahol si z nej všetky bankovky a mince a poctivo si ich prepočítal.",
                    "Dvakrát za sebou ti vyšla suma 5000 SK.",
                    "Peniaze si starostlivo zastrčil späť. Nikdy nevieš, kedy sa zídu.", ""));
    EXPECT_THAT(examineTheMoney(kWorld / "en"),
                testing::ElementsAre(
                    "Your wallet. The leather is a bit worn, but it still holds together.",
                    "You took out all the notes and coins and counted them carefully.",
                    "Twice in a row, the total came to 5000 SK.",
                    "You put the money back carefully. You never know when you'll need it.", ""));
}

}  // namespace
}  // namespace korvan
