// The narrator on screens drawn as the game draws them: what a listener
// hears at each wait.
#include "narrator/narrator.h"

#include <gtest/gtest.h>

#include "console/kamenicky.h"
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
    EXPECT_EQ(
        l.n.wholeScreen(s),
        (Lines{"Choď na: hore - Sever, dole - Juh, vľavo - Západ, vpravo - Východ",
               "H - Hľadaj, Q - Stav", "I - Inventár, X - Koniec", "Ulica.",
               "Na juh sa vrátiš domov.", "Nevidíš nič zaujímavého.", "Môžeš ísť na: sever, juh,",
               "Organizácia Korvan 2 - Mestá bez zákonov, Deň: 1, Čas: 9:00, Skóre: 5"}));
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

}  // namespace
}  // namespace korvan
