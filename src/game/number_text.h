// Numbers as the game writes them: in decimal, without leading blanks or
// zeros.
#pragma once

#include <string>

#include "game/state.h"

namespace korvan {

inline Text number(int n) { return std::to_string(n); }

}  // namespace korvan
