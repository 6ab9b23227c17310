// The plain front with the game's real start-up, turn loop and world: a
// script in through a pipe, the lines out, one batch of lines per wait.
#include "plain/plain.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/game.h"
#include "harness.h"
#include "narrator/narrator.h"
#include "platform/platform.h"
#include "play/turn_loop.h"
#include "world/world.h"

namespace korvan {
namespace {

struct Played {
    std::optional<int> code;
    std::string out;
    std::string err;
    // The output as the batches of its waits (split at the blank lines).
    std::vector<std::string> batches() const {
        std::vector<std::string> b;
        std::size_t pos = 0;
        while (pos < out.size()) {
            std::size_t end = out.find("\n\n", pos);
            if (end == std::string::npos) end = out.size();
            b.push_back(out.substr(pos, end - pos + (end < out.size() ? 1 : 0)));
            pos = end + 2;
        }
        return b;
    }
    // The index of the first batch holding `text` (-1: none).
    int batchWith(const std::string& text, int from = 0) const {
        const auto b = batches();
        for (int i = from; i < static_cast<int>(b.size()); ++i)
            if (b[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
        return -1;
    }
};

std::string readBack(std::FILE* f) {
    std::fflush(f);
    std::string s;
    ::lseek(fileno(f), 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fileno(f), buf, sizeof buf)) > 0) s.append(buf, static_cast<std::size_t>(n));
    return s;
}

// The locale of the program for one test.
class Locale {
public:
    explicit Locale(const char* name) : old_(std::setlocale(LC_ALL, nullptr)) {
        std::setlocale(LC_ALL, name);
    }
    ~Locale() { std::setlocale(LC_ALL, old_.c_str()); }

private:
    std::string old_;
};

// Plays `script` from a pipe through the plain front in the game's own
// world, with no delays, in a UTF-8 locale unless another is given; a key
// that does nothing is answered only when asked, as for a player at a
// terminal.
Played play(const std::string& script, const char* locale = "C.UTF-8", bool answerIgnored = false) {
    Locale inLocale(locale);
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    EXPECT_EQ(::write(fds[1], script.data(), script.size()), ssize_t(script.size()));
    ::close(fds[1]);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Played p;
    {
        PlainSetup setup;
        setup.in = fds[0];
        setup.out = fileno(out);
        setup.err = fileno(err);
        setup.noDelay = true;
        setup.answerIgnored = answerIgnored;
        auto backend = openPlain(setup);
        Console con(*backend);
        SeededRandom random(1);
        test::FixedSystemProbe probe;
        probe.facts.freeMemory = 24187465728;
        probe.facts.diskTotal = 270553174016;
        Game g(con, World::inDirectory(KORVAN2_BINARY_DIR), random, probe);
        try {
            runGame(g);
        } catch (const ProgramExit& e) {
            p.code = e.code;
        }
    }
    ::close(fds[0]);
    p.out = readBack(out);
    p.err = readBack(err);
    std::fclose(out);
    std::fclose(err);
    return p;
}

// From the title menu into the first turn, at home.
const std::string kStart = "1<Enter>";
const std::string kEnd = "Koniec vstupu: hra sa skončila.\n";

TEST(PlainFront, TheEndOfTheInputEndsTheGameWithALastLine) {
    for (const std::string script : {"", "1", "1<Enter>", "1<Enter>s ab"}) {
        const Played p = play(script);
        EXPECT_EQ(p.code, 0) << script;
        ASSERT_GE(p.out.size(), kEnd.size()) << script;
        EXPECT_EQ(p.out.substr(p.out.size() - kEnd.size()), kEnd) << script;
        // The last line is a batch of its own.
        EXPECT_EQ(p.batches().back(), kEnd) << script;
        EXPECT_EQ(p.err, "") << script;
    }
    // Before it, the title menu stands there.
    EXPECT_EQ(play("").out.find("1 - Nová hra\n"), play("").out.find("1 - Nová hra"));
    EXPECT_NE(play("").out.find("1 - Nová hra\n"), std::string::npos);
}

TEST(PlainFront, TheCannotGoMessageAppearsAndIsGoneAtTheNextScreen) {
    // Home has no way south; the toilet lies east and has its own screen.
    const Played p = play(kStart + "<Down><Right><Down>");
    const std::string message = "- Na juh sa nedá ísť!\n";
    const int first = p.batchWith(message);
    ASSERT_GE(first, 0) << p.out;
    // It stands alone in its batch: the rest of the screen was written
    // before it.
    EXPECT_EQ(p.batches()[std::size_t(first)], message);
    EXPECT_GT(p.batchWith("Si doma"), -1);
    EXPECT_LT(p.batchWith("Si doma"), first);
    // The next screen (the toilet) comes without it, and the second try
    // writes it again.
    const int next = p.batchWith("Môžeš ísť na", first + 1);
    ASSERT_GT(next, first) << p.out;
    EXPECT_EQ(p.batches()[std::size_t(next)].find(message), std::string::npos);
    EXPECT_GT(p.batchWith(message, next + 1), next) << p.out;
}

TEST(PlainFront, TheInventoryUnrollsLineByLine) {
    const Played p = play(kStart + "i");
    const int heading = p.batchWith("Máš u seba tieto veci:\n");
    ASSERT_GE(heading, 0) << p.out;
    // Every item in a batch of its own, in the order of the slots.
    const auto b = p.batches();
    std::vector<std::string> after(b.begin() + heading + 1, b.end() - 1);
    ASSERT_GE(after.size(), 2u) << p.out;
    for (const auto& batch : after) EXPECT_EQ(batch.find('\n'), batch.size() - 1) << batch;
    EXPECT_EQ(after.front(), "Peniaze\n");
}

TEST(PlainFront, TheChoiceDialogWritesItsEntries) {
    const Played p = play(kStart + "o<Esc>");
    const int dialog = p.batchWith("Vyber, čo chceš použiť:\n");
    ASSERT_GE(dialog, 0) << p.out;
    const std::string batch = p.batches()[std::size_t(dialog)];
    for (const char* entry : {"- z inventára:\n", "3 - Peniaze\n", "4 - ID Kartu (vlastnú)\n"})
        EXPECT_NE(batch.find(entry), std::string::npos) << entry << " in\n" << batch;
}

TEST(PlainFront, TheSaveNameTypedByTheScriptIsWrittenOnceWhole) {
    test::TempDir dir;
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const Played p = play(kStart + "shra<Backspace>a<Enter>");
    std::filesystem::current_path(here);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "hra.sav"));
    // The question, then the typed name with the result of the save.
    const int asked = p.batchWith("Napíš názov hry, ktorú chceš uložiť:\n");
    ASSERT_GE(asked, 0) << p.out;
    EXPECT_EQ(p.batches().at(std::size_t(asked) + 1),
              "hra\nSúbor hra.sav bol uložený/načítaný v poriadku.\nStlač kláves.\n")
        << p.out;
    // Not a line for every key typed.
    for (const char* partial : {"\nh\n", "\nhr\n", "\nhrb\n"})
        EXPECT_EQ(p.out.find(partial), std::string::npos) << partial;
}

TEST(PlainFront, WithoutUtf8TheLettersLoseTheirAccents) {
    const Played p = play(kStart + "o<Esc>", "C");
    EXPECT_NE(p.out.find("Vyber, co chces pouzit:\n"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("Chod na: hore - Sever, dole - Juh, vlavo - Zapad, vpravo - Vychod\n"),
              std::string::npos)
        << p.out;
    EXPECT_NE(p.out.find("Koniec vstupu: hra sa skoncila.\n"), std::string::npos);
    for (unsigned char c : p.out) ASSERT_LT(c, 0x80) << p.out;
}

// An output that takes no more lines ends the game with its reason: a full
// device is a write error, a reader gone is a closed output.
TEST(PlainFront, AnOutputThatFailsSaysHow) {
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &old), 0);
    int closedPipe[2];
    ASSERT_EQ(::pipe(closedPipe), 0);
    ::close(closedPipe[0]);
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    const struct {
        int fd;
        const char* says;
    } cases[] = {
        {full, "Na výstup hry sa nedá zapisovať: na disku už nie je miesto."},
        {closedPipe[1], "Výstup hry sa zatvoril."},
    };
    for (const auto& c : cases) {
        if (c.fd < 0) continue;  // no /dev/full here
        Locale inLocale("C.UTF-8");
        PlainSetup setup;
        setup.in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        setup.out = c.fd;
        setup.noDelay = true;
        std::string error;
        try {
            auto backend = openPlain(setup);
            Console con(*backend);
            SeededRandom random(1);
            test::FixedSystemProbe probe;
            Game g(con, World::inDirectory(KORVAN2_BINARY_DIR), random, probe);
            runGame(g);
        } catch (const std::runtime_error& e) {
            error = e.what();
        } catch (const ProgramExit&) {
            error = "(the game ended)";
        }
        EXPECT_EQ(error, c.says);
        ::close(setup.in);
        ::close(c.fd);
    }
    ::sigaction(SIGPIPE, &old, nullptr);
}

// What a listener hears in the cases where the old transcript went silent
// or said too much: each script is played from the first turn, and `heard`
// must come in its order, each as a whole line, after the first turn.
TEST(PlainFront, WhatAListenerHears) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> heard;
    } cases[] = {
        // The street's things and exits read as home's first line and the
        // next street's: every arrival says them.
        {"arrivals",
         "<Up><Right>",
         {"Stojíš na Dunajskej ulici pred domom, v ktorom bývaš.", "Nevidíš nič zaujímavého.",
          "Môžeš ísť na: sever, juh, východ, západ.", "Záhradnícka ulica.",
          "Nevidíš nič zaujímavého.", "Môžeš ísť na: sever, juh, východ, západ."}},
        // A repeated command is said again, each time with the pause's cue.
        {"h h",
         "<Up>hh",
         {"Môžeš ísť na: sever, juh, východ, západ.", "Skús sa porozhliadnuť niekde inde.",
          Narrator::kAnyKey, "Skús sa porozhliadnuť niekde inde.", Narrator::kAnyKey}},
        {"q q",
         "qq",
         {"Status quo", "Skóre: 0 bodov z 850 možných", "Status quo",
          "Skóre: 0 bodov z 850 možných"}},
        {"i i", "ii", {"Máš u seba tieto veci:", "Peniaze", "Máš u seba tieto veci:", "Peniaze"}},
        // The shop's message, then the turn's status change before the
        // place it comes back to; the title and the command bar are not
        // said again.
        {"message before status",
         "<Up><Left>o3<Right>",
         {"Zobudil si predavača a ukázal si na lopaty.", Narrator::kAnyKey, "Čas: 8:30, Skóre: 20",
          "Stojíš na Dunajskej ulici pred domom, v ktorom bývaš."}},
        // The questioning's two answers, each its own line.
        {"questioning",
         "<Up><Left>o3<Right><Right><Down><Down>o5p2<Enter><Space><Up><Right>hv1<Left>o11<Down>",
         {"Dorazil si na miesto činu...", "Tvoja odpoveď: 1 - Áno, ID Kartu.",
          "2 - Nie, nenašiel som vôbec nič."}},
    };
    for (const Case& c : cases) {
        const Played p = play(kStart + c.script);
        const std::string firstTurn =
            "I - Inventár, D - Ďalší deň, W - Pomoc, S - Save, L - Load, X - Koniec\n";
        std::size_t at = p.out.find(firstTurn);
        ASSERT_NE(at, std::string::npos) << c.name << "\n" << p.out;
        const std::string after = p.out.substr(at + firstTurn.size());
        at = 0;
        for (const std::string& line : c.heard) {
            const std::size_t found = ("\n" + after).find("\n" + line + "\n", at);
            ASSERT_NE(found, std::string::npos)
                << c.name << ": " << line << " after " << at << " in\n"
                << after;
            at = found + line.size() + 1;
        }
        for (const char* never : {"Organizácia Korvan 2 - Mestá bez zákonov,", "Choď na:"})
            EXPECT_EQ(after.find(never), std::string::npos) << c.name << ": " << never;
        // No decoration: no frame, shade, arrow or rule of stars, dashes or
        // equals signs.
        for (const char* drawn : {"***", "---", "===", "│", "─", "░", "↑", "→"})
            EXPECT_EQ(p.out.find(drawn), std::string::npos) << c.name << ": " << drawn;
    }
}

// What a listener hears, key by key, where the game used to go silent, say
// too much or say it garbled: each script is played from the title menu
// by a player whose ignored keys are answered (as at a terminal), `lines`
// must come in their order, each a whole line, and `batches` (what one
// wait says, whole) too.
TEST(PlainFront, WhatAListenerHearsKeyByKey) {
    const std::string nothing = "Tento kláves tu nič nerobí.";
    const std::string home = "Si doma.";
    const std::string homeWhole =
        "Si doma.\n"
        "Teda doma... v podnájme, kam si sa nasťahoval, keď si prišiel do Bratislavy.\n"
        "Veľa toho tu nie je: posteľ, skriňa, stôl s počítačom a oproti nemu televízor, v "
        "ktorom aj tak nikdy nedávajú nič poriadne.\n"
        "Na stolíku pri dverách stojí telefón a vedľa neho leží hrubý telefónny zoznam.\n"
        "Na východ sú dvere na záchod, na sever vedú dvere von, na Dunajskú ulicu.\n"
        "Vidíš: telefónny zoznam a telefón.\n"
        "Môžeš ísť na: sever, východ,\n";
    const std::string bar =
        "Choď na: hore - Sever, dole - Juh, vľavo - Západ, vpravo - Východ\n"
        "H - Hľadaj, P - Preskúmaj, V - Vezmi, O - Použi, C - Čakaj, Q - Stav\n"
        "I - Inventár, D - Ďalší deň, W - Pomoc, S - Save, L - Load, X - Koniec\n";
    const std::string status =
        "Organizácia Korvan 2 - Mestá bez zákonov, Deň: 1, Čas: 8:00, Skóre: 0\n";
    const std::string toTheStones =
        "1<Enter><Up><Left>o3<Right><Right><Down><Down>o5p2<Enter><Space><Up><Right>hv1<Left>o11"
        "<Down>";
    const std::string stonesWhole =
        "Si na kamenistom brehu Zimného prístavu.\n"
        "Je tu ticho a pusto, iba občas zahúka niektorá loď.\n"
        "Na hladine sa leskne olejová škvrna a medzi kameňmi sa váľajú konáre, ktoré sem "
        "vyplavila voda.\n"
        "Na takomto mieste človek nikoho nestretne a nikto ho nevidí, nech tu robí čokoľvek.\n"
        "Odtiaľto sa dá ísť iba na sever, späť na Prístavnú ulicu.\n"
        "Vidíš: odhrabané kamene a mŕtvolu.\n"
        "Môžeš ísť na: sever,\n";
    const std::string choices =
        "Vyber, čo chceš použiť:\n- na mieste:\n1 - Telefónny zoznam\n2 - Telefón\n- z "
        "inventára:\n3 - Peniaze\n4 - ID Kartu (vlastnú)\n";
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> lines;
        std::vector<std::string> batches;
        std::vector<std::string> never = {};
        bool answerIgnored = true;
    } cases[] = {
        // The examined thing's text waits for any key, which is consumed:
        // "c" waits no time, and the place is named again.
        {"examine, then a key",
         "1<Enter>p4c",
         {"Tvoja vlastná ID Karta.", Narrator::kAnyKey, home},
         {"Si doma.\n"},
         {"Nebudeš snáď márniť drahocenný čas čakaním, keď máš ešte na práci kopu iných "
          "dôležitejších vecí!"}},
        {"keys that do nothing on the turn screen",
         "1<Enter>zH7<Esc><F1>",
         {},
         {nothing + "\n", "Príkazy sú malé písmená.\n", nothing + "\n", nothing + "\n",
          nothing + "\n"}},
        {"a script's keys that do nothing are not answered",
         "1<Enter>zH",
         {},
         {},
         {nothing, "Príkazy sú malé písmená."},
         false},
        {"the telephone's numbers",
         "1<Enter>o29<Esc>1",
         {"3 - Kamarát (Moskva)", nothing, nothing, "Nikto to nezdvíha..."},
         {nothing + "\n"}},
        {"a short choice list", "1<Enter>o5<Esc>", {"4 - ID Kartu (vlastnú)", nothing, home}, {}},
        {"Space where Enter goes on", "1<Space><Enter>", {"Stlač ENTER", nothing, "Si doma."}, {}},
        // The key that closed a message did its part there: no answer, and
        // the place is named.
        {"back from a message",
         "1<Enter>v1<Space>",
         {"Vyber, čo chceš vziať:", Narrator::kAnyKey},
         {"Si doma.\n"},
         {nothing}},
        {"a place heard before, in brief",
         "1<Enter><Up><Down>",
         {"Stojíš na Dunajskej ulici pred domom, v ktorom bývaš."},
         {homeWhole + status + bar,
          "Si doma.\nVidíš: telefónny zoznam a telefón.\nMôžeš ísť "
          "na: sever, východ,\n"}},
        {"every place whole after Ctrl-K",
         "1<Enter><Up>\x0b<Down>\x0b<Up>",
         {},
         {"Miesta vždy celé.\n", homeWhole, "Známe miesta stručne.\n",
          "Stojíš na Dunajskej ulici pred domom, v ktorom bývaš.\nNevidíš nič zaujímavého.\n"
          "Môžeš ísť na: sever, juh, východ, západ.\n"}},
        // A key that is no answer at the questioning: the place as the turn
        // wrote it over the scene, in brief or whole.
        {"the questioning left without an answer",
         toTheStones + "3",
         {"2 - Nie, nenašiel som vôbec nič."},
         {"Čas: 13:10, Skóre: 120\nSi na kamenistom brehu Zimného prístavu.\nVidíš: odhrabané "
          "kamene a "
          "mŕtvolu.\nMôžeš ísť na: sever,\n"},
         {"človekŕtvoly"}},
        {"the questioning left without an answer, places whole",
         "\x0b" + toTheStones + "3",
         {"2 - Nie, nenašiel som vôbec nič."},
         {"Čas: 13:10, Skóre: 120\n" + stonesWhole},
         {"človekŕtvoly"}},
        {"the whole screen: the place first, the command bar last",
         "1<Enter>\x0c",
         {},
         {homeWhole + status + bar, homeWhole + status + bar}},
        {"the status screen",
         "1<Enter>q",
         {"Status quo", "Deň: Pondelok", "Čas: 8:00", "Skóre: 0 bodov z 850 možných",
          "Peniaze: 5000 Slovenských korún", "Meno: Zazu Rodad"},
         {}},
        // A list heard before: what reads as before in one short cue, all
        // of it on Ctrl-L and after Ctrl-K.
        {"a choice list heard before",
         "1<Enter>o<Esc>o\x0c<Esc>",
         {},
         {choices, "Vyber, čo chceš použiť:\n1 až 4 ako predtým.\n", choices}},
        {"every choice list whole after Ctrl-K",
         "1<Enter>o<Esc>\x0bo<Esc>",
         {},
         {choices, "Miesta vždy celé.\n", choices}},
        {"the telephone's list heard before",
         "1<Enter>o21<Space>o21",
         {"1 - Falzifikátor", "2 - Hacker", "3 - Kamarát (Moskva)", "Nikto to nezdvíha..."},
         {"Aké číslo vytočíš (teda vyťukáš, lepšie povedané (či napísané?) )?\n1 až 3 ako "
          "predtým.\n"}},
        {"the status screen again: the standing, and nothing that stayed",
         "1<Enter>q<Space>q",
         {"Meno: Zazu Rodad", "Hrá sa presne tak ako kedysi."},
         {"Status quo\nDeň: Pondelok\nČas: 8:00\nSkóre: 0 bodov z 850 možných\nPeniaze: 5000 "
          "Slovenských korún\nStlač kláves.\n"}},
        {"how a name is typed, once",
         "1<Enter>sa<Enter><Space>sb<Enter>",
         {},
         {"Napíš názov hry, ktorú chceš uložiť:\nNapíš názov a stlač Enter.\nBackspace zmaže "
          "posledný znak, Esc celý názov.\nEnter bez názvu znamená názov default.\n",
          "Napíš názov hry, ktorú chceš uložiť:\n"}},
        {"a failed load at the title",
         "2nic<Enter>",
         {"Nastala chyba č.2", "Súbor nebol nájdený!"},
         {"Začína nová hra.\nStlač kláves.\n"}},
        {"long numbers",
         "4",
         {"Voľná pamäť: 24 187 465 728 bytov", "Celková kapacita disku: 270 553 174 016 bytov"},
         {}},
        {"the credits, one person a line",
         "3<Space>",
         {"- Strážca jadra (za konzolu, obrazovku a kolobeh ťahov)",
          "- Kartograf (za mapu mesta a dátové súbory sveta)",
          "- Lupa (za preskúmanie každého kúska, ktorý sa dá vziať do ruky)",
          "- Telefonistka (za telefóny, búdku a všetky rozhovory)",
          "- Kulisár (za titulné menu, úvod, titulky a informácie o systéme, ktoré vidíš ako "
          "prvé)"},
         {}},
    };
    test::TempDir dir;
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    for (const Case& c : cases) {
        const Played p = play(c.script, "C.UTF-8", c.answerIgnored);
        const std::string out = "\n" + p.out;
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            const std::size_t found = out.find("\n" + line + "\n", at);
            ASSERT_NE(found, std::string::npos) << c.name << ": " << line << " in\n" << p.out;
            at = found + line.size() + 1;
        }
        const auto b = p.batches();
        std::size_t next = 0;
        for (const std::string& batch : c.batches) {
            while (next < b.size() && b[next] != batch) ++next;
            ASSERT_LT(next, b.size()) << c.name << ": the batch\n" << batch << "in\n" << p.out;
            ++next;
        }
        for (const std::string& line : c.never)
            EXPECT_EQ(p.out.find(line), std::string::npos) << c.name << ": " << line;
    }
    std::filesystem::current_path(here);
}

TEST(PlainFront, ABadKeyNameIsReportedAndThePlayGoesOn) {
    const Played p = play(kStart + "<Foo>i");
    EXPECT_NE(p.err.find("<Foo>"), std::string::npos) << p.err;
    EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << p.err;
    EXPECT_GE(p.batchWith("Máš u seba tieto veci:"), 0) << p.out;
}

}  // namespace
}  // namespace korvan
