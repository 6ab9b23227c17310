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
#include "save/save.h"

namespace korvan {

namespace {

void drawTitleMenu(Game& g) {
    Console& c = g.con;
    c.clrScr();
    c.writeLnAt(22, 3, "┌──────────────────────────────┐"_k);
    c.writeLnAt(22, 4, "│     Organizácia Korvan 2     │"_k);
    c.writeLnAt(22, 5, "└──────────────────────────────┘"_k);

    // Only the top two rows of the menu box end their lines.
    constexpr std::string_view blank = "│                     │"_k;
    c.writeLnAt(26, 9, "┌─────────────────────┐"_k);
    c.writeLnAt(26, 10, blank);
    c.writeAt(26, 11, "│    1 - Nová hra     │"_k);
    c.writeAt(26, 12, blank);
    c.writeAt(26, 13, "│    2 - Load hry     │"_k);
    c.writeAt(26, 14, blank);
    c.writeAt(26, 15, "│    3 - Credits      │"_k);
    c.writeAt(26, 16, blank);
    c.writeAt(26, 17, "│    4 - Informácie   │"_k);
    c.writeAt(26, 18, blank);
    c.writeAt(26, 19, "│    5 - Exit         │"_k);
    c.writeAt(26, 20, blank);
    c.writeAt(26, 21, "└─────────────────────┘"_k);
}

constexpr std::array<std::string_view, 20> kIntroduction = {
    "Potom, čo Zazu Rodad vystúpil zo služieb štátnej polície a stal sa"_k,
    "súkromným detektívom, začali sa diať okolo jeho osoby čudné veci..."_k,
    "Najprv to bolo len telefonické a listové vyhrážanie sa, neskôr začali"_k,
    "veci naberať rýchly spád - dvakrát sa ho niekto pokúsil zabiť, a tak"_k,
    "si Vizo povedal, že čo je dosť, to je dosť. Takto to ďalej nemôže"_k,
    "pokračovať! Niektoré spojky a informátori tvrdia, že za všetko, čo sa"_k,
    "stalo, je zodpovedná ruská mafia a hlavne jej šéf, ktorému sa nepáčilo"_k,
    "zasahovanie do jeho teritória (Vizo totiž riešil prípad, ktorý súvisel"_k,
    "s ruskou narkomafiou). Tento narkoprípad sa skončil zatknutím väčšiny"_k,
    "podozrivých narkomafiánov a dealerov drog v Rusku. Samozrejme, že aj"_k,
    "tento prípad sa dostal na svetlo sveta kvôli Zurivav, a tak sa nie je"_k,
    "čo čudovať, že sa teraz niekto z ruskej mafie snaží o odstránenie"_k,
    "Zuro..."_k,
    "Po mesačnom intenzívnom rýchlokurze slovenčiny a ruštiny sa Vizo"_k,
    "dostáva na Slovensko a to rovno do Bratislavy. Tu sa totižto objavili"_k,
    "prvé stopy, ktoré vedú k odhaleniu celého pozadia prípadu."_k,
    "No a tu už nastupuješ ty... Vži sa do úlohy Zuro Rurode a pokús sa"_k,
    "odhaliť hlavné dôkazy, ktoré ťa môžu zaviesť až do Ruska. Ale pozor!"_k,
    "Možno ani tu - na Slovensku nie si v bezpečí!"_k,
    "Veľa šťastia ti praje autor hry - Zarlin (KORVAN)!"_k,
};

constexpr std::array<std::string_view, 10> kFarewells = {
    "Tak sa maj. A vráť sa!"_k,
    "Padáááááááám!!!"_k,
    "Ahoj a dík za spoluprácu."_k,
    "Príď aj nabudúce."_k,
    "Dovidenia pri ďalšej hre od firmy KORVAN."_k,
    "Maj sa! Šťastný DOS a nepadavý Windows!"_k,
    "Veľa šťastia v reálnom živote!"_k,
    "Koniec virtuálky, začína sa krutá realita..."_k,
    "Hehehe... Čo už s tebou má člov... teda počítač robiť."_k,
    "Páni! Záverečná!"_k,
};

Text join(std::string_view label, std::string_view value) {
    Text t{label};
    t += value;
    return t;
}

Text bytes(std::uint64_t n) { return join(std::to_string(n), " bytov"_k); }

std::string_view cpuName(SystemFacts::Cpu cpu) {
    switch (cpu) {
        case SystemFacts::Cpu::I8086: return "XT 8086"_k;
        case SystemFacts::Cpu::I80286: return "AT 80286"_k;
        case SystemFacts::Cpu::I80386OrLater: break;
    }
    return "AT 80386 alebo lepší"_k;
}

std::string_view fpuName(SystemFacts::Fpu fpu) {
    switch (fpu) {
        case SystemFacts::Fpu::None: return "nie je inštalovaný"_k;
        case SystemFacts::Fpu::I8087: return "XT 8087"_k;
        case SystemFacts::Fpu::I80287: return "AT 80287"_k;
        case SystemFacts::Fpu::I80387OrLater: break;
    }
    return "AT 80387"_k;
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
            case '2': loadGame(g); return;
            case '3': showCredits(g); break;
            case '4': showSystemInfo(g); break;
            case '5': confirmQuit(g); break;
            default: break;
        }
    }
}

void showIntroduction(Game& g) {
    Console& c = g.con;
    c.clrScr();
    // Window column c is screen column c + 4.
    c.setWindow(5, 1, 77, 25);
    c.writeLnAt(17, 2, "Organizácia Korvan 2 - Mestá bez zákonov"_k);
    c.writeLn();
    for (std::string_view line : kIntroduction) c.writeLn(line);
    // The line end on the window's last row scrolls everything up one row.
    c.writeLnAt(33, 25, "Stlač ENTER"_k);
    c.waitForKey(key::Enter);
    c.resetWindow();
}

void showSystemInfo(Game& g) {
    const SystemFacts f = g.system.read();
    Console& c = g.con;
    c.clrScr();
    c.writeLnAt(30, 2, "Informácie o sytéme"_k);
    c.writeLnAt(15, 5, join("Verzia DOSu: "_k, number(f.osMajor) + "." + number(f.osMinor)));
    c.writeLnAt(15, 7, join("Voľná pamäť: "_k, bytes(f.freeMemory)));
    c.writeLnAt(15, 9, join("Najväčší blok voľnej pamäte "_k, bytes(f.largestFreeBlock)));
    c.writeLnAt(15, 11, join("Celková kapacita disku: "_k, bytes(f.diskTotal)));
    c.writeLnAt(15, 13, join("Volné miesto na disku: "_k, bytes(f.diskFree)));
    c.writeLnAt(15, 15, join("Procesora: "_k, cpuName(f.cpu)));
    c.writeLnAt(15, 17, join("Matematický koprocesor: "_k, fpuName(f.fpu)));
    c.writeLnAt(15, 21, "Organizácia Korvan 2 - Mestá bez zákonov (v1.1)"_k);
    c.writeLnAt(15, 22, "Úprava pre dnešné počítače: Strážca jadra, Kulisár, Archivár a i."_k);
    c.writeLnAt(15, 23, "Všetky čísla sú z tohto počítača, nie z roku 1998."_k);
    // The key stays waiting: the menu takes it as its next choice.
    c.waitForAnyKey();
}

void confirmQuit(Game& g) {
    Console& c = g.con;
    // The question is also the answer to a close of the game's window.
    c.takeClose();
    c.clrScr();
    c.writeLnAt(13, 13, "POSLEDNÉ VAROVANIE: Naozaj chceš odtiaľto vypadnúť? A/N"_k);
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
    }
    c.textBackground(Black);
    c.textColor(LightGray);
    c.clrScr();
    g.rng.seedFromClock();
    const auto pick = static_cast<std::size_t>(g.rng.below(static_cast<int>(kFarewells.size())));
    c.writeLnAt(1, 1, kFarewells[pick < kFarewells.size() ? pick : 0]);
    c.exitProgram(0);
}

}  // namespace korvan
