// The object commands: the choice dialog, the inventory, examine, take, use
// and the telephones.
#pragma once

#include <string_view>

#include "game/game.h"
#include "game/outcome.h"

namespace korvan {

// What the player is asked to choose a thing for.
enum class Verb { Examine, Take, Use };

// The player's answer to the choice dialog.
struct Choice {
    Text thing;  // the thing picked; empty when none was
    // Esc was pressed: the dialog stays on screen.
    bool cancelled = false;
    // Only when taking: the location offers nothing, which the dialog has
    // said; the key that ended it stays waiting.
    bool nothingToTake = false;
    // What the location offered under the keys "1" and "2" (empty: nothing).
    Text placeThing1;
    Text placeThing2;
};

// The picker of the object commands: the things at the location and, but
// for taking, the carried items.
Choice ChoiceDialog(Game& g, Verb verb);

// Stores `thing` in the slot after the last one in use: Matched, or
// Fallback when the inventory is full.
Outcome addToInventory(GameState& s, std::string_view thing);

void inventoryCommand(Game& g);  // "i"
void examineCommand(Game& g);    // "p"
Outcome takeCommand(Game& g);    // "v"
Outcome useCommand(Game& g);     // "o"

void killerScene(Game& g);

// The contact list of a telephone: Matched when a call went through.
Outcome phoneCall(Game& g);
void emergencyCall(Game& g);

}  // namespace korvan
