#include "game/death_screen.h"

#include "console/kamenicky.h"
#include "console/keys.h"
#include "game/number_text.h"

namespace korvan {

void deathScreen(Game& g) {
    Console& con = g.con;
    // The game is over: a close of its window ends it at once.
    con.setGameInPlay(false);
    con.waitForAnyKey();
    con.clrScr();
    con.writeLnAt(38, 2, "KONIEC"_k);
    con.writeLnAt(15, 7, "Ľutujem, ale si mŕtvy."_k);
    con.writeAt(15, 9, "Záverečné skóre: "_k);
    con.write(number(g.s.score));
    con.writeLn(" bodov z 850 možných"_k);
    con.writeLnAt(15, 11, "Skús to ešte raz, ale trochu lepšie porozmýšľaj!"_k);
    con.writeLnAt(35, 25, "Stlač ENTER"_k);
    con.waitForKey(key::Enter);
    con.textBackground(Black);
    con.textColor(LightGray);
    con.clrScr();
    con.writeLnAt(1, 1, "Lúčim sa s tebou s heslom: Skús to ešte raz!"_k);
    con.exitProgram(0);
}

}  // namespace korvan
