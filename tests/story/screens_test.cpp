// The status screen, the help, and the two endings in the boss's building.
#include <gtest/gtest.h>

#include "console/kamenicky.h"
#include "console/keys.h"
#include "rows.h"
#include "story/story.h"
#include "story_test_support.h"

namespace korvan {
namespace {

using test::boxed;
using test::End;
using test::framed;
using test::Harness;
using test::k;
using test::kShadeRow;
using test::turns;

// Builds a row whose text starts at the given column, counted from 1: column 10 gives 9 blanks,
// column 1 none. The column must be at least 1, because 0 would turn into a huge unsigned length
// and the string could not be made.
std::string at(int column, std::string_view utf8) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(utf8);
}

// Compares the screen row by row with a full picture of it, so a line that moves or an extra one
// is noticed as well as a wrong text.
TEST(Status, ThePlayersCardWithDayTimeScoreAndMoney) {
    Harness h;
    h.s.day = 3;
    h.s.clock = k("16:45");
    h.s.score = 500;
    h.s.money = 8700;
    h.keys.type("x");
    ASSERT_EQ(h.run(statusScreen), End::Returned);
    const std::string rule = at(10, std::string(30, '-'));
    // One entry for each screen row from 1 to 25, hence the index r - 1 below. Rows 19 and 20 are
    // filled from the screen itself, so they cannot fail in the loop and are tested for their
    // shape afterwards.
    const std::string expected[25] = {
        "",
        at(35, "Status quo"),
        "",
        "",
        at(10, "Meno: Zazu Rodad"),
        at(10, "Vek: 26 rokov"),
        at(10, "Výška: 184 centimetrov"),
        at(10, "Váha: 84 kilogramov"),
        at(10, "Stav: slobodný"),
        at(10, "Národnosť: anglická"),
        at(10, "Občianstvo: anglické/slovenské"),
        rule,
        at(10, "Deň: Streda"),
        at(10, "Čas: 16:45"),
        at(10, "Skóre: 500 bodov z 850 možných"),
        at(10, "Peniaze: 8700 Slovenských korún"),
        rule,
        at(10, "Organizácia Korvan 2 - Mestá bez zákonov (v1.1)"),
        h.row(19),  // the two notice lines, checked below
        h.row(20),
        "",
        "",
        "",
        "",
        "",
    };
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(h.row(r), expected[r - 1]) << "row " << r;
    for (int r : {19, 20}) {
        // Converted to one byte per character, so that sizes are columns and accented letters do
        // not count twice. The limits then mean 9 blanks followed by a text of 11 to 69
        // characters.
        const std::string notice = kam::fromUtf8(h.row(r));
        EXPECT_EQ(notice.substr(0, 9), std::string(9, ' ')) << r;
        EXPECT_GT(notice.size(), 9u + 10u) << r;
        EXPECT_LT(notice.size(), 9u + 70u) << r;
    }
    EXPECT_EQ(h.screen().at(1, 1).bg(), LightGray);
    EXPECT_EQ(h.screen().at(1, 1).fg(), Black);
    EXPECT_EQ(h.screen().at(1, 1).ch, ' ');  // no shade
    EXPECT_EQ(h.keys.keysLeft(), 0u);
}

// The table has a name for days 1 to 4, so the loop must not go further without another entry. Day
// 4 also carries a negative amount, which has to appear with its sign and not as 0 or as a large
// unsigned number.
TEST(Status, DayNamesAndMoneyAsItIs) {
    const char* const names[] = {"Pondelok", "Utorok", "Streda", "Štvrtok"};
    for (int day = 1; day <= 4; ++day) {
        Harness h;
        h.s.day = static_cast<std::int16_t>(day);
        h.s.money = static_cast<std::int16_t>(day == 4 ? -15 : 5000);
        h.keys.type("x");
        ASSERT_EQ(h.run(statusScreen), End::Returned);
        EXPECT_EQ(h.row(13), at(10, std::string("Deň: ") + names[day - 1]));
        EXPECT_EQ(h.row(16), at(10, day == 4 ? "Peniaze: -15 Slovenských korún"
                                             : "Peniaze: 5000 Slovenských korún"));
    }
}

// The "q" opens the status; the "w" ends its wait, stays unread and is then taken as the command
// for the help. Had the closing key been swallowed, the third stop would be a turn screen waiting
// for a command.
TEST(Status, TheClosingKeyIsTheNextCommand) {
    Harness h;
    h.keys.type("qw");
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 3u);  // the turn, the status, the help at once
    EXPECT_EQ(stops[1].screen.rowText(2), at(35, "Status quo"));
    EXPECT_EQ(stops[2].screen.rowBytes(19),
              boxed("Ľutujem, ale bol som príliš lenivý, aby som sem ešte dával nejakú pomoc."));
}

// The five lines fill rows 19 to 23, with shade above them. As with the status, the key just ends
// the wait and the function returns.
TEST(Help, FiveLinesInTheMessageBox) {
    Harness h;
    h.keys.type("x");
    ASSERT_EQ(h.run(helpScreen), End::Returned);
    const char* const lines[] = {
        "Ľutujem, ale bol som príliš lenivý, aby som sem ešte dával nejakú pomoc.",
        "Nakoniec, je to všetko také ľahké, že nemôže byť problém vyhrať túto hru.",
        "Ale ak by ste mali naozaj vážne potiaže, tak si skúste zahrať niekoľko",
        "iných textoviek, aby ste zistili, ako sa taká pravá textovka hrá.",
        "Ak by ste sa zasekli na dlhší čas a chceli poradiť, tak mi pošlite maila.",
    };
    for (int r = 1; r <= 18; ++r) EXPECT_EQ(h.screen().rowBytes(r), kShadeRow) << r;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(h.screen().rowBytes(19 + i), boxed(lines[i])) << i;
    EXPECT_EQ(h.keys.keysLeft(), 0u);
}

// Runs through the turn loop, so the ending has to be reached from the events at the start of the
// turn. It does not return to the loop but leaves the program with exit code 0.
TEST(Victory, TheStoryInItsWindowThenTheTwoClosingLines) {
    Harness h;
    storytest::onTheWayOut(h);
    h.keys.type("x1");
    h.keys.pressEnter();
    ASSERT_EQ(h.run(turns), End::Exited);
    EXPECT_EQ(h.keys.exitCode(), 0);
    const auto& stops = h.keys.stops();
    // One stop for each of "x", "1" and Enter: the first two are refused and the story keeps
    // waiting.
    ASSERT_EQ(stops.size(), 3u);  // only Enter closes it
    const Screen& story = stops[0].screen;
    const char* const lines[16] = {
        "Vybehol si pred budovu a naskočil do auta, s ktorým tam na teba čakal",
        "tvoj kamarát. Motor už, samozrejme, bežal a tak kamarát hodil taký",
        "odpich, že sa za vami len tak zaprášilo. Rýchlosťou 180 kilometrov za",
        "hodinu ste sa prehnali mestom až na letisko. Tu ste už nasadli do",
        "lietadla smerujúceho na Seychelly, ktoré ste stihli len tak - tak.",
        "V lietadle si otvoril aktovku a vytiahol z nej 10 miliónov dolárov,",
        "ktoré mal dostať pravdepodobne vrah Zavu Zudarevori. Po pristátí ste",
        "odišli do najbližšieho obchodu s autami, kde ste si kúpili džíp Grand",
        "Cherokee. S ním ste odišli do realitnej kancelárie, aby ste si kúpili",
        "nejaký malý ostrov. Nakoniec ste si vybrali ostrov s rozlohou 10 km",
        "štvorcových. Na aute ste došli až do prístavu, kde vaše nákupy",
        "pokračovali ďalej - kúpili ste si krásne jachtu a jeden rýchly motorový",
        "čln. Potom ste došli na ostrov, kde už je vybudovaná krásna vila s",
        "bazénom. Ostrov obklopuje krásna modrá lagúna s neuveriteľne čistou",
        "vodou. No a aby nechýbala sranda, tak ste si tam zavolali aj krásne",
        "domorodé baby, s ktorými si teraz užívate...",
    };
    EXPECT_EQ(story.rowText(1), "");
    // The 16 lines take rows 2 to 17 and start in column 3, with row 1 left empty above them.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(story.rowText(2 + i), at(3, lines[i])) << i;
    EXPECT_EQ(story.rowText(18), "");
    EXPECT_EQ(story.rowText(19), at(3, "Gratulujem Ti k dohraniu textovej hry od firmy KORVAN!"));
    EXPECT_EQ(story.rowText(20), "");
    // Compared with its blanks, not trimmed: 51 + 6 + 23 make the full 80 columns, so the word has
    // to start in column 52.
    EXPECT_EQ(story.rowBytes(21), std::string(51, ' ') + "Zarlin" + std::string(23, ' '));
    EXPECT_EQ(story.rowText(22), at(3, "Stlač ENTER"));
    for (int r = 23; r <= 25; ++r) EXPECT_EQ(story.rowText(r), "") << r;
    EXPECT_EQ(story.at(40, 10).bg(), LightGray);
    EXPECT_EQ(story.at(40, 10).fg(), Black);
    // The last corner lies far from any text, so it shows that the background fills the screen and
    // not just the lines written.
    EXPECT_EQ(story.at(80, 25).bg(), LightGray);

    // The picture at the moment of leaving. The story has to be cleared away, and the light gray
    // background with it, so that the two lines stand on black with nothing below them.
    const Screen& last = h.keys.finalScreen();
    EXPECT_EQ(last.rowText(1), "Dovidenia pri ďalších textovkách od firmy KORVAN.");
    EXPECT_EQ(last.rowText(2), "Na trhu čoskoro: \"Organizácia Korvan 3 - Noc v prístave\"");
    for (int r = 3; r <= 25; ++r) EXPECT_EQ(last.rowText(r), "") << r;
    for (int c : {1, 80}) {
        // Both ends of the row are checked, because colours left over from the story could
        // otherwise remain beyond the end of the text.
        EXPECT_EQ(last.at(c, 1).fg(), LightGray);
        EXPECT_EQ(last.at(c, 1).bg(), Black);
        EXPECT_EQ(last.at(c, 25).bg(), Black);
    }
}

// The scene is drawn on the turn's empty frame and is followed by the death screen, which then
// ends the program.
TEST(DeathOnTheWayOut, SixLinesOnTheFrameThenTheDeathScreen) {
    Harness h;
    storytest::onTheWayOut(h);
    h.s.score = 750;
    // The death needs just this value. Emptying slot 9 and lowering the count make the inventory
    // agree with it and also rule out the escape, which is tested first and would win with the
    // briefcase still in that slot.
    h.s.briefcaseState = 1;
    h.s.slot(9).clear();
    h.s.itemCount = 8;
    // The "x" ends the wait of the scene but does not close the death screen, which goes on
    // waiting until Enter. That gives two stops, one for each screen.
    h.keys.type("x");
    h.keys.pressEnter();
    ASSERT_EQ(h.run(turns), End::Exited);
    EXPECT_EQ(h.keys.exitCode(), 0);
    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 2u);
    const Screen& scene = stops[0].screen;
    EXPECT_EQ(scene.rowText(5), framed(""));
    EXPECT_EQ(scene.rowText(6),
              framed("Ako si vybiehal von, spomenul si si, že si v šéfovej miestnosti ešte"));
    EXPECT_EQ(scene.rowText(7),
              framed("niečo zabudol. Chcel si sa vrátiť, lenže to už sa prihnali šéfove gorily"));
    EXPECT_EQ(scene.rowText(8),
              framed("a dávkou zo samopalu ťa skosili. Padol si mŕtvy k zemi. Smolu mal aj"));
    EXPECT_EQ(scene.rowText(9),
              framed("tvoj kamarát, ktorý sa ťa snažil zachrániť. Gorila, ktorá stála pri"));
    EXPECT_EQ(scene.rowText(10),
              framed("dverách ho chytila a sekla mu po väzoch, že to až zaprašťalo. Pre istotu"));
    EXPECT_EQ(scene.rowText(11), framed("ho ešte vyhodila z okna dolu hlavou..."));
    EXPECT_EQ(scene.rowText(12), framed(""));
    // The scene comes before the description and the status line of its turn, and since the
    // program ends here they are not drawn at all. The command bar in row 1 is already there as
    // part of the background.
    EXPECT_EQ(scene.rowText(25), "");  // no status line, no description
    EXPECT_TRUE(scene.rowText(1).starts_with(" Choď na:"));

    // The same 750 that was set above: dying neither adds points nor takes any away.
    EXPECT_EQ(stops[1].screen.rowText(8),
              std::string(14, ' ') + "Záverečné skóre: 750 bodov z 850 možných");
    EXPECT_EQ(h.keys.finalScreen().rowText(1), "Lúčim sa s tebou s heslom: Skús to ešte raz!");
}

}  // namespace
}  // namespace korvan
