#include <gtest/gtest.h>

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

void inventory(Game& g) { inventoryCommand(g); }

// The text from screen column 39 of a row (where the list stands).
std::string listed(const Screen& screen, int row) { return test::cols(screen, row, 39, 71); }

TEST(InventoryList, UnrollsSlotByslotWithTenPausesEach) {
    Harness h;
    h.keys.type("x");
    ASSERT_EQ(h.run(inventory), End::Returned);

    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 21u);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(stops[i].kind, WaitKind::Delay) << i;
        EXPECT_EQ(stops[i].until - stops[i].at, 50 * Console::kStep) << i;
    }
    EXPECT_EQ(stops[20].kind, WaitKind::Key);

    // Stop i is the pause i + 1: what it shows was written before it.
    EXPECT_EQ(test::cols(stops[0].screen, 4, 19, 71), "Máš u seba tieto veci:");
    EXPECT_EQ(listed(stops[0].screen, 7), "");
    EXPECT_EQ(listed(stops[1].screen, 7), "Peniaze");
    EXPECT_EQ(listed(stops[11].screen, 8), "");
    EXPECT_EQ(listed(stops[12].screen, 8), "ID Kartu (vlastnú)");

    const Screen& shown = stops[20].screen;
    EXPECT_EQ(test::cols(shown, 7, 10, 71), std::string(29, ' ') + "Peniaze");
    for (int row = 9; row <= 20; ++row) EXPECT_EQ(test::cols(shown, row, 10, 71), "") << row;
    EXPECT_TRUE(test::shaded(shown, 7, 1, 9));
    EXPECT_TRUE(test::shaded(shown, 21));
    EXPECT_TRUE(test::blankRow(shown, 25));

    // The key stays waiting; the screen stays for the next turn to redraw.
    EXPECT_EQ(h.screen(), shown);
    EXPECT_EQ(h.screen().windowRight(), 80);
    ASSERT_TRUE(h.con.keyWaiting());
    EXPECT_EQ(h.con.readKey(), 'x');
}

TEST(InventoryList, SlotsAreNeverCompacted) {
    // The dead man's card handed over from slot 4, then the postman's fake
    // card in slot 5; a name above the count stays unlisted.
    Harness h;
    h.s.slot(3) = k("Lopatu");
    h.s.slot(5) = k("ID Kartu (falošnú)");
    h.s.slot(6) = k("Kreditkartu");
    h.s.itemCount = 5;
    h.keys.type("x");
    ASSERT_EQ(h.run(inventory), End::Returned);
    EXPECT_EQ(h.keys.stops().size(), 51u);
    const Screen& shown = h.keys.lastStop().screen;
    EXPECT_EQ(listed(shown, 7), "Peniaze");
    EXPECT_EQ(listed(shown, 8), "ID Kartu (vlastnú)");
    EXPECT_EQ(listed(shown, 9), "Lopatu");
    EXPECT_EQ(listed(shown, 10), "");
    EXPECT_EQ(listed(shown, 11), "ID Kartu (falošnú)");
    EXPECT_EQ(listed(shown, 12), "");
}

TEST(InventoryList, CountsOutsideOneToTen) {
    Harness none;
    none.s.itemCount = 0;
    none.keys.type("x");
    ASSERT_EQ(none.run(inventory), End::Returned);
    ASSERT_EQ(none.keys.stops().size(), 1u);
    EXPECT_EQ(listed(none.keys.lastStop().screen, 7), "");

    // Twelve lists the ten slots; the two more only add their pauses.
    Harness more;
    more.s.itemCount = 12;
    for (int n = 1; n <= 10; ++n) more.s.slot(n) = "Vec " + std::to_string(n);
    more.keys.type("x");
    ASSERT_EQ(more.run(inventory), End::Returned);
    EXPECT_EQ(more.keys.stops().size(), 121u);
    const Screen& shown = more.keys.lastStop().screen;
    EXPECT_EQ(listed(shown, 16), "Vec 10");
    EXPECT_EQ(listed(shown, 17), "");
    EXPECT_EQ(shown, more.keys.stops()[100].screen);  // nothing written after slot 10
}

TEST(InventoryList, TheClosingKeyIsTheNextCommand) {
    Harness h;
    h.keys.type("i");  // the command
    h.keys.type("i");  // closes the list and opens it again
    ASSERT_EQ(h.run([](Game& g) {
        for (;;) runTurn(g);
    }),
              End::ScriptEnded);
    int lists = 0;
    for (const auto& stop : h.keys.stops())
        if (stop.kind == WaitKind::Key &&
            test::cols(stop.screen, 4, 19, 71) == "Máš u seba tieto veci:")
            ++lists;
    EXPECT_EQ(lists, 2);
}

struct Add {
    int count;
    int outcome;
    int slot;  // where the name lands, 0 for nowhere
    int countAfter;
};

TEST(AddToInventory, StoresAfterTheLastSlotInUse) {
    const Add cases[] = {
        {1, 0, 2, 2},   {2, 0, 3, 3}, {8, 0, 9, 9}, {9, 0, 10, 10}, {10, 1, 0, 10},  // full
        {11, 1, 0, 11},  // fuller than full, from an edited saved game
        {0, 0, 1, 1},    // an emptied inventory starts again at slot 1
        {-3, 0, 1, 1},
    };
    for (const auto& c : cases) {
        Harness h;
        for (int n = 1; n <= 10; ++n) h.s.slot(n) = "Vec " + std::to_string(n);
        const auto before = h.s.inventory;
        h.s.itemCount = static_cast<std::int16_t>(c.count);
        const Outcome outcome = addToInventory(h.s, k("Lopatu"));
        EXPECT_EQ(static_cast<int>(outcome), c.outcome) << c.count;
        EXPECT_EQ(h.s.itemCount, c.countAfter) << c.count;
        for (int n = 1; n <= 10; ++n) {
            const std::string expected = n == c.slot ? k("Lopatu") : before[n - 1];
            EXPECT_EQ(h.s.slot(n), expected) << "count " << c.count << ", slot " << n;
        }
    }
}

}  // namespace
}  // namespace korvan
