// The two backgrounds that the commands and scenes write on: the shaded
// screen, and the message box cleared on it.
#pragma once

#include "game/game.h"

namespace korvan {

// The light shade of the backgrounds.
inline constexpr char kShade = '\xB0';

// The shaded screen: rows 1-24 light shade, row 25 blank.
void dottedBackground(Game& g);
// dottedBackground() with columns 3-78 of rows 19-23 cleared.
void messageBox(Game& g);

}  // namespace korvan
