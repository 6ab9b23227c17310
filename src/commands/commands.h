// The object commands: the choice dialog, the inventory, examine, take, use
// and the telephones.
#pragma once

#include "game/game.h"

namespace korvan {

// The picker of the object commands; works on g.s.verb and leaves the pick
// in g.s.chosenThing (or sets choiceCancelled / nothingToTake).
void ChoiceDialog(Game& g);

// Stores g.s.chosenThing in the slot after the last one in use.
void addToInventory(Game& g);

void inventoryCommand(Game& g);  // "i"
void examineCommand(Game& g);    // "p"
void takeCommand(Game& g);       // "v"
void useCommand(Game& g);        // "o"

void showUseText(Game& g);
void killerScene(Game& g);

void phoneCall(Game& g);
void emergencyCall(Game& g);

}  // namespace korvan
