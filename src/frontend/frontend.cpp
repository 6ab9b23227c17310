// The title menu, the introduction, the system information screen and the
// quit question with its farewell lines.
#include "frontend/frontend.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/kamenicky.h"
#include "console/keys.h"
#include "game/number_text.h"
#include "language/language.h"
#include "language/texts.h"
#include "save/save.h"

namespace korvan {

namespace {

void drawTitleMenu(Game& g) {
    Console& c = g.con;
    c.clrScr();
    c.writeLnAt(22, 3, "┌──────────────────────────────┐"_k);
    // TRANSLATORS: the title's box at 22,4, between its frame's sides.
    // width: 32
    c.writeLnAt(22, 4, "│     Organizácia Korvan 2     │"_t);
    c.writeLnAt(22, 5, "└──────────────────────────────┘"_k);

    // Only the top two rows of the menu box end their lines.
    constexpr std::string_view blank = "│                     │"_k;
    c.writeLnAt(26, 9, "┌─────────────────────┐"_k);
    c.writeLnAt(26, 10, blank);
    // TRANSLATORS: a row of the menu's box at 26,11-19, between its
    // frame's sides; the keys 1 to 5 stay.
    // width: 23
    c.writeAt(26, 11, "│    1 - Nová hra     │"_t);
    c.writeAt(26, 12, blank);
    c.writeAt(26, 13, "│    2 - Load hry     │"_t);
    c.writeAt(26, 14, blank);
    c.writeAt(26, 15, "│    3 - Credits      │"_t);
    c.writeAt(26, 16, blank);
    c.writeAt(26, 17, "│    4 - Informácie   │"_t);
    c.writeAt(26, 18, blank);
    c.writeAt(26, 19, "│    5 - Exit         │"_t);
    c.writeAt(26, 20, blank);
    c.writeAt(26, 21, "└─────────────────────┘"_k);
}

// TRANSLATORS: the farewell at 1,1 on black after the quit question, one
// of these by chance.
// room: 80
constexpr std::array<std::string_view, 10> kFarewells = {
    "Tak sa maj. A vráť sa!"_n,
    "Padáááááááám!!!"_n,
    "Ahoj a dík za spoluprácu."_n,
    "Príď aj nabudúce."_n,
    "Dovidenia pri ďalšej hre od firmy KORVAN."_n,
    "Maj sa! Šťastný DOS a nepadavý Windows!"_n,
    "Veľa šťastia v reálnom živote!"_n,
    "Koniec virtuálky, začína sa krutá realita..."_n,
    "Hehehe... Čo už s tebou má člov... teda počítač robiť."_n,
    "Páni! Záverečná!"_n,
};

// TRANSLATORS: an amount of memory or disk, after its number. {n} is the
// number, up to 20 digits.
// room: 20
Text bytes(std::uint64_t n) { return fill("{n} bytov"_t, {{"n", std::to_string(n)}}); }

// TRANSLATORS: the processor and the maths coprocessor on the system
// screen, after their labels.
// room: 30
std::string_view cpuName(SystemFacts::Cpu cpu) {
    switch (cpu) {
        case SystemFacts::Cpu::I8086: return "XT 8086"_t;
        case SystemFacts::Cpu::I80286: return "AT 80286"_t;
        case SystemFacts::Cpu::I80386OrLater: break;
    }
    return "AT 80386 alebo lepší"_t;
}

// room: 30
std::string_view fpuName(SystemFacts::Fpu fpu) {
    switch (fpu) {
        case SystemFacts::Fpu::None: return "nie je inštalovaný"_t;
        case SystemFacts::Fpu::I8087: return "XT 8087"_t;
        case SystemFacts::Fpu::I80287: return "AT 80287"_t;
        case SystemFacts::Fpu::I80387OrLater: break;
    }
    return "AT 80387"_t;
}

}  // namespace

void titleMenu(Game& g) {
    g.con.textBackground(LightGray);
    g.con.textColor(Black);
    g.con.resetWindow();
    g.con.hideCursor();
    for (;;) {
        drawTitleMenu(g);
        // The key may be the one that an information screen left waiting;
        // each byte of an extended key is a choice of its own. No game is in
        // play here, so the front ends the program at once on a close of
        // its window; were a close waiting, it would be "5" (Exit).
        switch (g.con.readKey().value_or('5')) {
            case '1': showIntroduction(g); return;
            case '2': loadGame(g, FailedLoad::NewGame); return;
            case '3': showCredits(g); break;
            case '4': showSystemInfo(g); break;
            case '5': confirmQuit(g); break;
            default: g.con.keyIgnored(); break;
        }
    }
}

void showIntroduction(Game& g) {
    Console& c = g.con;
    c.clrScr();
    // Window column c is screen column c + 4.
    c.setWindow(5, 1, 77, 25);
    // TRANSLATORS: the game's title at 21,2, above the introduction.
    // room: 57
    c.writeLnAt(17, 2, "Organizácia Korvan 2 - Mestá bez zákonov"_t);
    c.writeLn();
    // TRANSLATORS: the introduction, line by line from 5,4 in a window of
    // columns 5-77 (a line as wide as the window would take two rows), under
    // the title and above "Stlač ENTER".
    // room: 72
    // lines: 20
    for (std::string_view line :
         linesOf("Potom, čo Zazu Rodad vystúpil zo služieb štátnej polície a stal sa\n"
                 "súkromným detektívom, začali sa diať okolo jeho osoby čudné veci...\n"
                 "Najprv to bolo len telefonické a listové vyhrážanie sa, neskôr začali\n"
                 "veci naberať rýchly spád - dvakrát sa ho niekto pokúsil zabiť, a tak\n"
                 "si Vizo povedal, že čo je dosť, to je dosť. Takto to ďalej nemôže\n"
                 "pokračovať! Niektoré spojky a informátori tvrdia, že za všetko, čo sa\n"
                 "stalo, je zodpovedná ruská mafia a hlavne jej šéf, ktorému sa nepáčilo\n"
                 "zasahovanie do jeho teritória (Vizo totiž riešil prípad, ktorý súvisel\n"
                 "s ruskou narkomafiou). Tento narkoprípad sa skončil zatknutím väčšiny\n"
                 "podozrivých narkomafiánov a dealerov drog v Rusku. Samozrejme, že aj\n"
                 "tento prípad sa dostal na svetlo sveta kvôli Zurivav, a tak sa nie je\n"
                 "čo čudovať, že sa teraz niekto z ruskej mafie snaží o odstránenie\n"
                 "Zuro...\n"
                 "Po mesačnom intenzívnom rýchlokurze slovenčiny a ruštiny sa Vizo\n"
                 "dostáva na Slovensko a to rovno do Bratislavy. Tu sa totižto objavili\n"
                 "prvé stopy, ktoré vedú k odhaleniu celého pozadia prípadu.\n"
                 "No a tu už nastupuješ ty... Vži sa do úlohy Zuro Rurode a pokús sa\n"
                 "odhaliť hlavné dôkazy, ktoré ťa môžu zaviesť až do Ruska. Ale pozor!\n"
                 "Možno ani tu - na Slovensku nie si v bezpečí!\n"
                 "Veľa šťastia ti praje autor hry - Zarlin (KORVAN)!"_t))
        c.writeLn(line);
    // The line end on the window's last row scrolls everything up one row.
    // TRANSLATORS: the prompt at 37,25, under the introduction.
    // room: 41
    c.writeLnAt(33, 25, "Stlač ENTER"_t);
    c.waitForKey(key::Enter);
    c.resetWindow();
}

void showSystemInfo(Game& g) {
    const SystemFacts f = g.system.read();
    Console& c = g.con;
    c.clrScr();
    // TRANSLATORS: the system screen's title at 30,2 (the original's typo
    // "sytéme" is its own).
    // room: 51
    c.writeLnAt(30, 2, "Informácie o sytéme"_t);
    // TRANSLATORS: a line of the system screen from 15,5: {version} is like
    // "6.22", {memory}, {block}, {total} and {free} an amount of bytes (up to
    // 27 characters), {cpu} and {fpu} what the processor and the
    // coprocessor are (up to 30).
    // room: 39
    c.writeLnAt(15, 5,
                fill("Verzia DOSu: {version}"_t,
                     {{"version", number(f.osMajor) + "." + number(f.osMinor)}}));
    c.writeLnAt(15, 7, fill("Voľná pamäť: {memory}"_t, {{"memory", bytes(f.freeMemory)}}));
    c.writeLnAt(
        15, 9,
        fill("Najväčší blok voľnej pamäte {block}"_t, {{"block", bytes(f.largestFreeBlock)}}));
    c.writeLnAt(15, 11, fill("Celková kapacita disku: {total}"_t, {{"total", bytes(f.diskTotal)}}));
    c.writeLnAt(15, 13, fill("Volné miesto na disku: {free}"_t, {{"free", bytes(f.diskFree)}}));
    c.writeLnAt(15, 15, fill("Procesora: {cpu}"_t, {{"cpu", cpuName(f.cpu)}}));
    c.writeLnAt(15, 17, fill("Matematický koprocesor: {fpu}"_t, {{"fpu", fpuName(f.fpu)}}));
    // TRANSLATORS: the last lines of the system screen, from 15,21.
    // room: 66
    c.writeLnAt(15, 21, "Organizácia Korvan 2 - Mestá bez zákonov (v1.1)"_t);
    c.writeLnAt(15, 22, "Úprava pre dnešné počítače: Strážca jadra, Kulisár, Archivár a i."_t);
    c.writeLnAt(15, 23, "Všetky čísla sú z tohto počítača, nie z roku 1998."_t);
    // The key stays waiting: the menu takes it as its next choice.
    c.waitForAnyKey();
}

void confirmQuit(Game& g) {
    Console& c = g.con;
    // The question is also the answer to a close of the game's window.
    c.takeClose();
    c.clrScr();
    // TRANSLATORS: the quit question at 13,13. The keys a and n answer it in
    // every language, and y in English too.
    // room: 68
    c.writeLnAt(13, 13, "POSLEDNÉ VAROVANIE: Naozaj chceš odtiaľto vypadnúť? A/N"_t);
    for (;;) {
        const std::optional<std::uint8_t> k = c.readKey();
        if (!k) {
            // Closed while the question is asked: it stands.
            c.takeClose();
            continue;
        }
        if (*k == 'n' || *k == 'N') {
            c.closeDeclined();
            return;
        }
        if (*k == 'a' || *k == 'A') break;
        if (edition() == Language::English && (*k == 'y' || *k == 'Y')) break;
        c.keyIgnored();
    }
    c.textBackground(Black);
    c.textColor(LightGray);
    c.clrScr();
    g.rng.seedFromClock();
    const auto pick = static_cast<std::size_t>(g.rng.below(static_cast<int>(kFarewells.size())));
    c.writeLnAt(1, 1, gameText(kFarewells[pick < kFarewells.size() ? pick : 0]));
    c.exitProgram(0);
}

}  // namespace korvan
