// Placeholder until the story lands: no events, and its keys do nothing.
#include "story/story.h"

#include "game/turn.h"

namespace korvan {

void runTurnStartEvents(Game&) {}
void crimeSceneQuestioning(Game&) {}
void postmanDelivery(Game&) {}
void flightToMoscow(Game&) {}
void searchCommand(Game&) {}
void waitCommand(Game&) {}
void nextDayCommand(Game&) {}
void eveningScene(Game&) {}
void statusScreen(Game&) {}
void helpScreen(Game&) {}
void victoryEnding(Game& g) { g.con.exitProgram(0); }
void deathOnTheWayOut(Game& g) { deathScreen(g); }

}  // namespace korvan
