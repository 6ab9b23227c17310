// The commands that act on no thing: searching, waiting and going to sleep,
// with the evening and the morning between two days.
#include <array>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "game/backgrounds.h"
#include "game/places.h"
#include "language/texts.h"
#include "story/story.h"

namespace korvan {

Outcome searchCommand(Game& g) {
    Console& con = g.con;
    GameState& s = g.s;
    messageBox(g);
    Outcome outcome = Outcome::Fallback;
    // TRANSLATORS: what a search finds, from 5,19 in the message box.
    // room: 74
    // lines: 5
    if (s.deadCardState == DeadCardNotFound && s.location == place::Dump) {
        con.writeLines(
            5, 19,
            linesOf("Zapchal si si nos a pustil si sa do prehrabávania smetí...\n"
                    "Fuj, to je ale brajgel... Chce sa ti vracať, práve si totiž našiel,\n"
                    "zhnitého psa, ktorého už hodne dlhú dobu rozožierajú mŕtvolné červy...\n"
                    "Po chvíli sa ti konečne podarilo pod kôpkou textilu niečo nájsť.\n"
                    "Je to špinavá ID Karta. Očistil si ju, aby bola čitateľná."_t));
        s.deadCardState = DeadCardAtDump;  // the card now lies at the dump, to be taken
        s.score += 40;
        outcome = Outcome::Matched;
    }
    if (s.location == place::Home || s.location == place::Toilet) {
        outcome = Outcome::Matched;
        con.writeLines(5, 19,
                       linesOf("Čo by si asi chcel nájsť u seba doma???\n"
                               "Okrem toho, čo je napísané v popise a toho, čo vidíš, tu nič\n"
                               "iné nenájdeš. Alebo, že by si sa doma nevyznal? Pochybujem..."_t));
    }
    if (outcome == Outcome::Fallback) {
        con.writeLines(
            5, 19,
            linesOf("Poriadne si to tu pochodil, ale nič zaujímavé sa ti nepodarilo nájsť.\n"
                    "Smola... Skús sa porozhliadnuť niekde inde."_t));
    }
    con.waitForAnyKey();
    return outcome;
}

Outcome waitCommand(Game& g) {
    Console& con = g.con;
    GameState& s = g.s;
    Outcome outcome = Outcome::Fallback;
    // The appointment from the note in the corpse's pocket.
    if (s.day == 2 && s.clock == "8:15"_k) {
        messageBox(g);
        // TRANSLATORS: at 15,21 in the message box.
        // room: 64
        con.writeLnAt(15, 21, "Počkal si do 13:10 - času určenej schôdzky."_t);
        s.clock = "13:10"_k;
        s.score += 10;
        outcome = Outcome::Matched;
    }
    if (outcome == Outcome::Fallback) {
        messageBox(g);
        // TRANSLATORS: from 5,20 in the message box, when there is nothing to
        // wait for.
        // room: 74
        // lines: 4
        con.writeLines(
            5, 20,
            linesOf("Nebudeš snáď márniť drahocenný čas čakaním, keď máš ešte na práci kopu\n"
                    "iných dôležitejších vecí!"_t));
    }
    con.waitForAnyKey();
    return outcome;
}

Outcome nextDayCommand(Game& g) {
    Console& con = g.con;
    GameState& s = g.s;
    Outcome outcome = Outcome::Fallback;
    // A day ends only where the player sleeps, and only with every point of
    // the day earned.
    if (s.day == 1 && s.score == 200 && s.location == place::Home) {
        s.day = 2;
        eveningScene(g);
        outcome = Outcome::Matched;
    }
    if (s.day == 2 && s.score == 400 && s.location == place::Home) {
        s.day = 3;
        eveningScene(g);
        outcome = Outcome::Matched;
    }
    if (s.day == 3 && s.score == 500 && s.location == place::Hotel) {
        s.day = 4;
        eveningScene(g);
        return Outcome::Matched;  // the last morning goes straight into the next turn
    }
    if (outcome == Outcome::Fallback) {
        messageBox(g);
        // TRANSLATORS: from 5,20 in the message box, when the day is not
        // over yet.
        // room: 74
        // lines: 4
        con.writeLines(5, 20,
                       linesOf("Nie, nie... Ešte nie je čas odpočívať.\n"
                               "Nakoniec: aj tak ešte nie si unavený."_t));
    }
    if (outcome == Outcome::Fallback && (s.score == 200 || s.score == 400 || s.score == 500) &&
        s.location != place::Home && s.location != place::Hotel) {
        messageBox(g);
        // TRANSLATORS: from 5,20 in the message box, when the day is over
        // but the player is away from the bed.
        // room: 74
        // lines: 4
        con.writeLines(
            5, 20,
            linesOf("Snáď nebudeš spať na ulici?! Aj keby si chcel, ja ťa tak nenechám.\n"
                    "Marš domov!!!"_t));
    }
    // After a morning this is one more key, left waiting for the next turn.
    con.waitForAnyKey();
    return outcome;
}

namespace {

// TRANSLATORS: the evening's game, by chance one of these, on a line of its
// own ({game}) in the evening's text from 5,19; the games' names stay as
// they are.
// room: 74
constexpr std::array<std::string_view, 8> kFavouriteGames = {
    "adventúru Cruise For A Corpse."_n,
    "adventúru The Dig."_n,
    "stratégiu Civilization."_n,
    "stratégiu Masters of Orion."_n,
    "automobilový simulátor Fatal Racing."_n,
    "Tetris II na emulátore Sinclair ZX-Spectrum."_n,
    "textovku Playboy."_n,
    "adventúru Hero Quest III - The Quest For A Glory."_n,
};

}  // namespace

void eveningScene(Game& g) {
    Console& con = g.con;
    g.rng.seedFromClock();
    const int pick = g.rng.below(static_cast<int>(kFavouriteGames.size()));
    const std::string_view game = kFavouriteGames[static_cast<std::size_t>(pick)];

    messageBox(g);
    // TRANSLATORS: the evening, from 5,19 in the message box; {game} is one
    // of the evening's games, on a line of its own.
    // room: 74
    // lines: 5
    const std::string evening = fill(
        "Tak... už by si si konečne mohol aj odpočinúť.\n"
        "Zapol si televízor, ale keďže v ňom nič dobré nedávali, tak si ho vypol\n"
        "a zapol (pre zmenu) počítač. Zahral si si na ňom tvoju obľúbenú hru:\n"
        "{game}\n"
        "Keď ťa to už prestalo baviť, tak si si šiel ľahnúť... Tvrdo si zaspal."_t,
        {{"game", gameText(game)}});
    con.writeLines(5, 19, linesOf(evening));
    con.waitForAnyKey();

    messageBox(g);
    // TRANSLATORS: the morning, from 5,20 in the message box.
    // room: 74
    // lines: 3
    con.writeLines(
        5, 20,
        linesOf("Nadišiel nový deň. Zobudil si sa, obliekol a po rannej hygiene si opäť\n"
                "pripravený na akciu."_t));
    // TRANSLATORS: the prompt at 35,23.
    // room: 44
    con.writeLnAt(35, 23, "Stlač ENTER"_t);
    // The key that closed the evening is read first.
    con.waitForKey(key::Enter);
    g.s.clock = "8:00"_k;
}

}  // namespace korvan
