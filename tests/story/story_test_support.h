// The state the story's tests share.
#pragma once

#include "harness.h"

namespace korvan::storytest {

// Day 4 just outside the boss's office after the shots, with the briefcase
// in slot 9 and the friend waiting with his car.
inline void onTheWayOut(test::Harness& h) {
    h.s.day = 4;
    h.s.clock = test::k("12:20");
    h.s.location = 68;
    h.s.score = 850;
    h.s.moscowTripState = 4;
    h.s.bossState = 2;
    h.s.briefcaseState = 2;
    h.s.itemCount = 9;
    h.s.slot(9) = test::k("Aktovku");
}

}  // namespace korvan::storytest
