// The inventory: storing a gained thing, and the "i" list.
#include "commands/commands.h"
#include "commands/layout.h"
#include "game/backgrounds.h"
#include "language/texts.h"

namespace korvan {

Outcome addToInventory(GameState& s, std::string_view thing) {
    if (s.itemCount >= 10) {
        // Full (a count above ten, only from an edited saved game, is fuller
        // still): nothing is stored.
        return Outcome::Fallback;
    }
    // An empty inventory (a count of 0 or below, only from an edited saved
    // game) starts again at slot 1 rather than losing the thing.
    const int slot = s.itemCount < 1 ? 1 : s.itemCount + 1;
    s.slot(slot) = thing;
    s.itemCount = static_cast<std::int16_t>(slot);
    return Outcome::Matched;
}

void inventoryCommand(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;
    dottedBackground(g);
    layout::openDialogWindow(con);
    con.clrScr();
    // TRANSLATORS: at 19,4 above the list of the things carried, in the
    // dialog's window (up to column 71).
    // room: 53
    con.writeLnAt(10, 2, "Máš u seba tieto veci:"_t);
    // The list unrolls: each slot costs ten pauses, and slot n appears after
    // the n-th of its own ten. Slots are never compacted, so an emptied slot
    // inside the count is an empty row. Counts past ten only add pauses.
    for (int n = 1; n <= s.itemCount; ++n) {
        con.gotoXY(30, n + 4);
        for (int pause = 1; pause <= 10; ++pause) {
            con.delaySteps(50);
            if (pause == n) con.writeLn(gameText(s.slot(n)));
        }
    }
    // The key stays waiting: it is the next command.
    con.waitForAnyKey();
    con.resetWindow();
}

}  // namespace korvan
