// The three pages of credits. The first leaves its closing key waiting, so a
// "1" passes over the second page at once; the second waits for "1"; the
// third leaves its key for the title menu.
#include <string_view>

#include "console/kamenicky.h"
#include "frontend/frontend.h"
#include "language/texts.h"

namespace korvan {

namespace {

void startPage(Game& g) {
    g.con.clrScr();
    // TRANSLATORS: the title of each page of the credits, at 35,2.
    // room: 46
    g.con.writeLnAt(35, 2, "Credits"_t);
}

// Writes from wherever the cursor stands, so the caller places it first. With `lineEnds` at 2 an
// empty row follows each text, the last one included; with 0 the texts would run together.
void writeRows(Game& g, std::initializer_list<std::string_view> rows, int lineEnds = 1) {
    for (std::string_view row : rows) {
        g.con.write(row);
        for (int i = 0; i < lineEnds; ++i) g.con.writeLn();
    }
}

}  // namespace

void showCredits(Game& g) {
    Console& c = g.con;

    startPage(g);
    // TRANSLATORS: the credits, first page, from 2,5; the names are the
    // team's nicknames.
    // room: 79
    c.writeLnAt(2, 5, "Názov hry: Organizácia KORVAN 2 - Mestá bez zákonov (v1.1)"_t);
    c.writeLn();
    writeRows(g,
              {
                  " Rok výroby: 1997-1998"_t,
                  " Autor: Zarlin (KORVAN)"_t,
                  " Programovanie: KORVAN"_t,
                  " Námet a scenár: KORVAN"_t,
                  " Texty a rozhovory: KORVAN"_t,
                  " Produkcia: KORVAN"_t,
              },
              2);
    // The testers' names line up at column 16.
    writeRows(g, {
                     " Beta testers: Zberateľ"_t,
                     "               Lupa"_t,
                     "               Hodinár"_t,
                 });
    c.waitForAnyKey();

    startPage(g);
    // TRANSLATORS: the credits, second page, from 2,5; a line that begins
    // with three blanks goes on with the line above.
    // room: 79
    c.writeLnAt(2, 5, "Poďakovanie:"_t);
    writeRows(g, {" - Strážca jadra (za konzolu, obrazovku a kolobeh ťahov)"_t});
    writeRows(g, {" - Kartograf (za mapu mesta a dátové súbory sveta)"_t}, 2);
    writeRows(g, {
                     " Špeciálne poďakovanie:"_t,
                     " - Zberateľ (za výber vecí a inventár)"_t,
                     " - Lupa (za preskúmanie každého kúska, ktorý sa dá vziať do ruky)"_t,
                     " - Telefonistka (za telefóny, búdku a všetky rozhovory)"_t,
                     " - Rozprávač (za príbeh, scény a oba konce hry)"_t,
                     " - Hodinár (za čas, dni a trpezlivé čakanie)"_t,
                     " - Archivár (za uložené hry, ktoré sa už nestratia)"_t,
                     " - Kulisár (za titulné menu, úvod, titulky a informácie o systéme,"_t,
                     "   ktoré vidíš ako prvé)"_t,
                     " ... a kope ďalších ľudí za kopu ďalších vecí..."_t,
                 });
    // TRANSLATORS: the prompt at 35,25, without a line end (its last
    // character must not reach column 80).
    // room: 45
    c.writeAt(35, 25, "Stlač 1"_t);
    c.waitForKey('1');

    startPage(g);
    // TRANSLATORS: the credits, third page, from 2,5: greetings to the
    // team's nicknames.
    // room: 79
    c.writeLnAt(2, 5, "Pozdravy (in non-alphabetical order):"_t);
    writeRows(g, {
                     " - Strážca jadra"_t,
                     " - Kartograf"_t,
                     " - Zberateľ"_t,
                     " - Lupa"_t,
                     " - Telefonistka (ktorá vždy zdvihne)"_t,
                     " - Rozprávač"_t,
                     " - Hodinár"_t,
                     " - Archivár"_t,
                     " - Kulisár"_t,
                     " - atď..."_t,
                 });
    c.waitForAnyKey();
}

}  // namespace korvan
