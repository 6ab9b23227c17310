// Placeholder until saved games land: the keys do nothing.
#include "save/save.h"

namespace korvan {

void saveGame(Game&) {}
void loadGame(Game&) {}
void showFileResult(Game&) {}

}  // namespace korvan
