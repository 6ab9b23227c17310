// The status screen and the help.
#include <string>
#include <string_view>

#include "game/backgrounds.h"
#include "game/number_text.h"
#include "story/story.h"

namespace korvan {

namespace {

std::string_view dayName(int day) {
    switch (day) {
        case 1: return "Pondelok"_k;
        case 2: return "Utorok"_k;
        case 3: return "Streda"_k;
        case 4: return "Štvrtok"_k;
        default: return {};
    }
}

}  // namespace

void statusScreen(Game& g) {
    Console& con = g.con;
    const GameState& s = g.s;
    const std::string rule(30, '-');
    con.textBackground(LightGray);
    con.textColor(Black);
    con.clrScr();
    con.writeLnAt(35, 2, "Status quo"_k);
    con.writeLines(10, 5,
                   {"Meno: Zazu Rodad"_k, "Vek: 26 rokov"_k, "Výška: 184 centimetrov"_k,
                    "Váha: 84 kilogramov"_k, "Stav: slobodný"_k, "Národnosť: anglická"_k,
                    "Občianstvo: anglické/slovenské"_k, rule});
    con.writeAt(10, 13, "Deň: "_k);
    con.writeLn(dayName(s.day));
    con.writeAt(10, 14, "Čas: "_k);
    con.writeLn(s.clock);
    con.writeAt(10, 15, "Skóre: "_k);
    con.write(number(s.score));
    con.writeLn(" bodov z 850 možných"_k);
    con.writeAt(10, 16, "Peniaze: "_k);
    con.write(number(s.money));
    con.writeLn(" Slovenských korún"_k);
    con.writeLines(10, 17,
                   {rule, "Organizácia Korvan 2 - Mestá bez zákonov (v1.1)"_k,
                    "Nové spracovanie pripravil tím tohto projektu."_k,
                    "Z DOS-u na dnešné počítače v roku 2026. Hrá sa presne tak ako kedysi."_k});
    con.waitForAnyKey();
}

void helpScreen(Game& g) {
    messageBox(g);
    g.con.writeLines(
        5, 19,
        {"Ľutujem, ale bol som príliš lenivý, aby som sem ešte dával nejakú pomoc."_k,
         "Nakoniec, je to všetko také ľahké, že nemôže byť problém vyhrať túto hru."_k,
         "Ale ak by ste mali naozaj vážne potiaže, tak si skúste zahrať niekoľko"_k,
         "iných textoviek, aby ste zistili, ako sa taká pravá textovka hrá."_k,
         "Ak by ste sa zasekli na dlhší čas a chceli poradiť, tak mi pošlite maila."_k});
    g.con.cue(Cue::Keys);
    g.con.waitForAnyKey();
}

}  // namespace korvan
