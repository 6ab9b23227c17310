#include "game/death_screen.h"

#include "console/kamenicky.h"
#include "console/keys.h"
#include "game/number_text.h"
#include "language/texts.h"

namespace korvan {

void deathScreen(Game& g) {
    Console& con = g.con;
    // The game is over: a close of its window ends it at once.
    con.setGameInPlay(false);
    con.waitForAnyKey();
    con.clrScr();
    // TRANSLATORS: the screen of a lost game; the line end after "Stlač
    // ENTER" on the last row lifts it all by one row.
    // room: 40
    con.writeLnAt(38, 2, "KONIEC"_t);
    // room: 64
    con.writeLnAt(15, 7, "Ľutujem, ale si mŕtvy."_t);
    // TRANSLATORS: {score} is the score, up to 4 characters.
    // room: 62
    con.writeLnAt(
        15, 9,
        fill("Záverečné skóre: {score} bodov z 850 možných"_t, {{"score", number(g.s.score)}}));
    // room: 66
    con.writeLnAt(15, 11, "Skús to ešte raz, ale trochu lepšie porozmýšľaj!"_t);
    // TRANSLATORS: the prompt at 35,25.
    // room: 45
    con.writeLnAt(35, 25, "Stlač ENTER"_t);
    con.waitForKey(key::Enter);
    con.textBackground(Black);
    con.textColor(LightGray);
    con.clrScr();
    // TRANSLATORS: the farewell at 1,1, on black, after the game is lost.
    // room: 80
    con.writeLnAt(1, 1, "Lúčim sa s tebou s heslom: Skús to ešte raz!"_t);
    con.exitProgram(0);
}

}  // namespace korvan
