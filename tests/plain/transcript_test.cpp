// The screens as lines of words: which rows are written at a wait, and what
// is left of a row once the frame, the shade and the padding are gone.
#include "plain/transcript.h"

#include <gtest/gtest.h>

#include "console/kamenicky.h"

namespace korvan::plain {
namespace {

using Lines = std::vector<std::string>;

std::string k(std::string_view utf8) { return kam::fromUtf8(std::string(utf8)); }

// The shaded screen with the game's frame on rows 4-17, as the turn screen
// draws it.
Screen framed() {
    Screen s;
    s.gotoXY(1, 1);
    s.write(std::string(Screen::kCols * (Screen::kRows - 1), '\xB0'));
    s.gotoXY(1, 4);
    s.write(k("┌") + std::string(78, '\xC4') + k("┐"));
    for (int r = 5; r <= 16; ++r) s.write(k("│") + std::string(78, ' ') + k("│"));
    s.write(k("└") + std::string(78, '\xC4') + k("┘"));
    return s;
}

void writeAt(Screen& s, int x, int y, std::string_view utf8) {
    s.gotoXY(x, y);
    s.write(k(utf8));
}

TEST(PlainWords, OnlyTheWordsOfARowAreLeft) {
    struct Case {
        std::string row;
        std::string words;
    } cases[] = {
        {"", ""},
        {std::string(80, '\xB0'), ""},
        {k("┌") + std::string(78, '\xC4') + k("┐"), ""},
        {k("│ Vidíš: kamene.") + std::string(63, ' ') + k("│"), k("Vidíš: kamene.")},
        {k("  Deň: 1   Čas: 8:00  "), k("Deň: 1   Čas: 8:00")},
        // Layout blanks shrink to three; so does a frame between two texts.
        {k("Korvan 2") + std::string(7, ' ') + k("Deň: 1"), k("Korvan 2   Deň: 1")},
        {k("1 - Áno ░░░│░ 2 - Nie"), k("1 - Áno   2 - Nie")},
        // The arrows of the command bar are words, not frame.
        {std::string(" Choď na: ↑ - Sever, ↓ - Juh"_k),
         std::string("Choď na: ↑ - Sever, ↓ - Juh"_k)},
        {std::string("\0a\0", 3), "a"},
        // The no-break space (0xFF) is a blank like the others.
        {"\xFF\xFF" + k("Áno") + "\xFF" + k("Nie") + std::string(9, '\xFF') + "x\xFF",
         k("Áno Nie   x")},
    };
    for (const auto& c : cases) EXPECT_EQ(wordsOf(c.row), c.words) << kam::toUtf8(c.row);
}

TEST(PlainTranscript, ARowIsWrittenWhenItsWordsChange) {
    Transcript t;
    Screen s = framed();
    writeAt(s, 3, 5, "Si doma.");
    writeAt(s, 1, 25, "Deň: 1   Čas: 8:00");
    // The frame and the shade give nothing; the words top to bottom.
    EXPECT_EQ(t.update(s, WaitKind::Key), (Lines{k("Si doma."), k("Deň: 1   Čas: 8:00")}));
    // Nothing changed: nothing written, not even for another colour.
    s.textColor(Yellow);
    writeAt(s, 3, 5, "Si doma.");
    EXPECT_EQ(t.update(s, WaitKind::Key), Lines{});
    // Only the row that changed.
    writeAt(s, 1, 25, "Deň: 1   Čas: 8:30");
    EXPECT_EQ(t.update(s, WaitKind::Delay), (Lines{k("Deň: 1   Čas: 8:30")}));
}

TEST(PlainTranscript, AMessageThatWentAndCameBackIsWrittenAgain) {
    Transcript t;
    Screen s = framed();
    writeAt(s, 1, 21, "- Na sever sa nedá ísť!");
    EXPECT_EQ(t.update(s, WaitKind::Delay), Lines{k("- Na sever sa nedá ísť!")});
    writeAt(s, 1, 21, std::string(29, ' '));
    EXPECT_EQ(t.update(s, WaitKind::Key), Lines{});
    writeAt(s, 1, 21, "- Na sever sa nedá ísť!");
    EXPECT_EQ(t.update(s, WaitKind::Delay), Lines{k("- Na sever sa nedá ísť!")});
}

TEST(PlainTranscript, ATypedLineIsWrittenOnceWhenTheTypingEnds) {
    Transcript t;
    Screen s = framed();
    writeAt(s, 5, 19, "Meno súboru:");
    s.gotoXY(5, 20);
    // The question at the first wait of the line.
    EXPECT_EQ(t.update(s, WaitKind::Line), Lines{k("Meno súboru:")});
    for (char c : std::string("hra")) {
        s.put(static_cast<std::uint8_t>(c));
        EXPECT_EQ(t.update(s, WaitKind::Line), Lines{}) << c;
    }
    // Enter: the next screen comes after the typed line.
    writeAt(s, 5, 21, "Uložené.");
    EXPECT_EQ(t.update(s, WaitKind::Key), (Lines{"hra", k("Uložené.")}));

    // A prompt on the row of the typing: the prompt first, the whole row
    // at the end; a line cut short by the end of the program is still
    // written.
    writeAt(s, 5, 22, "Meno: ");
    EXPECT_EQ(t.update(s, WaitKind::Line), Lines{k("Meno:")});
    s.put('x');
    EXPECT_EQ(t.update(s, WaitKind::Line), Lines{});
    EXPECT_EQ(t.close(), Lines{k("Meno: x")});
    EXPECT_EQ(t.close(), Lines{});
}

}  // namespace
}  // namespace korvan::plain
