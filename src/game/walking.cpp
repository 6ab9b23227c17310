#include "game/walking.h"

#include <string>
#include <string_view>

#include "console/kamenicky.h"
#include "console/turn_layout.h"

namespace korvan {

namespace {

void walk(Game& g, std::string_view direction, std::int16_t exit) {
    if (exit == 0) {
        const int row = turnScreen::kWalkMessageRow;
        g.con.writeAt(1, row, "- Na "_k);
        g.con.write(direction);
        g.con.write(" sa nedá ísť!"_k);
        g.con.delaySteps(1000);
        g.con.writeAt(1, row, std::string(29, ' '));
    } else {
        g.s.location = exit;
    }
}

}  // namespace

void goNorth(Game& g) { walk(g, "sever"_k, g.here.exitNorth); }
void goSouth(Game& g) { walk(g, "juh"_k, g.here.exitSouth); }
void goEast(Game& g) { walk(g, "východ"_k, g.here.exitEast); }
void goWest(Game& g) { walk(g, "západ"_k, g.here.exitWest); }

}  // namespace korvan
