// The narrator on screens drawn as the game draws them: what a listener
// hears at each wait.
#include "narrator/narrator.h"

#include <gtest/gtest.h>

#include "console/kamenicky.h"
#include "language/language.h"
#include "narrator/reading.h"

namespace korvan {
namespace {

using Lines = std::vector<std::string>;
using narration::Cells;

// The screen bytes of a UTF-8 text, the arrows and the drawing included.
std::string k(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) out += static_cast<char>(*kam::screenByte(*kam::decodeUtf8(utf8, i)));
    return out;
}

void writeAt(Screen& s, int x, int y, std::string_view utf8) {
    s.gotoXY(x, y);
    s.write(k(utf8));
}

void shade(Screen& s) {
    s.clrScr();
    s.gotoXY(1, 1);
    s.write(std::string(Screen::kCols * Screen::kRows, '\xB0'));
}

// The turn screen: shade, command bar, frame, status line, a place.
struct Place {
    std::vector<std::string> description;
    std::string things = "Nevidíš nič zaujímavého.";
    std::string exits = "Môžeš ísť na: sever, juh, ";
};

void turnScreen(Screen& s, const Place& place, int day = 1, const char* clock = "8:00",
                int score = 0) {
    shade(s);
    s.gotoXY(1, 1);
    s.write(k(" Choď na: ↑ - Sever, ↓ - Juh, ← - Západ, → - Východ") + std::string(29, ' '));
    std::string row2 = k(" H - Hľadaj, Q - Stav");
    s.write(row2 + std::string(80 - row2.size(), ' '));
    std::string row3 = k(" I - Inventár, X - Koniec");
    s.write(row3 + std::string(80 - row3.size(), ' '));
    s.gotoXY(1, 4);
    s.write(k("┌") + std::string(78, '\xC4') + k("┐"));
    for (int r = 5; r <= 16; ++r) s.write(k("│") + std::string(78, ' ') + k("│"));
    s.write(k("└") + std::string(78, '\xC4') + k("┘"));
    writeAt(s, 1, 25,
            "Organizácia Korvan 2 - Mestá bez zákonov       Deň: " + std::to_string(day) +
                "   Čas: " + clock + "   Skóre: " + std::to_string(score));
    for (std::size_t i = 0; i < place.description.size(); ++i)
        writeAt(s, 3, 5 + static_cast<int>(i), place.description[i]);
    writeAt(s, 3, 14, place.things);
    writeAt(s, 3, 16, place.exits);
}

void messageBox(Screen& s, const std::vector<std::string>& lines, int col = 5) {
    shade(s);
    s.setWindow(3, 19, 78, 23);
    s.clrScr();
    s.resetWindow();
    for (std::size_t i = 0; i < lines.size(); ++i)
        writeAt(s, col, 19 + static_cast<int>(i), lines[i]);
}

// Waits as the console does: the narrator hears the screen, then the
// written marks go.
struct Listener {
    Narrator n;
    explicit Listener(bool echo = true) : n(echo) {}
    Lines at(Screen& s, std::initializer_list<Cue> cues, WaitKind kind = WaitKind::Key) {
        const std::vector<Cue> c(cues);
        Lines said = n.atWait(s, kind, c);
        s.clearWritten();
        return said;
    }
};

Lines with(Lines first, const Lines& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

const Place kHome{{"Si doma. Teda doma... v podnájme, kam si sa nasťahoval, keď si prišiel do",
                   "Bratislavy. Na stolíku stojí telefón."},
                  "Vidíš: telefón.",
                  "Môžeš ísť na: sever, "};
const Place kStreet{{"Ulica.", "Na juh sa vrátiš domov."},
                    "Nevidíš nič zaujímavého.",
                    "Môžeš ísť na: sever, juh, "};
const Place kSquare{
    {"Námestie.", "Na juh je ulica."}, "Nevidíš nič zaujímavého.", "Môžeš ísť na: sever, juh, "};

TEST(NarratorReading, OnlyWordsAreRead) {
    struct Case {
        std::string row;  // UTF-8, written from column 1
        Lines pieces;
    } cases[] = {
        {"", {}},
        {"░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░", {}},
        {"│ Si doma.   Vidíš:  nič │", {"Si doma. Vidíš: nič"}},
        {"░░text░░ďalší", {"text", "ďalší"}},
        {" ↑ - Sever, ↓ - Juh, ← - Západ, → - Východ",
         {"hore - Sever, dole - Juh, vľavo - Západ, vpravo - Východ"}},
        {"******", {}},
        {"Prvá odpoveď. ****** Druhá.", {"Prvá odpoveď.", "Druhá."}},
        {"------------------------------", {}},
        {"=== Názov ===", {"Názov"}},
        {"- Na sever sa nedá ísť! -- Dva", {"- Na sever sa nedá ísť! -- Dva"}},
        // The no-break space (0xFF) is a blank like the others.
        {"\u00A0\u00A0Áno\u00A0Nie\u00A0", {"Áno Nie"}},
    };
    for (const Case& c : cases) {
        Screen s;
        s.gotoXY(1, 1);
        s.write(k(c.row));
        Lines texts;
        for (const auto& p : narration::piecesOf(s, 1, Cells::All)) texts.push_back(p.text);
        EXPECT_EQ(texts, c.pieces) << c.row;
    }
}

TEST(NarratorReading, TheFieldsOfALineLaidOutInColumns) {
    Screen s;
    writeAt(s, 1, 25, "Organizácia Korvan 2 - Mestá bez zákonov       Deň: 1   Čas: 8:00");
    Lines texts;
    for (const auto& p : narration::piecesOf(s, 25, Cells::All, 1, 80, true))
        texts.push_back(p.text);
    EXPECT_EQ(texts, (Lines{"Organizácia Korvan 2 - Mestá bez zákonov", "Deň: 1", "Čas: 8:00"}));
}

TEST(NarratorReading, OnlyTheWrittenCellsWhenAsked) {
    Screen s;
    writeAt(s, 5, 3, "Staré slová.");
    s.clearWritten();
    writeAt(s, 5, 4, "Nové slová.");
    Lines texts;
    for (const auto& p : narration::piecesOf(s, 1, 25, Cells::Written)) texts.push_back(p.text);
    EXPECT_EQ(texts, Lines{"Nové slová."});
}

TEST(NarratorReading, LinesBrokenAtTheWidthBecomeSentences) {
    Screen s;
    writeAt(s, 5, 2, "Zapol si televízor, ale keďže v ňom nič dobré nedávali, tak si ho vypol");
    writeAt(s, 5, 3, "a zapol (pre zmenu) počítač. Zahral si si hru. Čo teraz... nič. Koniec");
    writeAt(s, 5, 4, "dňa.");
    // A list under a question: short rows, each its own.
    writeAt(s, 3, 7, "Vyber, čo chceš použiť:");
    writeAt(s, 3, 8, "3 - Peniaze");
    writeAt(s, 3, 9, "4 - ID Kartu (vlastnú)");
    // A long row whose next row would have fitted after it: a new line.
    writeAt(s, 10, 12, "Organizácia Korvan 2 - Mestá bez zákonov (v1.1)");
    writeAt(s, 10, 13, "Nové spracovanie pre dnešné počítače: tím vývojárov tohto projektu.");
    // A name that the width pushed to the next row, in mid-sentence.
    writeAt(s, 3, 18,
            "Ulica je dlhá, rovná a hlučná, plná áut, autobusov, ľudí s taškami a holubov.");
    writeAt(s, 3, 19, "Na západ sa vrátiš na ulicu, na sever dôjdeš k rieke a na juh vedie");
    writeAt(s, 3, 20, "Prístavná ulica k Dunaju.");
    // A question in quotes ends a sentence; a bracket after it does not.
    writeAt(s, 5, 16, "Spýtal sa: \"Kto ste?\" Nevedel si. (Prečo?) Ani on. Letisko M. R. Š.");
    EXPECT_EQ(
        narration::spoken(narration::piecesOf(s, 1, 25, Cells::All)),
        (Lines{"Zapol si televízor, ale keďže v ňom nič dobré nedávali, tak si ho vypol a "
               "zapol (pre zmenu) počítač.",
               "Zahral si si hru.", "Čo teraz... nič.", "Koniec dňa.",
               "Vyber, čo chceš použiť:", "3 - Peniaze", "4 - ID Kartu (vlastnú)",
               "Organizácia Korvan 2 - Mestá bez zákonov (v1.1)",
               "Nové spracovanie pre dnešné počítače: tím vývojárov tohto projektu.",
               "Spýtal sa: \"Kto ste?\"", "Nevedel si.", "(Prečo?)", "Ani on.", "Letisko M. R. Š.",
               "Ulica je dlhá, rovná a hlučná, plná áut, autobusov, ľudí s taškami a holubov.",
               "Na západ sa vrátiš na ulicu, na sever dôjdeš k rieke a na juh vedie Prístavná "
               "ulica k Dunaju."}));
}

TEST(NarratorReading, ARowGoesOnWhereItsFirstWordAndABlankWouldNotHaveFittedAbove) {
    // Rows broken at 76 columns. After a row of 55 a word of 21 letters
    // would have needed 77 with its blank: the width pushed it down, and
    // the sentence goes on. One of 20 would have fitted: the row stands on
    // its own.
    const char* kWidest =
        "Na stolci leží list, ktorý ti niekto nechal, kým si bol preč. Píšu ti v ňom,";
    const char* kShort = "že ťa dnes večer čakajú pri stanici v kaviarni s názvom";
    const struct {
        const char* next;
        Lines said;
    } cases[] = {
        {"Pressburgerkaffeehaus a nie sám.",
         {"Na stolci leží list, ktorý ti niekto nechal, kým si bol preč.",
          "Píšu ti v ňom, že ťa dnes večer čakajú pri stanici v kaviarni s názvom "
          "Pressburgerkaffeehaus a nie sám."}},
        {"Pressburgerkaffeehof a nie sám.",
         {"Na stolci leží list, ktorý ti niekto nechal, kým si bol preč.",
          "Píšu ti v ňom, že ťa dnes večer čakajú pri stanici v kaviarni s názvom",
          "Pressburgerkaffeehof a nie sám."}},
    };
    for (const auto& c : cases) {
        Screen s;
        writeAt(s, 3, 5, kWidest);
        writeAt(s, 3, 6, kShort);
        writeAt(s, 3, 7, c.next);
        EXPECT_EQ(narration::spoken(narration::piecesOf(s, 1, 25, Cells::All)), c.said) << c.next;
    }
}

TEST(Narrator, TheFirstTurnSaysThePlaceTheStatusAndTheCommandBar) {
    Listener l;
    Screen s;
    turnScreen(s, kHome);
    EXPECT_EQ(l.at(s, {Cue::Arrival, Cue::Command}),
              (Lines{"Si doma.",
                     "Teda doma... v podnájme, kam si sa nasťahoval, keď si prišiel do "
                     "Bratislavy.",
                     "Na stolíku stojí telefón.", "Vidíš: telefón.", "Môžeš ísť na: sever,",
                     "Organizácia Korvan 2 - Mestá bez zákonov, Deň: 1, Čas: 8:00, Skóre: 0",
                     "Choď na: hore - Sever, dole - Juh, vľavo - Západ, vpravo - Východ",
                     "H - Hľadaj, Q - Stav", "I - Inventár, X - Koniec"}));
}

TEST(Narrator, AnArrivalSaysTheWholePlaceEvenWhereItsLinesReadAsBefore) {
    Listener l;
    l.n.setBrief(false);  // every arrival whole, the street's second too
    Screen s;
    turnScreen(s, kStreet);
    l.at(s, {Cue::Arrival, Cue::Command});
    // The square's things and exits read as the street's: they are said all
    // the same, and the status not at all (nothing of it changed).
    turnScreen(s, kSquare);
    EXPECT_EQ(l.at(s, {Cue::Arrival, Cue::Command}),
              (Lines{"Námestie.", "Na juh je ulica.", "Nevidíš nič zaujímavého.",
                     "Môžeš ísť na: sever, juh,"}));
    // An arrival told while a key waited (a search typed ahead): the
    // message covers the place, which is said at the next turn screen.
    turnScreen(s, kStreet);
    messageBox(s, {"Nič tu nie je."});
    EXPECT_EQ(l.at(s, {Cue::Arrival, Cue::Pause}), (Lines{"Nič tu nie je.", Narrator::kAnyKey}));
    turnScreen(s, kStreet);
    EXPECT_EQ(l.at(s, {Cue::Command}).size(), 4u);
}

// A walk into a wall at once on arriving (the arrow was typed ahead): the
// message first, then the place it was drawn over, and the place not again
// at the next turn.
TEST(Narrator, AnArrivalSaidWithAMessageIsNotSaidAgain) {
    Listener l;
    Screen s;
    turnScreen(s, kHome);
    l.at(s, {Cue::Arrival, Cue::Command});
    turnScreen(s, kStreet);
    writeAt(s, 1, 21, "- Na západ sa nedá ísť!");
    EXPECT_EQ(l.at(s, {Cue::Arrival}, WaitKind::Delay),
              (Lines{"- Na západ sa nedá ísť!", "Ulica.", "Na juh sa vrátiš domov.",
                     "Nevidíš nič zaujímavého.", "Môžeš ísť na: sever, juh,"}));
    writeAt(s, 1, 21, std::string(29, ' '));
    EXPECT_EQ(l.at(s, {}, WaitKind::Delay), Lines{});
    turnScreen(s, kStreet);
    EXPECT_EQ(l.at(s, {Cue::Command}), Lines{});
}

TEST(Narrator, AtTheSamePlaceOnlyWhatChangedAndTheStatusFieldsThatChanged) {
    Listener l;
    Screen s;
    turnScreen(s, kHome);
    l.at(s, {Cue::Arrival, Cue::Command});
    turnScreen(s, kHome);
    EXPECT_EQ(l.at(s, {Cue::Command}), Lines{});
    Place taken = kHome;
    taken.things = "Nevidíš nič zaujímavého.";
    turnScreen(s, taken, 1, "8:30", 20);
    EXPECT_EQ(l.at(s, {Cue::Command}), (Lines{"Nevidíš nič zaujímavého.", "Čas: 8:30, Skóre: 20"}));
    turnScreen(s, taken, 2, "8:30", 20);
    EXPECT_EQ(l.at(s, {Cue::Command}), (Lines{"Deň: 2"}));
}

TEST(Narrator, AMessageIsSaidEachTimeItIsGivenAndAPauseEndsWithTheCue) {
    Listener l;
    Screen s;
    turnScreen(s, kHome);
    l.at(s, {Cue::Arrival, Cue::Command});
    for (int i = 0; i < 2; ++i) {
        messageBox(s, {"Nič si nenašiel."});
        // A stale command cue (the key was waiting) changes nothing.
        EXPECT_EQ(l.at(s, {Cue::Command, Cue::Pause}),
                  (Lines{"Nič si nenašiel.", Narrator::kAnyKey}));
    }
    // A wait with nothing new written says nothing, but a pause still cues.
    EXPECT_EQ(l.at(s, {}), Lines{});
    EXPECT_EQ(l.at(s, {Cue::Pause}), Lines{Narrator::kAnyKey});
    // A screen that asks for its key itself gets no cue.
    messageBox(s, {"Nadišiel nový deň."});
    writeAt(s, 35, 23, "Stlač ENTER");
    EXPECT_EQ(l.at(s, {Cue::Pause}), (Lines{"Nadišiel nový deň.", "Stlač ENTER"}));
}

TEST(Narrator, AMessageOnTheTurnScreenComesBeforeTheStatus) {
    Listener l;
    Screen s;
    turnScreen(s, kHome);
    l.at(s, {Cue::Arrival, Cue::Command});
    // A scene of the turn start, over the frame and below it, before the
    // status line is written again.
    turnScreen(s, kHome, 1, "13:10", 50);
    writeAt(s, 5, 20, "Dorazil si na miesto činu...");
    EXPECT_EQ(l.at(s, {Cue::Command}),
              (Lines{"Dorazil si na miesto činu...", "Čas: 13:10, Skóre: 50"}));
    // A scene that waits before the turn screen's places are written: the
    // command bar and the frame are not its words.
    shade(s);
    turnScreen(s, Place{{}, "", ""});
    for (int r = 5; r <= 16; ++r) writeAt(s, 2, r, std::string(78, ' '));
    writeAt(s, 1, 25, std::string(79, ' '));
    writeAt(s, 5, 6, "Vyšetrovateľ sa ťa opýtal: \"Našli ste niečo?\"");
    EXPECT_EQ(l.at(s, {}), (Lines{"Vyšetrovateľ sa ťa opýtal: \"Našli ste niečo?\""}));
}

TEST(Narrator, HelpSaysTheCommandBarAfterItsMessage) {
    Listener l;
    Screen s;
    turnScreen(s, kHome);
    l.at(s, {Cue::Arrival, Cue::Command});
    messageBox(s, {"Ľutujem, pomoc tu nie je."});
    EXPECT_EQ(l.at(s, {Cue::Keys, Cue::Pause}),
              (Lines{"Ľutujem, pomoc tu nie je.",
                     "Choď na: hore - Sever, dole - Juh, vľavo - Západ, vpravo - Východ",
                     "H - Hľadaj, Q - Stav", "I - Inventár, X - Koniec", Narrator::kAnyKey}));
    EXPECT_EQ(l.n.last().front(), "Ľutujem, pomoc tu nie je.");
}

TEST(Narrator, TheWholeScreenOnRequest) {
    Listener l;
    Screen s;
    turnScreen(s, kStreet, 1, "9:00", 5);
    // The place first, the command bar last.
    EXPECT_EQ(l.n.wholeScreen(s),
              (Lines{"Ulica.", "Na juh sa vrátiš domov.", "Nevidíš nič zaujímavého.",
                     "Môžeš ísť na: sever, juh,",
                     "Organizácia Korvan 2 - Mestá bez zákonov, Deň: 1, Čas: 9:00, Skóre: 5",
                     "Choď na: hore - Sever, dole - Juh, vľavo - Západ, vpravo - Východ",
                     "H - Hľadaj, Q - Stav", "I - Inventár, X - Koniec"}));
}

// A typed name: the prompt, the keys as they come, Backspace naming the
// character that went, and the line once whole when nothing is echoed.
TEST(Narrator, ATypedLine) {
    for (const bool echo : {true, false}) {
        Listener l(echo);
        Screen s;
        messageBox(s, {"Napíš názov hry:"});
        s.gotoXY(5, 20);
        Lines heard = l.at(s, {}, WaitKind::Line);
        for (const char* key : {"h", "r", "b", "\b", " ", "a", "\n"}) {
            if (*key == '\b') {
                s.gotoXY(s.whereX() - 1, s.whereY());
                s.put(' ');
                s.gotoXY(s.whereX() - 1, s.whereY());
            } else if (*key == '\n') {
                s.newLine();
                writeAt(s, 5, 22, "Uložené.");
            } else {
                s.write(key);
            }
            for (std::string& line : l.at(s,
                                          *key == '\n' ? std::initializer_list<Cue>{Cue::Pause}
                                                       : std::initializer_list<Cue>{},
                                          *key == '\n' ? WaitKind::Key : WaitKind::Line))
                heard.push_back(line);
            if (echo && *key != '\n') {
                EXPECT_TRUE(l.n.echoed()) << key;
            }
        }
        if (echo) {
            EXPECT_EQ(heard, (Lines{"Napíš názov hry:", "h", "r", "b", "zmazané: b", "medzera", "a",
                                    "Uložené.", Narrator::kAnyKey}));
            EXPECT_EQ(l.n.last(), (Lines{"Uložené.", Narrator::kAnyKey}));
        } else {
            EXPECT_EQ(heard, (Lines{"Napíš názov hry:", "hr a", "Uložené.", Narrator::kAnyKey}));
        }
    }
}

TEST(Narrator, ALineStillTypedWhenTheProgramEndsIsSaid) {
    Listener l(false);
    Screen s;
    messageBox(s, {"Meno:"});
    s.gotoXY(11, 19);
    l.at(s, {}, WaitKind::Line);
    s.write("abc");
    EXPECT_EQ(l.at(s, {}, WaitKind::Line), Lines{});
    EXPECT_EQ(l.n.close(), Lines{"abc"});
    EXPECT_EQ(l.n.close(), Lines{});
}

TEST(NarratorReading, ListItemsAndLongNumbers) {
    Screen s;
    // Two long items, one after the other, and an item whose text goes on
    // under its first word.
    writeAt(s, 2, 6, " - Strážca jadra (za konzolu, obrazovku a kolobeh ťahov a všetko ostatné)");
    writeAt(s, 2, 7, " - Kartograf (za mapu mesta a dátové súbory sveta)");
    writeAt(s, 2, 8, " - Kulisár (za titulné menu, úvod, titulky a informácie o systéme,");
    writeAt(s, 2, 9, "   ktoré vidíš ako prvé)");
    writeAt(s, 3, 12, "Je na ňom napísané: 32545390681990. Voľná pamäť: 24187465728 bytov.");
    writeAt(s, 3, 13,
            "Peniaze: 18700, 1234567, číslo (7467/61/)01016409, kód 3052, rok 1997-1998.");
    EXPECT_EQ(
        narration::spoken(narration::piecesOf(s, 1, 25, Cells::All)),
        (Lines{"- Strážca jadra (za konzolu, obrazovku a kolobeh ťahov a všetko ostatné)",
               "- Kartograf (za mapu mesta a dátové súbory sveta)",
               "- Kulisár (za titulné menu, úvod, titulky a informácie o systéme, ktoré "
               "vidíš ako prvé)",
               "Je na ňom napísané: 32 545 390 681 990.", "Voľná pamäť: 24 187 465 728 bytov.",
               "Peniaze: 18700, 1 234 567, číslo (7467/61/)01016409, kód 3052, rok "
               "1997-1998."}));
}

// A place heard before is said in brief at a later arrival: its first
// sentence, the things and the exits, after the status fields that
// changed; the switch makes every arrival whole, and brief again.
TEST(Narrator, APlaceHeardBeforeIsSaidInBriefUntilSwitchedToWhole) {
    Listener l;
    Screen s;
    const Place home{{"Si doma. Teda doma... v podnájme.", "Na stolíku stojí telefón."},
                     "Vidíš: telefón.",
                     "Môžeš ísť na: sever, "};
    const Lines homeWhole{"Si doma.", "Teda doma... v podnájme.", "Na stolíku stojí telefón.",
                          "Vidíš: telefón.", "Môžeš ísť na: sever,"};
    const Lines homeBrief{"Si doma.", "Vidíš: telefón.", "Môžeš ísť na: sever,"};
    const Lines streetWhole{"Ulica.", "Na juh sa vrátiš domov.", "Nevidíš nič zaujímavého.",
                            "Môžeš ísť na: sever, juh,"};
    const Lines streetBrief{"Ulica.", "Nevidíš nič zaujímavého.", "Môžeš ísť na: sever, juh,"};
    EXPECT_TRUE(l.n.brief());
    turnScreen(s, home);
    l.at(s, {Cue::Arrival, Cue::Command});  // the first turn, whole
    struct Step {
        const Place* place;
        const char* clock;
        Lines said;
        const char* switchedFirst = nullptr;  // the switch pressed before: what it says
    } steps[] = {
        {&kStreet, "8:00", streetWhole},
        {&home, "8:30", with({"Čas: 8:30"}, homeBrief)},
        {&kStreet, "8:30", streetBrief},
        {&home, "8:30", homeWhole, "Miesta vždy celé."},
        {&kStreet, "9:00", with({"Čas: 9:00"}, streetWhole)},
        {&home, "9:00", homeBrief, "Známe miesta stručne."},
    };
    for (const Step& step : steps) {
        if (step.switchedFirst) {
            EXPECT_EQ(l.n.switchPlaces(), Lines{step.switchedFirst});
        }
        turnScreen(s, *step.place, 1, step.clock);
        EXPECT_EQ(l.at(s, {Cue::Arrival, Cue::Command}), step.said) << step.said.front();
    }
}

// The questioning is drawn over the frame before the place is written, and
// the place's shorter lines leave the tails of the scene's beside them:
// after a key that is no answer, the place is said from what the turn
// wrote, as at its first visit, and the whole screen reads it so too.
TEST(Narrator, APlaceWrittenOverAScene) {
    Listener l;
    l.n.setBrief(false);
    Screen s;
    const Place stones{{"Si na brehu. Na takomto mieste človek", "nikoho nestretne."},
                       "Vidíš: kamene.",
                       "Môžeš ísť na: sever, "};
    const Lines stonesWhole{"Si na brehu.", "Na takomto mieste človek nikoho nestretne.",
                            "Vidíš: kamene.", "Môžeš ísť na: sever,"};
    const Lines statusAndBar{
        "Organizácia Korvan 2 - Mestá bez zákonov, Deň: 1, Čas: 8:00, Skóre: 0",
        "Choď na: hore - Sever, dole - Juh, vľavo - Západ, vpravo - Východ", "H - Hľadaj, Q - Stav",
        "I - Inventár, X - Koniec"};
    turnScreen(s, stones);
    EXPECT_EQ(l.at(s, {Cue::Arrival, Cue::Command}), with(stonesWhole, statusAndBar));
    l.at(s, {Cue::Command});  // a key there
    for (const bool arrival : {true, false}) {
        // The turn's background, and the scene on it.
        turnScreen(s, Place{{}, "", ""});
        writeAt(s, 1, 25, std::string(79, ' '));
        writeAt(s, 3, 6, "Dorazil si na miesto činu... Ako si rozpovedal o objavení mŕtvoly,");
        writeAt(s, 3, 7, "zrazu si stál pred vyšetrovateľom. Opýtal sa: \"Našli ste niečo?\"");
        writeAt(s, 3, 9, "Tvoja odpoveď: 1 - Áno. ****** 2 - Nie.");
        EXPECT_EQ(l.at(s, {}), (Lines{"Dorazil si na miesto činu...",
                                      "Ako si rozpovedal o objavení mŕtvoly, zrazu si stál pred "
                                      "vyšetrovateľom.",
                                      "Opýtal sa: \"Našli ste niečo?\"", "Tvoja odpoveď: 1 - Áno.",
                                      "2 - Nie."}));
        // "3": the turn goes on over the scene.
        writeAt(s, 1, 25,
                "Organizácia Korvan 2 - Mestá bez zákonov       Deň: 1   Čas: 8:00   Skóre: 0");
        writeAt(s, 3, 5, stones.description[0]);
        writeAt(s, 3, 6, stones.description[1]);
        for (int r = 7; r <= 13; ++r) writeAt(s, 3, r, "");
        writeAt(s, 3, 14, stones.things);
        writeAt(s, 3, 16, stones.exits);
        // An arrival says the place whole; at the same place, where the
        // turn stands. The whole screen, asked for during the wait, reads
        // the place as the turn wrote it too.
        const std::vector<Cue> cues =
            arrival ? std::vector<Cue>{Cue::Arrival, Cue::Command} : std::vector<Cue>{Cue::Command};
        EXPECT_EQ(l.n.atWait(s, WaitKind::Key, cues),
                  arrival ? stonesWhole : Lines{"Si na brehu."});
        EXPECT_EQ(l.n.wholeScreen(s), with(stonesWhole, statusAndBar));
        s.clearWritten();
    }
}

// Back at the turn screen after another screen, the place's first
// sentence says where the game stands; not after a walk into a wall or an
// ignored key, which never left it.
TEST(Narrator, BackFromAnotherScreenThePlaceIsNamed) {
    Listener l;
    l.n.setAnswerIgnored(true);
    Screen s;
    turnScreen(s, kHome);
    l.at(s, {Cue::Arrival, Cue::Command});
    const std::string here = "Si doma.";
    messageBox(s, {"Zobral si telefónny zoznam."});
    l.at(s, {Cue::Pause});
    Place taken = kHome;
    taken.things = "Nevidíš nič zaujímavého.";
    turnScreen(s, taken, 1, "8:00", 5);
    EXPECT_EQ(l.at(s, {Cue::Command}), (Lines{here, "Nevidíš nič zaujímavého.", "Skóre: 5"}));
    EXPECT_EQ(l.n.last(), (Lines{here, "Nevidíš nič zaujímavého.", "Skóre: 5"}));
    // A dialog left with Esc.
    shade(s);
    writeAt(s, 10, 4, "Vyber, čo chceš použiť:");
    l.at(s, {});
    turnScreen(s, taken, 1, "8:00", 5);
    EXPECT_EQ(l.at(s, {Cue::Command}), Lines{here});
    // An ignored key: the answer alone, and Ctrl-R still has the place.
    turnScreen(s, taken, 1, "8:00", 5);
    EXPECT_EQ(l.at(s, {Cue::Ignored, Cue::Command}), Lines{"Tento kláves tu nič nerobí."});
    EXPECT_EQ(l.n.last(), Lines{here});
    // A walk into a wall: the message, and then nothing more.
    writeAt(s, 1, 21, "- Na juh sa nedá ísť!");
    EXPECT_EQ(l.at(s, {}, WaitKind::Delay), Lines{"- Na juh sa nedá ísť!"});
    writeAt(s, 1, 21, std::string(29, ' '));
    l.at(s, {}, WaitKind::Delay);
    turnScreen(s, taken, 1, "8:00", 5);
    EXPECT_EQ(l.at(s, {Cue::Command}), Lines{});
}

TEST(Narrator, AKeyThatDoesNothingIsAnsweredWhereTheFrontAsks) {
    for (const bool answer : {true, false}) {
        Listener l;
        l.n.setAnswerIgnored(answer);
        Screen s;
        turnScreen(s, kHome);
        l.at(s, {Cue::Arrival, Cue::Command});
        const auto said = [&](const char* words) { return answer ? Lines{words} : Lines{}; };
        turnScreen(s, kHome);
        EXPECT_EQ(l.at(s, {Cue::Ignored, Cue::Command}), said("Tento kláves tu nič nerobí."));
        turnScreen(s, kHome);
        EXPECT_EQ(l.at(s, {Cue::IgnoredCapital, Cue::Command}), said("Príkazy sú malé písmená."));
        // A list that waits on: the answer, and nothing else is new.
        messageBox(s, {"1 - Falzifikátor", "2 - Hacker"});
        l.at(s, {});
        EXPECT_EQ(l.at(s, {Cue::Ignored}), said("Tento kláves tu nič nerobí."));
        // A screen drawn again for it (the title menu) is said after the
        // answer.
        messageBox(s, {"1 - Nová hra"});
        Lines menu = said("Tento kláves tu nič nerobí.");
        menu.push_back("1 - Nová hra");
        EXPECT_EQ(l.at(s, {Cue::Ignored}), menu);
        // While a name is typed.
        messageBox(s, {"Napíš názov hry:"});
        s.gotoXY(5, 20);
        l.at(s, {}, WaitKind::Line);
        EXPECT_EQ(l.at(s, {Cue::Ignored}, WaitKind::Line), said("Tento kláves tu nič nerobí."));
        EXPECT_EQ(l.n.last(), Lines{"Napíš názov hry:"});
    }
}

TEST(Narrator, ThePromptForASavedGamesNameSaysOnceHowTypingWorks) {
    Listener l;
    Screen s;
    const Lines how{"Napíš názov a stlač Enter.", "Backspace zmaže posledný znak, Esc celý názov.",
                    "Enter bez názvu znamená názov default."};
    for (const bool first : {true, false}) {
        messageBox(s, {"Napíš názov hry, ktorú chceš uložiť:"});
        s.gotoXY(5, 20);
        Lines said{"Napíš názov hry, ktorú chceš uložiť:"};
        if (first) said.insert(said.end(), how.begin(), how.end());
        EXPECT_EQ(l.at(s, {Cue::SaveName}, WaitKind::Line), said);
        s.write("a");
        EXPECT_EQ(l.at(s, {}, WaitKind::Line), Lines{"a"});
        s.newLine();
        messageBox(s, {"Nastala chyba č.2", "", "Súbor nebol nájdený!"});
        EXPECT_EQ(l.at(s, {}, WaitKind::Delay),
                  (Lines{"Nastala chyba č.2", "Súbor nebol nájdený!"}));
        // At the title menu a failed load begins a new game.
        EXPECT_EQ(
            l.at(s, first ? std::initializer_list<Cue>{Cue::NewGame, Cue::Pause}
                          : std::initializer_list<Cue>{Cue::Pause}),
            first ? (Lines{"Začína nová hra.", Narrator::kAnyKey}) : Lines{Narrator::kAnyKey});
    }
}

// A prompt that was said at an earlier wait asks for nothing at this one:
// the morning's "Stlač ENTER", after its Enter, waits for one more key.
TEST(Narrator, APauseUnderAPromptAlreadyAnsweredCues) {
    Listener l;
    Screen s;
    messageBox(s, {"Nadišiel nový deň."});
    writeAt(s, 35, 23, "Stlač ENTER");
    EXPECT_EQ(l.at(s, {}), (Lines{"Nadišiel nový deň.", "Stlač ENTER"}));
    EXPECT_EQ(l.at(s, {Cue::Pause}), Lines{Narrator::kAnyKey});
}

TEST(Narrator, TheStatusScreenSaysTheStandingRightAfterItsTitle) {
    Listener l;
    Screen s;
    s.clrScr();
    writeAt(s, 35, 2, "Status quo");
    writeAt(s, 10, 5, "Meno: Zazu Rodad");
    writeAt(s, 10, 6, "Vek: 26 rokov");
    writeAt(s, 10, 12, std::string(30, '-'));
    writeAt(s, 10, 13, "Deň: Pondelok");
    writeAt(s, 10, 14, "Čas: 8:00");
    writeAt(s, 10, 15, "Skóre: 0 bodov z 850 možných");
    writeAt(s, 10, 16, "Peniaze: 5000 Slovenských korún");
    writeAt(s, 10, 17, std::string(30, '-'));
    writeAt(s, 10, 18, "Organizácia Korvan 2 - Mestá bez zákonov (v1.1)");
    EXPECT_EQ(l.at(s, {Cue::Status, Cue::Pause}),
              (Lines{"Status quo", "Deň: Pondelok", "Čas: 8:00", "Skóre: 0 bodov z 850 možných",
                     "Peniaze: 5000 Slovenských korún", "Meno: Zazu Rodad", "Vek: 26 rokov",
                     "Organizácia Korvan 2 - Mestá bez zákonov (v1.1)", Narrator::kAnyKey}));
}

// The narrator's own words come in the language of the run; the screen's
// are read as they stand.
TEST(Narrator, ItsOwnWordsComeInTheLanguageOfTheRun) {
    setEdition(Language::English);
    Listener l;
    l.n.setAnswerIgnored(true);
    Screen s;
    messageBox(s, {"Type the name of the game you want to save:"});
    writeAt(s, 1, 1, " Go: ↑ - North, ↓ - South, ← - West, → - East");
    s.gotoXY(5, 20);
    Lines heard = l.at(s, {Cue::SaveName}, WaitKind::Line);
    for (const char* key : {"a", " ", "\b"}) {
        if (*key == '\b') {
            s.gotoXY(s.whereX() - 1, s.whereY());
            s.put(' ');
            s.gotoXY(s.whereX() - 1, s.whereY());
        } else {
            s.write(key);
        }
        for (std::string& line : l.at(s, {}, WaitKind::Line)) heard.push_back(line);
    }
    for (std::string& line : l.at(s, {Cue::Ignored}, WaitKind::Line)) heard.push_back(line);
    setEdition(Language::Slovak);
    EXPECT_EQ(
        heard,
        (Lines{"Go: up - North, down - South, left - West, right - East",
               "Type the name of the game you want to save:", "Type the name and press Enter.",
               "Backspace erases the last character, Esc the whole name.",
               "Enter with no name uses the name default.", "a", "space", "erased: space",
               "This key does nothing here."}));
    // The pause's cue, and the Slovak one where the run is Slovak.
    setEdition(Language::English);
    {
        Listener english;
        Screen t;
        messageBox(t, {"Nothing here."});
        EXPECT_EQ(english.at(t, {Cue::Pause}), (Lines{"Nothing here.", "Press a key."}));
    }
    setEdition(Language::Slovak);
    Listener slovak;
    Screen t;
    messageBox(t, {"Nič tu nie je."});
    EXPECT_EQ(slovak.at(t, {Cue::Pause}), (Lines{"Nič tu nie je.", Narrator::kAnyKey}));
}

// A list heard before: the entries that read as in the last list under the
// same title, two or more in a row, are one short cue with their keys
// (the headings among them with them); new and moved entries are said
// whole, and another title is another list. Every list is whole after the
// switch, and the whole screen has every entry.
TEST(Narrator, AListHeardBeforeSaysItsEntriesAsBeforeInOneCue) {
    Listener l;
    Screen s;
    // The choice dialog on a screen of its own, or the telephone's list in
    // the message box of the turn screen.
    const auto dialog = [&](const Lines& lines) {
        shade(s);
        s.setWindow(10, 3, 71, 20);
        s.clrScr();
        s.resetWindow();
        for (std::size_t i = 0; i < lines.size(); ++i)
            writeAt(s, 12, 4 + static_cast<int>(i), lines[i]);
    };
    const auto box = [&](const Lines& lines) {
        turnScreen(s, kHome);
        s.clearWritten();
        s.setWindow(3, 19, 78, 23);
        s.clrScr();
        s.resetWindow();
        for (std::size_t i = 0; i < lines.size(); ++i)
            writeAt(s, 5, 19 + static_cast<int>(i), lines[i]);
    };
    turnScreen(s, kHome);
    l.at(s, {Cue::Arrival, Cue::Command});
    const std::string use = "Vyber, čo chceš použiť:", here = "- na mieste:",
                      carried = "- z inventára:", dial = "Aké číslo vytočíš?";
    struct Step {
        const char* what;
        bool inBox;
        Lines screen;
        Lines said;
        bool switchedFirst = false;
    } steps[] = {
        {"the first list",
         false,
         {use, here, "1 - Telefón", carried, "3 - Peniaze", "4 - ID Kartu (vlastnú)"},
         {use, here, "1 - Telefón", carried, "3 - Peniaze", "4 - ID Kartu (vlastnú)"}},
        {"elsewhere, one more item",
         false,
         {use, carried, "3 - Peniaze", "4 - ID Kartu (vlastnú)", "5 - Lopatu"},
         {use, "3 až 4 ako predtým.", "5 - Lopatu"}},
        {"an item gone, the next moved up",
         false,
         {use, carried, "3 - Peniaze", "4 - Lopatu"},
         {use, carried, "3 - Peniaze", "4 - Lopatu"}},
        {"another title",
         false,
         {"Vyber, čo chceš preskúmať:", carried, "3 - Peniaze", "4 - Lopatu"},
         {"Vyber, čo chceš preskúmať:", carried, "3 - Peniaze", "4 - Lopatu"}},
        {"new things here, the items as before",
         false,
         {use, here, "1 - Telefón", "2 - Zoznam", carried, "3 - Peniaze", "4 - Lopatu"},
         {use, here, "1 - Telefón", "2 - Zoznam", "3 až 4 ako predtým."}},
        {"the same list again",
         false,
         {use, here, "1 - Telefón", "2 - Zoznam", carried, "3 - Peniaze", "4 - Lopatu"},
         {use, "1 až 4 ako predtým."}},
        {"the telephone's list",
         true,
         {dial, "1 - Falzifikátor", "2 - Hacker"},
         {dial, "1 - Falzifikátor", "2 - Hacker"}},
        {"the telephone's list with a new number",
         true,
         {dial, "1 - Falzifikátor", "2 - Hacker", "3 - Kamarát"},
         {dial, "1 až 2 ako predtým.", "3 - Kamarát"}},
        {"every list whole after the switch",
         false,
         {use, here, "1 - Telefón", "2 - Zoznam", carried, "3 - Peniaze", "4 - Lopatu"},
         {use, here, "1 - Telefón", "2 - Zoznam", carried, "3 - Peniaze", "4 - Lopatu"},
         true},
    };
    for (const Step& step : steps) {
        if (step.switchedFirst) l.n.switchPlaces();
        if (step.inBox) {
            box(step.screen);
        } else {
            dialog(step.screen);
        }
        // The whole screen has every entry, whatever the announcement said.
        const Lines whole = l.n.wholeScreen(s);
        EXPECT_EQ(l.at(s, {}), step.said) << step.what;
        if (!step.inBox) {
            EXPECT_EQ(whole, step.screen) << step.what;
        }
    }
}

// The status screen says its standing every time; of the rest, once heard,
// only the lines that changed; every line after the switch.
TEST(Narrator, TheStatusScreenAgainSaysTheStandingAndWhatChanged) {
    Listener l;
    Screen s;
    const auto status = [&](const char* clock, const char* age) {
        s.clrScr();
        writeAt(s, 35, 2, "Status quo");
        writeAt(s, 10, 5, "Meno: Zazu Rodad");
        writeAt(s, 10, 6, age);
        writeAt(s, 10, 13, "Deň: Pondelok");
        writeAt(s, 10, 14, clock);
        writeAt(s, 10, 15, "Skóre: 0 bodov z 850 možných");
        writeAt(s, 10, 16, "Peniaze: 5000 Slovenských korún");
        writeAt(s, 10, 18, "Organizácia Korvan 2 - Mestá bez zákonov (v1.1)");
    };
    const Lines standing{"Status quo", "Deň: Pondelok", "Čas: 8:00", "Skóre: 0 bodov z 850 možných",
                         "Peniaze: 5000 Slovenských korún"};
    const Lines rest{"Meno: Zazu Rodad", "Vek: 26 rokov",
                     "Organizácia Korvan 2 - Mestá bez zákonov (v1.1)"};
    struct Step {
        const char* clock;
        const char* age;
        Lines said;
        bool switchedFirst = false;
    } steps[] = {
        {"Čas: 8:00", "Vek: 26 rokov", with(standing, rest)},
        // Nothing changed: the standing all the same, since it is asked for.
        {"Čas: 8:00", "Vek: 26 rokov", standing},
        {"Čas: 9:30",
         "Vek: 27 rokov",
         {"Status quo", "Deň: Pondelok", "Čas: 9:30", "Skóre: 0 bodov z 850 možných",
          "Peniaze: 5000 Slovenských korún", "Vek: 27 rokov"}},
        {"Čas: 8:00", "Vek: 26 rokov", with(standing, rest), true},
    };
    for (const Step& step : steps) {
        if (step.switchedFirst) l.n.switchPlaces();
        status(step.clock, step.age);
        EXPECT_EQ(l.at(s, {Cue::Status, Cue::Pause}), with(step.said, {Narrator::kAnyKey}))
            << step.clock << " " << step.age;
    }
}

// A message with the first sentence of the last one that began so, but
// another: that sentence and what is new, and a prompt under it; the
// same message again is said whole, as is every message after the switch.
TEST(Narrator, AMessageLikeOneHeardBeforeSaysWhatIsNew) {
    Listener l;
    Screen s;
    const std::string evening = "Tak... už by si si konečne mohol aj odpočinúť.",
                      tv = "Zapol si televízor.", slept = "Tvrdo si zaspal.";
    struct Step {
        Lines message;
        const char* prompt;  // written under the message, or none
        Lines said;
        bool switchedFirst = false;
    } steps[] = {
        {{evening, tv, "Zahral si si hru: Civilization.", slept},
         nullptr,
         {evening, tv, "Zahral si si hru: Civilization.", slept}},
        {{evening, tv, "Zahral si si hru: Playboy.", slept},
         nullptr,
         {evening, "Zahral si si hru: Playboy."}},
        {{evening, tv, "Zahral si si hru: Playboy.", slept},
         nullptr,
         {evening, tv, "Zahral si si hru: Playboy.", slept}},
        {{"Nadišiel nový deň.", "Zobudil si sa."},
         "Stlač ENTER",
         {"Nadišiel nový deň.", "Zobudil si sa.", "Stlač ENTER"}},
        {{"Nadišiel nový deň.", "Zobudil si sa v hoteli."},
         "Stlač ENTER",
         {"Nadišiel nový deň.", "Zobudil si sa v hoteli.", "Stlač ENTER"}},
        {{"Nadišiel nový deň.", "Zobudil si sa v hoteli.", "Prší."},
         "Stlač ENTER",
         {"Nadišiel nový deň.", "Prší.", "Stlač ENTER"}},
        {{evening, tv, "Zahral si si hru: Doom.", slept},
         nullptr,
         {evening, tv, "Zahral si si hru: Doom.", slept},
         true},
    };
    for (const Step& step : steps) {
        if (step.switchedFirst) l.n.switchPlaces();
        messageBox(s, step.message);
        if (step.prompt) writeAt(s, 35, 23, step.prompt);
        EXPECT_EQ(l.at(s, {}), step.said) << step.said.back();
    }
}

}  // namespace
}  // namespace korvan
