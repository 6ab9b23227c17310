// The sequences that the terminal of $TERM sends for its special keys, from
// its terminfo description.
#pragma once

#include "tty/keymap.h"

namespace korvan::plain {

// Teaches `decoder` the key sequences of the terminal on `fd` (nothing when
// $TERM names no known terminal).
void addTerminfoKeys(keymap::KeyDecoder& decoder, int fd);

}  // namespace korvan::plain
