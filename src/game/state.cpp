#include "game/state.h"

#include "console/kamenicky.h"
#include "game/places.h"
#include "game/things.h"

namespace korvan {

void resetToNewGame(GameState& s) {
    s = GameState{};
    s.location = place::Home;
    s.money = 5000;
    s.itemCount = 2;
    s.score = 0;
    s.bookPresent = 1;
    s.corpseNoteState = 0;
    s.corpseState = 0;
    s.stonesIntact = 1;
    s.reserved1 = 1;
    s.deadCardState = 0;
    s.creditCardState = 0;
    s.cardCodeState = 0;
    s.smugglerState = 1;
    s.shovelState = 1;
    s.reserved2 = 1;
    s.reserved3 = 1;
    s.reserved4 = 0;
    s.killerPresent = 0;
    s.reserved5 = 0;
    s.reserved6 = 0;
    s.moscowTripState = 0;
    s.crimeSceneState = 0;
    s.slot(1) = thing::Money;
    s.slot(2) = thing::OwnCard;
    s.slovakPolicemanPresent = 1;
    s.russianPolicemanPresent = 1;
    s.ticketBought = 0;
    s.reserved7 = 0;
    s.bossState = 1;
    s.bossMeetingState = 0;
    s.briefcaseState = 1;
    s.day = 1;
    s.clock = "8:00"_k;
    s.policeCalled = 0;
    s.fakeCardState = 0;
    s.bossNumberKnown = 0;
}

}  // namespace korvan
