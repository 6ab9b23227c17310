#include <gtest/gtest.h>

#include <functional>

#include "commands/commands.h"
#include "console/kamenicky.h"
#include "golden.h"
#include "harness.h"
#include "screens.h"

namespace korvan {
namespace {

using test::dialogRow;
using test::End;
using test::Harness;
using test::k;

// The dialog for `verb` in `h`'s game, its answer kept in `choice`.
std::function<void(Game&)> dialog(Verb verb, Choice& choice) {
    return [verb, &choice](Game& g) { choice = ChoiceDialog(g, verb); };
}

TEST(ChoiceDialog, NewGameAtHomeOffersThePlaceAndTheInventory) {
    Harness h;
    Choice choice;
    h.keys.type("4");
    ASSERT_EQ(h.run(dialog(Verb::Examine, choice)), End::Returned);
    EXPECT_EQ(choice.thing, k("ID Kartu (vlastnú)"));
    EXPECT_FALSE(choice.cancelled);
    EXPECT_FALSE(choice.nothingToTake);

    // The dialog's screen is in TheScreensItShows.
    ASSERT_EQ(h.keys.stops().size(), 1u);

    // A pick leaves a cleared full screen.
    for (int row = 1; row <= 25; ++row) EXPECT_TRUE(test::blankRow(h.screen(), row)) << row;
    EXPECT_EQ(h.screen().windowLeft(), 1);
    EXPECT_EQ(h.screen().windowBottom(), 25);
}

// One place in one state, with the things it should offer in the order of keys 1 and 2.
struct Offer {
    int location;
    std::function<void(GameState&)> set;
    const char* first;   // "" when the place offers nothing
    const char* second;  // "" when it offers one thing at most
};

TEST(ChoiceDialog, PlaceThingsFollowTheLocationAndItsFlags) {
    auto none = [](GameState&) {};
    const Offer cases[] = {
        {1, none, "Telefónny zoznam", "Telefón"},
        {28, none, "Telefónnu búdku", ""},
        {37, none, "Bankomat", ""},
        {55, none, "Pokladňu", ""},
        {72, none, "Telefón", ""},
        {41, none, "Pašeráka", ""},
        {8, none, "Záchod", "Knihu"},
        {8, [](GameState& s) { s.bookPresent = 0; }, "", ""},
        {35, [](GameState& s) { s.deadCardState = 1; }, "ID Kartu (mŕtvoly)", ""},
        {35, [](GameState& s) { s.deadCardState = 2; }, "", ""},
        {50, none, "Kroniku", ""},
        {50, [](GameState& s) { s.killerPresent = 1; }, "Kroniku", "Zabijáka"},
        {50, [](GameState& s) { s.killerPresent = 2; }, "Kroniku", ""},
        {51, none, "Kamene", ""},
        {51, [](GameState& s) { s.stonesIntact = 0, s.corpseState = 1; }, "Odhrabané kamene",
         "Mŕtvolu"},
        {51, [](GameState& s) { s.stonesIntact = 0, s.corpseState = 2; }, "Odhrabané kamene", ""},
        {51, [](GameState& s) { s.stonesIntact = 0, s.corpseState = 0; }, "", ""},
        {56, none, "Slovenského policajta", ""},
        {56, [](GameState& s) { s.slovakPolicemanPresent = 0; }, "", ""},
        {57, none, "Ruského policajta", ""},
        {57, [](GameState& s) { s.russianPolicemanPresent = 0; }, "", ""},
        {69, none, "Šéfa mafie", "Aktovku"},
        {69, [](GameState& s) { s.bossState = 2; }, "Mŕtveho šéfa mafie", "Aktovku"},
        {69, [](GameState& s) { s.bossState = 2, s.briefcaseState = 2; }, "Mŕtveho šéfa mafie", ""},
        {69, [](GameState& s) { s.briefcaseState = 2; }, "", ""},
        {4, none, "", ""},
    };
    for (const auto& c : cases) {
        Harness h;
        Choice choice;
        h.s.location = static_cast<std::int16_t>(c.location);
        c.set(h.s);
        h.keys.pressEsc();
        ASSERT_EQ(h.run(dialog(Verb::Use, choice)), End::Returned);
        const std::string where = "location " + std::to_string(c.location) + " " + c.first;
        EXPECT_EQ(choice.placeThing1, k(c.first)) << where;
        EXPECT_EQ(choice.placeThing2, k(c.second)) << where;
        const Screen& shown = h.keys.stops()[0].screen;
        if (*c.first) {
            EXPECT_EQ(dialogRow(shown, 5), "  - na mieste:") << where;
            EXPECT_EQ(dialogRow(shown, 6), std::string("  1 - ") + c.first) << where;
        } else {
            for (int r = 5; r <= 7; ++r) EXPECT_EQ(dialogRow(shown, r), "") << where;
        }
        EXPECT_EQ(dialogRow(shown, 7), *c.second ? std::string("  2 - ") + c.second : "") << where;
    }
}

TEST(ChoiceDialog, TakingOffersOnlyThePlace) {
    Harness h;
    Choice choice;
    h.keys.type("3");
    h.keys.type("A");
    h.keys.type("2");
    ASSERT_EQ(h.run(dialog(Verb::Take, choice)), End::Returned);
    EXPECT_EQ(choice.thing, k("Telefón"));
    ASSERT_EQ(h.keys.stops().size(), 3u);  // "3" and "A" picked nothing
}

TEST(ChoiceDialog, NothingToTakeLeavesItsKeyWaiting) {
    Harness h;
    Choice choice;
    h.s.location = 4;
    h.keys.type("i");
    ASSERT_EQ(h.run(dialog(Verb::Take, choice)), End::Returned);
    EXPECT_TRUE(choice.nothingToTake);
    EXPECT_FALSE(choice.cancelled);
    EXPECT_EQ(choice.thing, "");  // nothing was picked
    ASSERT_EQ(h.keys.stops().size(), 1u);
    for (int row = 1; row <= 25; ++row) EXPECT_TRUE(test::blankRow(h.screen(), row)) << row;
    ASSERT_TRUE(h.con.keyWaiting());
    EXPECT_EQ(h.con.readKey(), 'i');
}

TEST(ChoiceDialog, OnlyListedNonEmptySlotsCanBePicked) {
    Harness h;
    Choice choice;
    h.s.location = 4;  // nothing here: "1" and "2" pick nothing
    h.s.itemCount = 3;
    h.s.slot(2).clear();             // emptied by a scene inside the count
    h.s.slot(3) = k("Lopatu");       // listed
    h.s.slot(5) = k("Kreditkartu");  // above the count: neither listed nor offered
    h.keys.type("1");
    h.keys.type("2");
    h.keys.type("7");
    h.keys.type("4");
    h.keys.type("x");
    h.keys.type("5");
    ASSERT_EQ(h.run(dialog(Verb::Use, choice)), End::Returned);
    EXPECT_EQ(choice.thing, k("Lopatu"));
    EXPECT_EQ(h.keys.stops().size(), 6u);
}

// Ten items, named after their slots.
void tenItems(GameState& s) {
    // The count is set with the slots because the dialog lists by count. A test may lower or raise
    // it afterwards without touching the names.
    s.itemCount = 10;
    // Slots are numbered from 1. The number in the name lets a test tell from chosenThing which
    // slot a key reached.
    for (int n = 1; n <= 10; ++n) s.slot(n) = "Vec " + std::to_string(n);
}

// The dialog's screens, each as the player sees it at its first wait.
struct Shown {
    const char* golden;  // in screens/
    Verb verb;
    std::function<void(GameState&)> set;
    std::function<void(HeadlessBackend&)> press;
};

TEST(ChoiceDialog, TheScreensItShows) {
    using HB = HeadlessBackend;
    auto none = [](GameState&) {};
    auto nineItems = [](GameState& s) {
        tenItems(s);
        s.itemCount = 9;
    };
    const Shown cases[] = {
        // A new game at home: the place's two things and the inventory,
        // the window on the shaded screen, row 25 blank.
        {"choice_examine_at_home", Verb::Examine, none, [](HB& b) { b.type("4"); }},
        // Taking offers no inventory.
        {"choice_take_at_home", Verb::Take, none, [](HB& b) { b.type("2"); }},
        {"choice_nothing_to_take", Verb::Take, [](GameState& s) { s.location = 4; },
         [](HB& b) { b.type("i"); }},
        // Only the slots inside the count are listed, an emptied one too.
        {"choice_listed_slots", Verb::Use,
         [](GameState& s) {
             s.location = 4;
             s.itemCount = 3;
             s.slot(2).clear();
             s.slot(3) = k("Lopatu");
             s.slot(5) = k("Kreditkartu");
         },
         [](HB& b) { b.type("5"); }},
        // Ten slots lift the whole dialog by one row; the shade around the
        // window stands. A count above ten lists the same ten.
        {"choice_nine_slots", Verb::Use, nineItems, [](HB& b) { b.pressEsc(); }},
        {"choice_ten_slots", Verb::Use, tenItems, [](HB& b) { b.pressEsc(); }},
        {"choice_ten_slots", Verb::Use,
         [](GameState& s) {
             tenItems(s);
             s.itemCount = 12;
         },
         [](HB& b) { b.pressEsc(); }},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.golden);
        Harness h;
        Choice choice;
        c.set(h.s);
        c.press(h.keys);
        ASSERT_EQ(h.run(dialog(c.verb, choice)), End::Returned);
        EXPECT_TRUE(test::matchesGolden(h.keys.stops()[0].screen, "commands", c.golden));
    }
}

// One way of pressing a key, the slot it should pick and how often the dialog had to wait for
// input.
struct SlotKey {
    const char* name;
    std::function<void(HeadlessBackend&)> press;
    int slot;
    std::size_t waits;  // keystrokes the dialog waited for
};

TEST(ChoiceDialog, KeysAreComparedByteByByte) {
    using HB = HeadlessBackend;
    const SlotKey cases[] = {
        {"3", [](HB& b) { b.type("3"); }, 1, 1},
        {"9", [](HB& b) { b.type("9"); }, 7, 1},
        {"0", [](HB& b) { b.type("0"); }, 8, 1},
        {"a", [](HB& b) { b.type("a"); }, 9, 1},
        {"A", [](HB& b) { b.type("A"); }, 9, 1},
        {"b", [](HB& b) { b.type("b"); }, 10, 1},
        {"B", [](HB& b) { b.type("B"); }, 10, 1},
        // The zero byte of F7/F8 picks nothing; the scan codes "A" and "B"
        // that follow it pick.
        {"F7", [](HB& b) { b.pressF(7); }, 9, 1},
        {"F8", [](HB& b) { b.pressF(8); }, 10, 1},
        // Neither byte of the up arrow (0, "H") picks; "c" is no key either.
        {"up, c, 8", [](HB& b) { b.pressUp(), b.type("c"), b.type("8"); }, 6, 3},
    };
    for (const auto& c : cases) {
        Harness h;
        Choice choice;
        tenItems(h.s);
        c.press(h.keys);
        ASSERT_EQ(h.run(dialog(Verb::Examine, choice)), End::Returned) << c.name;
        EXPECT_EQ(choice.thing, "Vec " + std::to_string(c.slot)) << c.name;
        EXPECT_EQ(h.keys.stops().size(), c.waits) << c.name;
    }
}

TEST(ChoiceDialog, EscLeavesTheDialogOnScreen) {
    Harness h;
    Choice choice;
    h.keys.pressEsc();
    ASSERT_EQ(h.run(dialog(Verb::Examine, choice)), End::Returned);
    EXPECT_TRUE(choice.cancelled);
    EXPECT_FALSE(choice.nothingToTake);
    EXPECT_EQ(choice.thing, "");
    EXPECT_EQ(h.screen(), h.keys.stops()[0].screen);
    EXPECT_EQ(h.screen().windowLeft(), 1);
    EXPECT_EQ(h.screen().windowTop(), 1);
    EXPECT_EQ(h.screen().windowRight(), 80);
    EXPECT_EQ(h.screen().windowBottom(), 25);
    EXPECT_FALSE(h.con.keyWaiting());
}

TEST(ChoiceDialog, TheDialogChangesNoInventoryOrFlag) {
    Harness h;
    Choice choice;
    h.s.location = 50;
    h.s.killerPresent = 1;
    GameState before = h.s;
    h.keys.type("2");
    ASSERT_EQ(h.run(dialog(Verb::Use, choice)), End::Returned);
    EXPECT_EQ(choice.thing, k("Zabijáka"));
    EXPECT_EQ(choice.placeThing1, k("Kroniku"));
    EXPECT_EQ(choice.placeThing2, k("Zabijáka"));
    EXPECT_EQ(h.s, before);
}

}  // namespace
}  // namespace korvan
