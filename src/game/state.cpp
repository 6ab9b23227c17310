/*
 * Puts a game state at its opening position: the whole record is blanked, then the starting values
 * are written over it.
 */
#include "game/state.h"

#include "console/kamenicky.h"
#include "game/places.h"
#include "game/things.h"

namespace korvan {

void resetToNewGame(GameState& s) {
    // Empties inventory slots 3 to 10 too, which nothing below sets, so no item of an earlier game
    // stays.
    s = GameState{};
    s.location = place::Home;
    s.money = 5000;
    // Must match the slots filled below: money in slot 1, the card in slot 2.
    s.itemCount = 2;
    s.score = 0;
    s.bookPresent = BookInToilet;
    s.corpseNoteState = CorpseNoteUnread;
    s.corpseState = CorpseBuried;
    s.stonesIntact = StonesIntact;
    s.reserved1 = 1;
    s.deadCardState = DeadCardNotFound;
    s.creditCardState = CreditCardNone;
    s.cardCodeState = CardCodeUnknown;
    // The blank record's 0 is no named SmugglerState; the same holds for bossState and
    // briefcaseState, so each needs its 1 set here.
    s.smugglerState = SmugglerWaiting;
    s.shovelState = ShovelOnSale;
    s.reserved2 = 1;
    s.reserved3 = 1;
    s.reserved4 = 0;
    s.killerPresent = KillerAway;
    s.reserved5 = 0;
    s.reserved6 = 0;
    s.moscowTripState = MoscowTripNotArranged;
    s.crimeSceneState = CrimeSceneNone;
    s.slot(1) = thing::Money;
    s.slot(2) = thing::OwnCard;
    s.slovakPolicemanPresent = SlovakPolicemanThere;
    s.russianPolicemanPresent = RussianPolicemanThere;
    s.ticketBought = TicketNotBought;
    s.reserved7 = 0;
    s.bossState = BossAlive;
    s.bossMeetingState = BossMeetingNone;
    s.briefcaseState = BriefcaseWithBoss;
    s.day = 1;
    s.clock = "8:00"_k;
    s.policeCalled = PoliceNotCalled;
    s.fakeCardState = FakeCardNone;
    s.bossNumberKnown = BossNumberUnknown;
}

}  // namespace korvan
