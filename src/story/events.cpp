// The events that fire by themselves at the start of a turn: the questioning
// at the crime scene, the postman with the fake ID card, the killer at the
// chronicle, the flight to Moscow and the way out of the boss's building.
#include <string>
#include <vector>

#include "console/keys.h"
#include "game/backgrounds.h"
#include "game/load.h"
#include "game/places.h"
#include "game/things.h"
#include "game/turn_screen.h"
#include "language/texts.h"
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
    // TRANSLATORS: the crime scene, written from 3,6 over the place's frame;
    // row 10 stays empty for the answer.
    // room: 77
    // lines: 4
    con.writeLines(
        3, 6,
        linesOf("Dorazil si na miesto činu... Už z diaľky si videl, že sa to tu hemží\n"
                "policajtami. Ako si sem došiel a rozpovedal podrobnosti o objavení mŕtvoly,\n"
                "zrazu si sa ocitol pred vyšetrovateľom tohto prípadu.\n"
                "Vyšetrovateľ sa ťa opýtal: \"Našli ste nejaké osobné veci zavraždeného?\""_t));
    // TRANSLATORS: the question's answers at 3,11, inside the frame; the
    // keys 1 and 2 stay.
    // room: 77
    const std::string_view answers =
        "Tvoja odpoveď: 1 - Áno, ID Kartu. ****** 2 - Nie, nenašiel som vôbec nič."_t;
    con.writeLnAt(3, 11, answers);
    s.clock = "13:10"_k;  // whatever the answer

    // The answer is written from row 10; its line on row 11 is padded with
    // blanks to cover the answers beneath it.
    const auto reply = [&](std::string_view paragraph) {
        std::vector<std::string> lines;
        for (std::string_view line : linesOf(paragraph)) lines.emplace_back(line);
        if (lines.size() > 1 && lines[1].size() < answers.size())
            lines[1].resize(answers.size(), ' ');
        con.writeLines(3, 10, lines);
    };
    // A close of the game's window leaves the question open, as any key but
    // the two answers does.
    const std::optional<std::uint8_t> answer = con.readKey();
    // TRANSLATORS: what follows the answer, from 3,10 inside the frame; its
    // second line comes over the answers.
    // room: 77
    // lines: 5
    if (answer == '2') {
        reply(
            "Tvoja odpoveď znela: \"Nie, nenašiel som vôbec nič.\"\n"
            "Vyšetrovateľ to zakončil: \"Ďakujeme za pomoc. Keby sme niečo potrebovali,\n"
            "tak sa vám ozveme. Dovidenia.\"\n"
            "\"Dovidenia,\" odzdravil si a počkal, kým sa to tu vyprázdni.\n"
            "Po chvíli tu už nič nenaznačovalo, že to tu kompletne prešla polícia..."_t);
        s.crimeSceneState = CrimeSceneQuestioned;
        s.corpseState = CorpseWithPolice;
        s.score += 30;
        con.waitForAnyKey();
    } else if (answer == '1') {
        reply(
            "Tvoja odpoveď znela: \"Áno, ID Kartu.\"\n"
            "\"Tak nám ju prosím vás dajte,\" požiadal ťa vyšetrovateľ\n"
            "Na požiadanie si ju mu, samozrejme, vydal. Nechceš sa totiž dostať do\n"
            "väzenia za zadržovanie dôkazového materiálu.\n"
            "Ako si im tú ID Kartu dal, už ich nebolo..."_t);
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
    // TRANSLATORS: the postman, from 5,19 in the message box.
    // room: 74
    // lines: 5
    con.writeLines(
        5, 19,
        linesOf("Akurát si raňajkoval, keď si začul zvonenie zvonca na dverách.\n"
                "Zdvihol si sa, otvoril si dvere a spýtal sa poštára, čo chce.\n"
                "Povedal: \"Mám tu pre vás nejaký balík. Tu mi to podpíšete. Je to\n"
                "dobierka v cene 1000 Sk.\"       \"Áno, ďakujem,\" povedal si. Zaplatil\n"
                "si, podpísal papier a rozbalil balík. Je to falošná ID Karta od známeho."_t));
    // TRANSLATORS: the prompt at 33,25 (its blanks set it at 35), without a
    // line end: its last character must not reach column 80.
    // room: 47
    con.writeAt(33, 25, "  Stlač 1"_t);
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
    // TRANSLATORS: the flight to Moscow, from 5,19 in the message box.
    // room: 74
    // lines: 5
    con.writeLines(
        5, 19,
        linesOf("Pohodlne si sa usadil v lietadle, zapol si si bezpečnostný pás a\n"
                "počkal, kým lietadlo vzlietne... Monotónny hukot lietadla ťa uspal.\n"
                "Zobudila ťa až letuška, ktorá ťa upozornila, že budete pristávať na\n"
                "Moskovskom letisku. Keď ste pristáli, tak si vystúpil. Kamarát ťa\n"
                "už čakal a zaviezol ťa do hotela. Cestou ti dal novučičký revolver."_t));
    s.slot(8) = thing::Revolver;
    ++s.itemCount;
    // The line end on the last row scrolls the whole screen up one row.
    // TRANSLATORS: the prompt at 35,25; its line end lifts the screen by a
    // row.
    // room: 45
    con.writeLnAt(35, 25, "Stlač 1"_t);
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
