// The events that fire by themselves at the start of a turn: the questioning
// at the crime scene, the postman with the fake ID card, the killer at the
// chronicle, the flight to Moscow and the way out of the boss's building.
#include <string>

#include "console/keys.h"
#include "game/backgrounds.h"
#include "game/load.h"
#include "game/places.h"
#include "game/things.h"
#include "game/turn_screen.h"
#include "story/story.h"

namespace korvan {

void runTurnStartEvents(Game& g) {
    GameState& s = g.s;
    // Each test sees what the scenes before it have left.
    if (s.location == place::BurialPlace && s.crimeSceneState == CrimeSceneExpected)
        crimeSceneQuestioning(g);
    if (s.day == 2 && s.fakeCardState == FakeCardOrdered && s.money >= 1000) postmanDelivery(g);
    s.killerPresent = (s.day == 2 && s.clock == "13:10"_k) ? KillerAtChronicle : KillerAway;
    if (s.day == 3 && s.clock == "12:00"_k) flightToMoscow(g);
    if (s.day == 4 && s.clock == "12:20"_k && s.location == place::WayOut &&
        s.moscowTripState == MoscowTripCarWaiting && s.slot(9) == thing::Briefcase)
        victoryEnding(g);
    if (s.day == 4 && s.clock == "12:20"_k && s.location == place::WayOut &&
        s.briefcaseState == BriefcaseWithBoss)
        deathOnTheWayOut(g);
}

namespace {

// The investigator takes the dead man's card back, from the three layouts the
// first day can leave it in; a card held anywhere else stays.
void handOverDeadCard(GameState& s) {
    const auto card = thing::DeadMansCard;
    const auto shovel = thing::Shovel;
    if (s.slot(3) == card && s.slot(4).empty()) {
        s.slot(3).clear();
        --s.itemCount;
    }
    if (s.slot(3) == card && s.slot(4) == shovel) {
        s.slot(3) = shovel;
        s.slot(4).clear();
        --s.itemCount;
    }
    if (s.slot(3) == shovel && s.slot(4) == card) {
        s.slot(4).clear();
        --s.itemCount;
    }
}

}  // namespace

void crimeSceneQuestioning(Game& g) {
    Console& con = g.con;
    GameState& s = g.s;
    // Written into the frame over whatever is there; row 10 stays for the
    // answer.
    con.writeLines(3, 6,
                   {"Dorazil si na miesto činu... Už z diaľky si videl, že sa to tu hemží"_k,
                    "policajtami. Ako si sem došiel a rozpovedal podrobnosti o objavení mŕtvoly,"_k,
                    "zrazu si sa ocitol pred vyšetrovateľom tohto prípadu."_k,
                    "Vyšetrovateľ sa ťa opýtal: \"Našli ste nejaké osobné veci zavraždeného?\""_k});
    con.writeLnAt(3, 11,
                  "Tvoja odpoveď: 1 - Áno, ID Kartu. ****** 2 - Nie, nenašiel som vôbec nič."_k);
    s.clock = "13:10"_k;  // whatever the answer

    // A close of the game's window leaves the question open, as any key but
    // the two answers does.
    const std::optional<std::uint8_t> answer = con.readKey();
    if (answer == '2') {
        con.writeLines(
            3, 10,
            {"Tvoja odpoveď znela: \"Nie, nenašiel som vôbec nič.\""_k,
             "Vyšetrovateľ to zakončil: \"Ďakujeme za pomoc. Keby sme niečo potrebovali,"_k,
             "tak sa vám ozveme. Dovidenia.\""_k,
             "\"Dovidenia,\" odzdravil si a počkal, kým sa to tu vyprázdni."_k,
             "Po chvíli tu už nič nenaznačovalo, že to tu kompletne prešla polícia..."_k});
        s.crimeSceneState = CrimeSceneQuestioned;
        s.corpseState = CorpseWithPolice;
        s.score += 30;
        con.waitForAnyKey();
    } else if (answer == '1') {
        // The request is padded to cover the question line beneath it.
        const std::string request =
            std::string("\"Tak nám ju prosím vás dajte,\" požiadal ťa vyšetrovateľ"_k) +
            std::string(19, ' ');
        con.writeLines(3, 10,
                       {"Tvoja odpoveď znela: \"Áno, ID Kartu.\""_k, request,
                        "Na požiadanie si ju mu, samozrejme, vydal. Nechceš sa totiž dostať do"_k,
                        "väzenia za zadržovanie dôkazového materiálu."_k,
                        "Ako si im tú ID Kartu dal, už ich nebolo..."_k});
        handOverDeadCard(s);
        s.deadCardState = DeadCardTaken;
        s.crimeSceneState = CrimeSceneQuestioned;
        s.corpseState = CorpseWithPolice;
        s.score += 20;
        con.waitForAnyKey();
    }
    // Any other key leaves the question open for the next visit.
}

void postmanDelivery(Game& g) {
    Console& con = g.con;
    GameState& s = g.s;
    messageBox(g);
    con.writeLines(5, 19,
                   {"Akurát si raňajkoval, keď si začul zvonenie zvonca na dverách."_k,
                    "Zdvihol si sa, otvoril si dvere a spýtal sa poštára, čo chce."_k,
                    "Povedal: \"Mám tu pre vás nejaký balík. Tu mi to podpíšete. Je to"_k,
                    "dobierka v cene 1000 Sk.\"       \"Áno, ďakujem,\" povedal si. Zaplatil"_k,
                    "si, podpísal papier a rozbalil balík. Je to falošná ID Karta od známeho."_k});
    con.writeAt(33, 25, "  Stlač 1"_k);
    s.fakeCardState = FakeCardDelivered;
    s.money -= 1000;
    s.clock = "8:15"_k;
    s.score += 10;
    // Set, not counted up: four slots are in use when the parcel comes.
    s.itemCount = 5;
    s.slot(5) = thing::FakeCard;
    con.waitForKey('1');
    // Back to the turn's own background; the location stays loaded.
    drawTurnBackground(g);
}

void flightToMoscow(Game& g) {
    Console& con = g.con;
    GameState& s = g.s;
    messageBox(g);
    con.writeLines(5, 19,
                   {"Pohodlne si sa usadil v lietadle, zapol si si bezpečnostný pás a"_k,
                    "počkal, kým lietadlo vzlietne... Monotónny hukot lietadla ťa uspal."_k,
                    "Zobudila ťa až letuška, ktorá ťa upozornila, že budete pristávať na"_k,
                    "Moskovskom letisku. Keď ste pristáli, tak si vystúpil. Kamarát ťa"_k,
                    "už čakal a zaviezol ťa do hotela. Cestou ti dal novučičký revolver."_k});
    s.slot(8) = thing::Revolver;
    ++s.itemCount;
    // The line end on the last row scrolls the whole screen up one row.
    con.writeLnAt(35, 25, "Stlač 1"_k);
    con.waitForKey('1');
    s.clock = "16:45"_k;
    s.score += 30;
    s.moscowTripState = MoscowTripArrived;
    s.location = place::Hotel;
    drawTurnBackground(g);
    // The hotel replaces the location the turn began at.
    loadLocation(g);
}

}  // namespace korvan
