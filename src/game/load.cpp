/*
 * g.here still describes the old place after g.s.location changes, until loadLocation() runs.
 */
#include "game/load.h"

namespace korvan {

void loadLocation(Game& g) { g.here = readLocation(g.world, g.s.location); }

}  // namespace korvan
