// The commands that act on no thing: searching, waiting and going to sleep,
// with the evening and the morning between two days.
#include <array>
#include <string_view>

#include "console/keys.h"
#include "game/backgrounds.h"
#include "game/places.h"
#include "story/story.h"

namespace korvan {

Outcome searchCommand(Game& g) {
    Console& con = g.con;
    GameState& s = g.s;
    messageBox(g);
    Outcome outcome = Outcome::Fallback;
    if (s.deadCardState == DeadCardNotFound && s.location == place::Dump) {
        con.writeLines(5, 19,
                       {"Zapchal si si nos a pustil si sa do prehrabávania smetí..."_k,
                        "Fuj, to je ale brajgel... Chce sa ti vracať, práve si totiž našiel,"_k,
                        "zhnitého psa, ktorého už hodne dlhú dobu rozožierajú mŕtvolné červy..."_k,
                        "Po chvíli sa ti konečne podarilo pod kôpkou textilu niečo nájsť."_k,
                        "Je to špinavá ID Karta. Očistil si ju, aby bola čitateľná."_k});
        s.deadCardState = DeadCardAtDump;  // the card now lies at the dump, to be taken
        s.score += 40;
        outcome = Outcome::Matched;
    }
    if (s.location == place::Home || s.location == place::Toilet) {
        outcome = Outcome::Matched;
        con.writeLines(5, 19,
                       {"Čo by si asi chcel nájsť u seba doma???"_k,
                        "Okrem toho, čo je napísané v popise a toho, čo vidíš, tu nič"_k,
                        "iné nenájdeš. Alebo, že by si sa doma nevyznal? Pochybujem..."_k});
    }
    if (outcome == Outcome::Fallback) {
        con.writeLines(5, 19,
                       {"Poriadne si to tu pochodil, ale nič zaujímavé sa ti nepodarilo nájsť."_k,
                        "Smola... Skús sa porozhliadnuť niekde inde."_k});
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
        con.writeLnAt(15, 21, "Počkal si do 13:10 - času určenej schôdzky."_k);
        s.clock = "13:10"_k;
        s.score += 10;
        outcome = Outcome::Matched;
    }
    if (outcome == Outcome::Fallback) {
        messageBox(g);
        con.writeLnAt(5, 20,
                      "Nebudeš snáď márniť drahocenný čas čakaním, keď máš ešte na práci kopu"_k);
        con.writeLnAt(5, 21, "iných dôležitejších vecí!"_k);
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
        con.writeLnAt(5, 20, "Nie, nie... Ešte nie je čas odpočívať."_k);
        con.writeLnAt(5, 21, "Nakoniec: aj tak ešte nie si unavený."_k);
    }
    if (outcome == Outcome::Fallback && (s.score == 200 || s.score == 400 || s.score == 500) &&
        s.location != place::Home && s.location != place::Hotel) {
        messageBox(g);
        con.writeLnAt(5, 20,
                      "Snáď nebudeš spať na ulici?! Aj keby si chcel, ja ťa tak nenechám."_k);
        con.writeLnAt(5, 21, "Marš domov!!!"_k);
    }
    // After a morning this is one more key, left waiting for the next turn.
    con.waitForAnyKey();
    return outcome;
}

namespace {

constexpr std::array<std::string_view, 8> kFavouriteGames = {
    "adventúru Cruise For A Corpse."_k,
    "adventúru The Dig."_k,
    "stratégiu Civilization."_k,
    "stratégiu Masters of Orion."_k,
    "automobilový simulátor Fatal Racing."_k,
    "Tetris II na emulátore Sinclair ZX-Spectrum."_k,
    "textovku Playboy."_k,
    "adventúru Hero Quest III - The Quest For A Glory."_k,
};

}  // namespace

void eveningScene(Game& g) {
    Console& con = g.con;
    g.rng.seedFromClock();
    const int pick = g.rng.below(static_cast<int>(kFavouriteGames.size()));
    const std::string_view game = kFavouriteGames[static_cast<std::size_t>(pick)];

    messageBox(g);
    con.writeLines(5, 19,
                   {"Tak... už by si si konečne mohol aj odpočinúť."_k,
                    "Zapol si televízor, ale keďže v ňom nič dobré nedávali, tak si ho vypol"_k,
                    "a zapol (pre zmenu) počítač. Zahral si si na ňom tvoju obľúbenú hru:"_k, game,
                    "Keď ťa to už prestalo baviť, tak si si šiel ľahnúť... Tvrdo si zaspal."_k});
    con.waitForAnyKey();

    messageBox(g);
    con.writeLnAt(5, 20,
                  "Nadišiel nový deň. Zobudil si sa, obliekol a po rannej hygiene si opäť"_k);
    con.writeLnAt(5, 21, "pripravený na akciu."_k);
    con.writeLnAt(35, 23, "Stlač ENTER"_k);
    // The key that closed the evening is read first.
    con.waitForKey(key::Enter);
    g.s.clock = "8:00"_k;
}

}  // namespace korvan
