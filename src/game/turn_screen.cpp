#include "game/turn_screen.h"

#include <string>

#include "console/turn_layout.h"
#include "game/backgrounds.h"
#include "game/death_screen.h"
#include "game/number_text.h"
#include "game/places.h"
#include "language/texts.h"

namespace korvan {

namespace ts = turnScreen;

namespace {

std::string repeat(char c, int n) {
    return std::string(static_cast<std::size_t>(n > 0 ? n : 0), c);
}

}  // namespace

void drawTurnBackground(Game& g) {
    g.con.textBackground(LightGray);
    g.con.textColor(Black);
    dottedBackground(g);
    g.con.gotoXY(1, ts::kBarTop);
    // TRANSLATORS: the command bar's rows 1-3, each padded with blanks to
    // the screen's edge. The keys stay: arrows and h p v o c q i d w s l x.
    // room: 80
    for (std::string_view row :
         {" Choď na: ↑ - Sever, ↓ - Juh, ← - Západ, → - Východ"_t,
          " H - Hľadaj, P - Preskúmaj, V - Vezmi, O - Použi, C - Čakaj, Q - Stav"_t,
          " I - Inventár, D - Ďalší deň, W - Pomoc, S - Save, L - Load, X - Koniec"_t}) {
        g.con.write(row);
        g.con.write(repeat(' ', Screen::kCols - static_cast<int>(row.size())));
    }

    g.con.gotoXY(ts::kFrameLeft, ts::kFrameTop);
    const int inside = ts::kFrameRight - ts::kFrameLeft - 1;
    const std::string line = repeat('\xC4', inside);
    const std::string blank = repeat(' ', inside);
    g.con.write("┌"_k);
    g.con.write(line);
    g.con.write("┐"_k);
    for (int row = ts::kFrameTop + 1; row < ts::kFrameBottom; ++row) {
        g.con.write("│"_k);
        g.con.write(blank);
        g.con.write("│"_k);
    }
    g.con.write("└"_k);
    g.con.write(line);
    g.con.write("┘"_k);
}

void writeStatusLine(Game& g) {
    g.con.gotoXY(1, ts::kStatusRow);
    // TRANSLATORS: the status line, at 1,25, without a line end: its last
    // character must not reach column 80, where the screen would scroll.
    // The title and each field stand three blanks or more apart. {day} is
    // 1-4, {clock} up to 5 characters ("13:10"), {score} up to 3 digits.
    // room: 70
    g.con.write(fill(
        "Organizácia Korvan 2 - Mestá bez zákonov       Deň: {day}   Čas: {clock}   Skóre: {score}"_t,
        {{"day", number(g.s.day)}, {"clock", g.s.clock}, {"score", number(g.s.score)}}));
}

void showVisibleThings(Game& g) {
    const GameState& s = g.s;
    Text seen;
    auto row = [&](int location, bool condition, std::string_view text) {
        if (s.location == location && condition) seen = text;
    };
    // TRANSLATORS: the things in view, at 3,14 after "Vidíš: "; a full stop
    // ends each.
    // room: 65
    row(1, true, "telefónny zoznam a telefón."_n);
    row(8, true, "záchod a knihu."_n);
    row(28, true, "telefónnu búdku."_n);
    row(37, true, "bankomat."_n);
    row(41, true, "pašeráka."_n);
    row(50, true, "kroniku."_n);
    row(55, true, "pokladňu."_n);
    row(72, true, "telefón."_n);
    row(8, s.bookPresent == BookGone, "záchod."_n);
    row(35, s.deadCardState == DeadCardAtDump, "ID Karta (mŕtvoly)."_n);
    row(50, s.killerPresent == KillerAway, "kroniku."_n);
    row(50, s.killerPresent == KillerAtChronicle, "kroniku a zabijáka."_n);
    row(51, s.stonesIntact == StonesIntact, "kamene."_n);
    row(51, s.stonesIntact == StonesRakedAway, "odhrabané kamene."_n);
    row(51, s.stonesIntact == StonesRakedAway && s.corpseState == CorpseDugOut,
        "odhrabané kamene a mŕtvolu."_n);
    row(56, s.slovakPolicemanPresent == SlovakPolicemanThere, "slovenského policajta."_n);
    row(57, s.russianPolicemanPresent == RussianPolicemanThere, "ruského policajta."_n);
    row(69, s.bossState == BossAlive, "šéfa mafie a aktovku."_n);
    row(69, s.bossState == BossShot && s.briefcaseState == BriefcaseWithBoss,
        "mŕtveho šéfa mafie a aktovku."_n);
    row(69, s.bossState == BossShot && s.briefcaseState == BriefcaseTaken, "mŕtveho šéfa mafie."_n);

    g.con.gotoXY(ts::kTextColumn, ts::kThingsRow);
    // TRANSLATORS: at 3,14, before the things in view (at most 65
    // characters); the text when there are none is written over it and
    // must cover it.
    // room: 12
    const std::string_view label = "Vidíš: "_t;
    g.con.write(label);
    if (!seen.empty()) {
        g.con.writeLn(gameText(seen));
    } else {
        g.con.gotoXY(ts::kTextColumn, ts::kThingsRow);
        // TRANSLATORS: at 3,14 instead of the things in view.
        // room: 77
        g.con.writeLn("Nevidíš nič zaujímavého."_t);
    }
}

void showExits(Game& g) {
    const LocationRecord& s = g.here;
    if (s.exitNorth == place::Deadly || s.exitSouth == place::Deadly ||
        s.exitEast == place::Deadly || s.exitWest == place::Deadly)
        deathScreen(g);
    g.con.gotoXY(ts::kTextColumn, ts::kExitsRow);
    // TRANSLATORS: at 3,16, before the ways out, without a line end.
    // room: 30
    g.con.write("Môžeš ísť na: "_t);
    // TRANSLATORS: the ways out after "Môžeš ísť na: ", in this order, those
    // of the closed ways left out: the list may end in a comma.
    // room: 11
    if (s.exitNorth != 0) g.con.write("sever, "_t);
    if (s.exitSouth != 0) g.con.write("juh, "_t);
    if (s.exitEast != 0) g.con.write("východ, "_t);
    if (s.exitWest != 0) g.con.write("západ."_t);

    // TRANSLATORS: at 3,15, above "Môžeš ísť na: ", when there is no way out.
    // room: 77
    if (s.exitNorth == 0 && s.exitSouth == 0 && s.exitEast == 0 && s.exitWest == 0)
        g.con.writeLnAt(ts::kTextColumn, ts::kNoExitRow, "Nemôžeš ísť nikam."_t);
}

}  // namespace korvan
