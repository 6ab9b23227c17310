#include "game/walking.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/turn_layout.h"
#include "language/texts.h"

namespace korvan {

namespace {

// The message is erased with 29 blanks, more than the longest of its own;
// a longer translation is erased whole.
constexpr std::size_t kErased = 29;

void walk(Game& g, std::string_view direction, std::int16_t exit) {
    if (exit == 0) {
        const int row = turnScreen::kWalkMessageRow;
        // TRANSLATORS: at 1,21 on the shade below the frame, for about 1.5
        // seconds. {direction} is one of "sever", "juh", "východ", "západ".
        // room: 70
        const std::string message =
            fill("- Na {direction} sa nedá ísť!"_t, {{"direction", gameText(direction)}});
        g.con.writeAt(1, row, message);
        g.con.delaySteps(1000);
        g.con.writeAt(1, row, std::string(std::max(kErased, message.size()), ' '));
    } else {
        g.s.location = exit;
    }
}

}  // namespace

// TRANSLATORS: a direction in "- Na {direction} sa nedá ísť!".
// room: 8
void goNorth(Game& g) { walk(g, "sever"_n, g.here.exitNorth); }
void goSouth(Game& g) { walk(g, "juh"_n, g.here.exitSouth); }
void goEast(Game& g) { walk(g, "východ"_n, g.here.exitEast); }
void goWest(Game& g) { walk(g, "západ"_n, g.here.exitWest); }

}  // namespace korvan
