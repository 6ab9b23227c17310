#include "game/backgrounds.h"

#include <string>

#include "console/turn_layout.h"

namespace korvan {

void dottedBackground(Game& g) {
    g.con.clrScr();
    g.con.gotoXY(1, 1);
    // The last shade wraps past the bottom-right cell: the screen scrolls up
    // one row and leaves row 25 blank.
    g.con.write(std::string(Screen::kCols * Screen::kRows, kShade));
}

void messageBox(Game& g) {
    namespace ts = turnScreen;
    dottedBackground(g);
    g.con.setWindow(ts::kMessageLeft, ts::kMessageTop, ts::kMessageRight, ts::kMessageBottom);
    g.con.clrScr();
    g.con.resetWindow();
}

}  // namespace korvan
