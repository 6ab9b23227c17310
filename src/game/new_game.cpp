/*
 * Replaces only g.s; g.here, saveFileName and shown keep their earlier values.
 */
#include "game/new_game.h"

namespace korvan {

void newGame(Game& g) {
    g.con.hideCursor();
    resetToNewGame(g.s);
}

}  // namespace korvan
