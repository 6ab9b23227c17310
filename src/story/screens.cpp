// The status screen and the help.
#include <string>
#include <string_view>
#include <vector>

#include "console/status_layout.h"
#include "game/backgrounds.h"
#include "game/number_text.h"
#include "language/texts.h"
#include "story/story.h"

namespace korvan {

namespace {

namespace ss = statusLayout;

// TRANSLATORS: the day of the week on the status screen, after "Deň: ".
// room: 40
std::string_view dayName(int day) {
    switch (day) {
        case 1: return "Pondelok"_t;
        case 2: return "Utorok"_t;
        case 3: return "Streda"_t;
        case 4: return "Štvrtok"_t;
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
    // TRANSLATORS: the status screen's title at 35,2.
    // room: 46
    con.writeLnAt(ss::kTitleColumn, ss::kTitleRow, "Status quo"_t);
    // TRANSLATORS: the hero's card, line by line from 10,5, above a rule of
    // 30 "-".
    // room: 71
    // lines: 7
    std::vector<std::string_view> card = linesOf(
        "Meno: Zazu Rodad\n"
        "Vek: 26 rokov\n"
        "Výška: 184 centimetrov\n"
        "Váha: 84 kilogramov\n"
        "Stav: slobodný\n"
        "Národnosť: anglická\n"
        "Občianstvo: anglické/slovenské"_t);
    card.resize(ss::kStandingTop - 1 - ss::kProfileTop);
    card.push_back(rule);
    con.writeLines(ss::kColumn, ss::kProfileTop, card);
    // TRANSLATORS: the state of the game, from 10,13: {day} is the day of
    // the week, {clock} up to 5 characters, {score} and {money} up to 6.
    // room: 71
    int row = ss::kStandingTop;
    con.writeLnAt(ss::kColumn, row++, fill("Deň: {day}"_t, {{"day", dayName(s.day)}}));
    con.writeLnAt(ss::kColumn, row++, fill("Čas: {clock}"_t, {{"clock", s.clock}}));
    con.writeLnAt(ss::kColumn, row++,
                  fill("Skóre: {score} bodov z 850 možných"_t, {{"score", number(s.score)}}));
    con.writeLnAt(ss::kColumn, row,
                  fill("Peniaze: {money} Slovenských korún"_t, {{"money", number(s.money)}}));
    // TRANSLATORS: under a rule of 30 "-", from 10,18.
    // room: 71
    // lines: 3
    std::vector<std::string_view> about{rule};
    for (std::string_view line :
         linesOf("Organizácia Korvan 2 - Mestá bez zákonov (v1.1)\n"
                 "Nové spracovanie pripravil tím tohto projektu.\n"
                 "Z DOS-u na dnešné počítače v roku 2026. Hrá sa presne tak ako kedysi."_t))
        about.push_back(line);
    con.writeLines(ss::kColumn, ss::kClosingTop, about);
    con.cue(Cue::Status);
    con.waitForAnyKey();
}

void helpScreen(Game& g) {
    messageBox(g);
    // TRANSLATORS: the help, from 5,19 in the message box.
    // room: 74
    // lines: 5
    g.con.writeLines(
        5, 19,
        linesOf("Ľutujem, ale bol som príliš lenivý, aby som sem ešte dával nejakú pomoc.\n"
                "Nakoniec, je to všetko také ľahké, že nemôže byť problém vyhrať túto hru.\n"
                "Ale ak by ste mali naozaj vážne potiaže, tak si skúste zahrať niekoľko\n"
                "iných textoviek, aby ste zistili, ako sa taká pravá textovka hrá.\n"
                "Ak by ste sa zasekli na dlhší čas a chceli poradiť, tak mi pošlite maila."_t));
    g.con.cue(Cue::Keys);
    g.con.waitForAnyKey();
}

}  // namespace korvan
