#include "game/turn_screen.h"

#include <string>

#include "console/turn_layout.h"
#include "game/backgrounds.h"
#include "game/death_screen.h"
#include "game/number_text.h"
#include "game/places.h"

namespace korvan {

namespace ts = turnScreen;

namespace {

std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

}  // namespace

void drawTurnBackground(Game& g) {
    g.con.textBackground(LightGray);
    g.con.textColor(Black);
    dottedBackground(g);
    g.con.gotoXY(1, ts::kBarTop);
    g.con.write(" Choď na: ↑ - Sever, ↓ - Juh, ← - Západ, → - Východ"_k);
    g.con.write(repeat(' ', 29));
    const std::string_view row2 =
        " H - Hľadaj, P - Preskúmaj, V - Vezmi, O - Použi, C - Čakaj, Q - Stav"_k;
    g.con.write(row2);
    g.con.write(repeat(' ', Screen::kCols - static_cast<int>(row2.size())));
    const std::string_view row3 =
        " I - Inventár, D - Ďalší deň, W - Pomoc, S - Save, L - Load, X - Koniec"_k;
    g.con.write(row3);
    g.con.write(repeat(' ', Screen::kCols - static_cast<int>(row3.size())));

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
    g.con.write("Organizácia Korvan 2 - Mestá bez zákonov       Deň: "_k);
    g.con.write(number(g.s.day));
    g.con.write("   Čas: "_k);
    g.con.write(g.s.clock);
    g.con.write("   Skóre: "_k);
    g.con.write(number(g.s.score));
}

void showVisibleThings(Game& g) {
    const GameState& s = g.s;
    Text seen;
    auto row = [&](int location, bool condition, std::string_view text) {
        if (s.location == location && condition) seen = text;
    };
    row(1, true, "telefónny zoznam a telefón."_k);
    row(8, true, "záchod a knihu."_k);
    row(28, true, "telefónnu búdku."_k);
    row(37, true, "bankomat."_k);
    row(41, true, "pašeráka."_k);
    row(50, true, "kroniku."_k);
    row(55, true, "pokladňu."_k);
    row(72, true, "telefón."_k);
    row(8, s.bookPresent == BookGone, "záchod."_k);
    row(35, s.deadCardState == DeadCardAtDump, "ID Karta (mŕtvoly)."_k);
    row(50, s.killerPresent == KillerAway, "kroniku."_k);
    row(50, s.killerPresent == KillerAtChronicle, "kroniku a zabijáka."_k);
    row(51, s.stonesIntact == StonesIntact, "kamene."_k);
    row(51, s.stonesIntact == StonesRakedAway, "odhrabané kamene."_k);
    row(51, s.stonesIntact == StonesRakedAway && s.corpseState == CorpseDugOut,
        "odhrabané kamene a mŕtvolu."_k);
    row(56, s.slovakPolicemanPresent == SlovakPolicemanThere, "slovenského policajta."_k);
    row(57, s.russianPolicemanPresent == RussianPolicemanThere, "ruského policajta."_k);
    row(69, s.bossState == BossAlive, "šéfa mafie a aktovku."_k);
    row(69, s.bossState == BossShot && s.briefcaseState == BriefcaseWithBoss,
        "mŕtveho šéfa mafie a aktovku."_k);
    row(69, s.bossState == BossShot && s.briefcaseState == BriefcaseTaken, "mŕtveho šéfa mafie."_k);

    g.con.gotoXY(ts::kTextColumn, ts::kThingsRow);
    g.con.write("Vidíš: "_k);
    if (!seen.empty()) {
        g.con.writeLn(seen);
    } else {
        g.con.gotoXY(ts::kTextColumn, ts::kThingsRow);
        g.con.writeLn("Nevidíš nič zaujímavého."_k);
    }
}

void showExits(Game& g) {
    const LocationRecord& s = g.here;
    if (s.exitNorth == place::Deadly || s.exitSouth == place::Deadly ||
        s.exitEast == place::Deadly || s.exitWest == place::Deadly)
        deathScreen(g);
    g.con.gotoXY(ts::kTextColumn, ts::kExitsRow);
    g.con.write("Môžeš ísť na: "_k);
    if (s.exitNorth != 0) g.con.write("sever, "_k);
    if (s.exitSouth != 0) g.con.write("juh, "_k);
    if (s.exitEast != 0) g.con.write("východ, "_k);
    if (s.exitWest != 0) g.con.write("západ."_k);
    if (s.exitNorth == 0 && s.exitSouth == 0 && s.exitEast == 0 && s.exitWest == 0)
        g.con.writeLnAt(ts::kTextColumn, ts::kNoExitRow, "Nemôžeš ísť nikam."_k);
}

}  // namespace korvan
