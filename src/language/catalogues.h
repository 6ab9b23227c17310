// The catalogues compiled into the game, one a language.
#pragma once

#include "language/language.h"
#include "language/texts.h"

namespace korvan {

// The translations of a language, or nullptr for Slovak, the original.
const Catalogue* catalogueOf(Language language);

}  // namespace korvan
