// The two ways out of the boss's building on the last day: away with the
// briefcase, or into the guards' guns.
#include <string_view>

#include "console/keys.h"
#include "game/death_screen.h"
#include "language/texts.h"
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
    // TRANSLATORS: the escape, line by line from 3,2 in a window of columns
    // 3-77 (a line as wide as the window would take two rows), followed by
    // the congratulations, the author's name and the prompt.
    // room: 74
    // lines: 16
    for (std::string_view line :
         linesOf("Vybehol si pred budovu a naskočil do auta, s ktorým tam na teba čakal\n"
                 "tvoj kamarát. Motor už, samozrejme, bežal a tak kamarát hodil taký\n"
                 "odpich, že sa za vami len tak zaprášilo. Rýchlosťou 180 kilometrov za\n"
                 "hodinu ste sa prehnali mestom až na letisko. Tu ste už nasadli do\n"
                 "lietadla smerujúceho na Seychelly, ktoré ste stihli len tak - tak.\n"
                 "V lietadle si otvoril aktovku a vytiahol z nej 10 miliónov dolárov,\n"
                 "ktoré mal dostať pravdepodobne vrah Zavu Zudarevori. Po pristátí ste\n"
                 "odišli do najbližšieho obchodu s autami, kde ste si kúpili džíp Grand\n"
                 "Cherokee. S ním ste odišli do realitnej kancelárie, aby ste si kúpili\n"
                 "nejaký malý ostrov. Nakoniec ste si vybrali ostrov s rozlohou 10 km\n"
                 "štvorcových. Na aute ste došli až do prístavu, kde vaše nákupy\n"
                 "pokračovali ďalej - kúpili ste si krásne jachtu a jeden rýchly motorový\n"
                 "čln. Potom ste došli na ostrov, kde už je vybudovaná krásna vila s\n"
                 "bazénom. Ostrov obklopuje krásna modrá lagúna s neuveriteľne čistou\n"
                 "vodou. No a aby nechýbala sranda, tak ste si tam zavolali aj krásne\n"
                 "domorodé baby, s ktorými si teraz užívate..."_t))
        con.writeLn(line);
    con.writeLn();
    // TRANSLATORS: in the window of columns 3-77, under the escape.
    // room: 74
    con.writeLn("Gratulujem Ti k dohraniu textovej hry od firmy KORVAN!"_t);
    con.writeLn();
    // TRANSLATORS: the author's signature, set to the right by its blanks,
    // and the prompt below it, at the window's left edge.
    // room: 74
    con.writeLn("                                                 Zarlin"_t);
    con.writeLn("Stlač ENTER"_t);
    con.waitForKey(key::Enter);

    con.resetWindow();
    con.textBackground(Black);
    con.textColor(LightGray);
    con.clrScr();
    // TRANSLATORS: the farewell after the game is won, at 1,1 and 1,2 on
    // black.
    // room: 80
    con.writeLnAt(1, 1, "Dovidenia pri ďalších textovkách od firmy KORVAN."_t);
    con.writeLnAt(1, 2, "Na trhu čoskoro: \"Organizácia Korvan 3 - Noc v prístave\""_t);
    con.exitProgram(0);
}

void deathOnTheWayOut(Game& g) {
    // Over the frame of location 68, before its description is written.
    // TRANSLATORS: the death on the way out, from 3,6 inside the place's
    // frame.
    // room: 77
    // lines: 6
    g.con.writeLines(
        3, 6,
        linesOf("Ako si vybiehal von, spomenul si si, že si v šéfovej miestnosti ešte\n"
                "niečo zabudol. Chcel si sa vrátiť, lenže to už sa prihnali šéfove gorily\n"
                "a dávkou zo samopalu ťa skosili. Padol si mŕtvy k zemi. Smolu mal aj\n"
                "tvoj kamarát, ktorý sa ťa snažil zachrániť. Gorila, ktorá stála pri\n"
                "dverách ho chytila a sekla mu po väzoch, že to až zaprašťalo. Pre istotu\n"
                "ho ešte vyhodila z okna dolu hlavou..."_t));
    deathScreen(g);
}

}  // namespace korvan
