// Placeholder until the object commands land: their keys do nothing.
#include "commands/commands.h"

namespace korvan {

void ChoiceDialog(Game&) {}
void addToInventory(Game&) {}
void inventoryCommand(Game&) {}
void examineCommand(Game&) {}
void takeCommand(Game&) {}
void useCommand(Game&) {}
void showUseText(Game&) {}
void killerScene(Game&) {}
void phoneCall(Game&) {}
void emergencyCall(Game&) {}

}  // namespace korvan
