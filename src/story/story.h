// The story: the events at the start of a turn, the commands that act on no
// thing, and the endings.
#pragma once

#include "game/game.h"
#include "game/outcome.h"

namespace korvan {

void runTurnStartEvents(Game& g);
void crimeSceneQuestioning(Game& g);
void postmanDelivery(Game& g);
void flightToMoscow(Game& g);

// Each returns Matched when a rule of the story matched, else Fallback.
Outcome searchCommand(Game& g);   // "h"
Outcome waitCommand(Game& g);     // "c"
Outcome nextDayCommand(Game& g);  // "d"
void eveningScene(Game& g);
void statusScreen(Game& g);  // "q"
void helpScreen(Game& g);    // "w"

[[noreturn]] void victoryEnding(Game& g);
[[noreturn]] void deathOnTheWayOut(Game& g);

}  // namespace korvan
