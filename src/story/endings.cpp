// The two ways out of the boss's building on the last day: away with the
// briefcase, or into the guards' guns.
#include <string>

#include "console/keys.h"
#include "game/death_screen.h"
#include "story/story.h"

namespace korvan {

void victoryEnding(Game& g) {
    Console& con = g.con;
    // The game is won: a close of its window ends it at once.
    con.setGameInPlay(false);
    con.textBackground(LightGray);
    con.textColor(Black);
    con.clrScr();
    // The story runs in a window two columns in from each side.
    con.setWindow(3, 2, 77, 25);
    for (std::string_view line : {
             "Vybehol si pred budovu a naskočil do auta, s ktorým tam na teba čakal"_k,
             "tvoj kamarát. Motor už, samozrejme, bežal a tak kamarát hodil taký"_k,
             "odpich, že sa za vami len tak zaprášilo. Rýchlosťou 180 kilometrov za"_k,
             "hodinu ste sa prehnali mestom až na letisko. Tu ste už nasadli do"_k,
             "lietadla smerujúceho na Seychelly, ktoré ste stihli len tak - tak."_k,
             "V lietadle si otvoril aktovku a vytiahol z nej 10 miliónov dolárov,"_k,
             "ktoré mal dostať pravdepodobne vrah Zavu Zudarevori. Po pristátí ste"_k,
             "odišli do najbližšieho obchodu s autami, kde ste si kúpili džíp Grand"_k,
             "Cherokee. S ním ste odišli do realitnej kancelárie, aby ste si kúpili"_k,
             "nejaký malý ostrov. Nakoniec ste si vybrali ostrov s rozlohou 10 km"_k,
             "štvorcových. Na aute ste došli až do prístavu, kde vaše nákupy"_k,
             "pokračovali ďalej - kúpili ste si krásne jachtu a jeden rýchly motorový"_k,
             "čln. Potom ste došli na ostrov, kde už je vybudovaná krásna vila s"_k,
             "bazénom. Ostrov obklopuje krásna modrá lagúna s neuveriteľne čistou"_k,
             "vodou. No a aby nechýbala sranda, tak ste si tam zavolali aj krásne"_k,
             "domorodé baby, s ktorými si teraz užívate..."_k,
         })
        con.writeLn(line);
    con.writeLn();
    con.writeLn("Gratulujem Ti k dohraniu textovej hry od firmy KORVAN!"_k);
    con.writeLn();
    con.writeLn(std::string(49, ' ') + "Zarlin");
    con.writeLn("Stlač ENTER"_k);
    con.waitForKey(key::Enter);

    con.resetWindow();
    con.textBackground(Black);
    con.textColor(LightGray);
    con.clrScr();
    con.writeLnAt(1, 1, "Dovidenia pri ďalších textovkách od firmy KORVAN."_k);
    con.writeLnAt(1, 2, "Na trhu čoskoro: \"Organizácia Korvan 3 - Noc v prístave\""_k);
    con.exitProgram(0);
}

void deathOnTheWayOut(Game& g) {
    // Over the frame of location 68, before its description is written.
    g.con.writeLines(3, 6,
                     {"Ako si vybiehal von, spomenul si si, že si v šéfovej miestnosti ešte"_k,
                      "niečo zabudol. Chcel si sa vrátiť, lenže to už sa prihnali šéfove gorily"_k,
                      "a dávkou zo samopalu ťa skosili. Padol si mŕtvy k zemi. Smolu mal aj"_k,
                      "tvoj kamarát, ktorý sa ťa snažil zachrániť. Gorila, ktorá stála pri"_k,
                      "dverách ho chytila a sekla mu po väzoch, že to až zaprašťalo. Pre istotu"_k,
                      "ho ešte vyhodila z okna dolu hlavou..."_k});
    deathScreen(g);
}

}  // namespace korvan
