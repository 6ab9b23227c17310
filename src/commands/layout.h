// Screen pieces shared by the object commands.
#pragma once

#include <string>

#include "game/backgrounds.h"
#include "game/game.h"

namespace korvan::layout {

// The window of the choice dialog and of the inventory list: screen columns
// 10-71, rows 3-20.
inline void openDialogWindow(Console& con) { con.setWindow(10, 3, 71, 20); }

// Light shade over rows 1-23 of the full screen; rows 24 and 25 keep what
// they hold (the blanks the choice dialog cleared them to).
inline void shadeUpperRows(Console& con) {
    con.resetWindow();
    con.gotoXY(1, 1);
    con.write(std::string(80 * 23, kShade));
}

}  // namespace korvan::layout
