// The three pages of credits. The first leaves its closing key waiting, so a
// "1" passes over the second page at once; the second waits for "1"; the
// third leaves its key for the title menu.
#include <string_view>

#include "console/kamenicky.h"
#include "frontend/frontend.h"

namespace korvan {

namespace {

// Positions are column first, then row.
void startPage(Game& g) {
    g.con.clrScr();
    g.con.writeLnAt(35, 2, "Credits"_k);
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

// Sets no colours or window of its own and draws with those that titleMenu has set.
void showCredits(Game& g) {
    Console& c = g.con;

    startPage(g);
    c.writeLnAt(2, 5, "Názov hry: Organizácia KORVAN 2 - Mestá bez zákonov (v1.1)"_k);
    // The heading ends row 5 and this skips row 6, so the six double-spaced rows fall on 7 to 17
    // and the testers on 19 to 21.
    c.writeLn();
    writeRows(g,
              {
                  " Rok výroby: 1997-1998"_k,
                  " Autor: Zarlin (KORVAN)"_k,
                  " Programovanie: KORVAN"_k,
                  " Námet a scenár: KORVAN"_k,
                  " Texty a rozhovory: KORVAN"_k,
                  " Produkcia: KORVAN"_k,
              },
              2);
    // The testers' names line up at column 16.
    writeRows(g, {
                     " Beta testers: Zberateľ"_k,
                     "               Lupa"_k,
                     "               Hodinár"_k,
                 });
    c.waitForAnyKey();

    startPage(g);
    c.writeLnAt(2, 5, "Poďakovanie:"_k);
    writeRows(g, {" - Strážca jadra (za konzolu, obrazovku a kolobeh ťahov)"_k});
    // A call of its own, because `lineEnds` applies to each row of a call: only this row is to
    // have an empty one after it, before the special thanks.
    writeRows(g, {" - Kartograf (za mapu mesta a dátové súbory sveta)"_k}, 2);
    writeRows(g, {
                     " Špeciálne poďakovanie:"_k,
                     " - Zberateľ (za výber vecí a inventár)"_k,
                     " - Lupa (za preskúmanie každého kúska, ktorý sa dá vziať do ruky)"_k,
                     " - Telefonistka (za telefóny, búdku a všetky rozhovory)"_k,
                     " - Rozprávač (za príbeh, scény a oba konce hry)"_k,
                     " - Hodinár (za čas, dni a trpezlivé čakanie)"_k,
                     " - Archivár (za uložené hry, ktoré sa už nestratia)"_k,
                     " - Kulisár (za titulné menu, úvod, titulky a informácie o systéme,"_k,
                     "   ktoré vidíš ako prvé)"_k,
                     " ... a kope ďalších ľudí za kopu ďalších vecí..."_k,
                 });
    // No line end here: on the bottom row it would scroll the page up.
    c.writeAt(35, 25, "Stlač 1"_k);
    c.waitForKey('1');

    startPage(g);
    c.writeLnAt(2, 5, "Pozdravy (in non-alphabetical order):"_k);
    writeRows(g, {
                     " - Strážca jadra"_k,
                     " - Kartograf"_k,
                     " - Zberateľ"_k,
                     " - Lupa"_k,
                     " - Telefonistka (ktorá vždy zdvihne)"_k,
                     " - Rozprávač"_k,
                     " - Hodinár"_k,
                     " - Archivár"_k,
                     " - Kulisár"_k,
                     " - atď..."_k,
                 });
    // A "5" pressed here closes the credits, and titleMenu then reads it and opens the quit
    // question.
    c.waitForAnyKey();
}

}  // namespace korvan
