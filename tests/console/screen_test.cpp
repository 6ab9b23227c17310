/*
 * Checks the text screen on its own: where written bytes land, how wrapping, line ends and
 * scrolling behave inside a window, and which cells carry a mark as written. The tests act on a
 * new Screen and compare rows, colours, marks and the cursor. Writing and cursor moves are
 * relative to the current window, while at, rowBytes and wasWritten take coordinates of the whole
 * screen, so the expected values often need converting. The tests of marks call clearWritten after
 * their preparation, so that they see just the writes that follow it.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvan {
namespace {

// n must not be negative: the cast would turn it into a huge length. The padding in ScreenCases
// therefore needs texts of at most 80 bytes.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(Screen, ShadeFillOfTheWholeScreenLeavesTheLastRowBlank) {
    Screen s;
    s.textBackground(LightGray);
    s.textColor(Black);
    s.clrScr();
    // The last of the 2000 bytes lands in column 80 of row 25. The cursor wraps at once, not at
    // the next byte, and so scrolls the screen: 24 shaded rows remain above a blank one.
    s.write(std::string(80 * 25, '\xB0'));
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(s.rowBytes(r), std::string(80, '\xB0')) << r;
    EXPECT_EQ(s.rowBytes(25), blanks(80));
    // 0x70 is background 7, LightGray, over foreground 0, Black.
    EXPECT_EQ(s.at(1, 25).attr, 0x70);  // cleared in the current colours
    EXPECT_EQ(s.whereX(), 1);
    EXPECT_EQ(s.whereY(), 25);
}

// One behaviour of the screen: the calls to make, the rows to compare over their full width and
// the cursor afterwards. Rows that are not listed are not checked.
struct Case {
    const char* name;
    std::function<void(Screen&)> act;
    std::vector<std::pair<int, std::string>> rows;  // row, expected bytes (blank-padded)
    int x, y;                                       // cursor afterwards, relative to the window
};

class ScreenCases : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenCases, Behaves) {
    const Case& c = GetParam();
    Screen s;
    c.act(s);
    for (const auto& [row, text] : c.rows) {
        // Padding to 80 makes leftovers behind the expected text fail too.
        std::string expected = text + blanks(80 - static_cast<int>(text.size()));
        EXPECT_EQ(s.rowBytes(row), expected) << "row " << row;
    }
    EXPECT_EQ(s.whereX(), c.x);
    EXPECT_EQ(s.whereY(), c.y);
}

// The name of a case becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(All, ScreenCases,
                         ::testing::Values(Case{"WrapAfterLastColumn",
                                                [](Screen& s) {
                                                    s.write(std::string(80, 'a') + "bcd");
                                                },
                                                {{1, std::string(80, 'a')}, {2, "bcd"}},
                                                4,
                                                2},
                                           Case{"LineEndGoesToColumnOne",
                                                [](Screen& s) {
                                                    s.gotoXY(5, 3);
                                                    // The line end returns to column 1, not to column 5
                                                    // where the line began.
                                                    s.writeLn("ab");
                                                    s.write("c");
                                                },
                                                {{3, "    ab"}, {4, "c"}},
                                                2,
                                                4},
                                           Case{"LineEndOnLastRowScrolls",
                                                [](Screen& s) {
                                                    s.writeLn("first");
                                                    s.writeLn("second");
                                                    s.gotoXY(3, 25);
                                                    // The line end on row 25 moves all rows up: "first"
                                                    // is lost, "second" becomes row 1, "last" ends on
                                                    // row 24 and the cursor stays on row 25.
                                                    s.writeLn("last");
                                                },
                                                {{1, "second"}, {24, "  last"}, {25, ""}},
                                                1,
                                                25},
                                           Case{"WrapOnLastRowScrolls",
                                                [](Screen& s) {
                                                    s.writeLn("top");
                                                    s.gotoXY(79, 25);
                                                    // "x" and "y" fill columns 79 and 80. The wrap after
                                                    // "y" scrolls, so "z" starts the new last row and
                                                    // "top" has left the screen.
                                                    s.write("xyz");
                                                },
                                                {{1, ""}, {24, blanks(78) + "xy"}, {25, "z"}},
                                                2,
                                                25},
                                           Case{"WindowMovesCursorToItsCorner",
                                                [](Screen& s) {
                                                    s.setWindow(10, 3, 71, 20);
                                                    s.write("X");
                                                    // Relative to the window's corner at 10,3: column 10
                                                    // + 3 - 1 = 12, row 3 + 4 - 1 = 6.
                                                    s.gotoXY(3, 4);
                                                    s.write("Y");
                                                },
                                                {{3, blanks(9) + "X"}, {6, blanks(11) + "Y"}},
                                                4,
                                                4},
                                           Case{"WrapInsideAWindow",
                                                [](Screen& s) {
                                                    s.setWindow(3, 12, 10, 16);
                                                    // Columns 3 to 10 hold eight characters, so "i"
                                                    // wraps to the window's left edge, not to column 1
                                                    // of the screen.
                                                    s.write("abcdefghij");
                                                },
                                                {{12, "  abcdefgh"}, {13, "  ij"}},
                                                3,
                                                2},
                                           Case{"MoveOutsideTheWindowIsIgnored",
                                                [](Screen& s) {
                                                    s.setWindow(3, 12, 78, 16);
                                                    // The last valid move. The window is 76 columns by 5
                                                    // rows, so column 77, row 6 and column 0 are refused
                                                    // whole, not clamped, and "k" lands at column 4 of
                                                    // row 13.
                                                    s.gotoXY(2, 2);
                                                    s.gotoXY(77, 1);
                                                    s.gotoXY(1, 6);
                                                    s.gotoXY(0, 1);
                                                    s.write("k");
                                                },
                                                {{13, "   k"}},
                                                3,
                                                2},
                                           Case{"ScrollStaysInsideTheWindow",
                                                [](Screen& s) {
                                                    s.write(std::string(80, '#'));
                                                    s.write(std::string(80, '#'));
                                                    s.write(std::string(80, '#'));
                                                    s.setWindow(3, 1, 5, 2);
                                                    s.writeLn("ab");
                                                    // The line end on the window's second row scrolls
                                                    // columns 3 to 5 alone. "cd" moves up with the "#"
                                                    // beside it, and the row it leaves becomes three
                                                    // blanks.
                                                    s.writeLn("cd");
                                                },
                                                {{1, "##cd" + std::string(76, '#')},
                                                 {2, "##   " + std::string(75, '#')},
                                                 {3, std::string(80, '#')}},
                                                1,
                                                2},
                                           Case{"ClearFillsOnlyTheWindow",
                                                [](Screen& s) {
                                                    s.write(std::string(160, '.'));
                                                    s.setWindow(3, 1, 6, 1);
                                                    s.gotoXY(2, 1);
                                                    // Also takes the cursor back to the window's corner,
                                                    // from column 2 to column 1.
                                                    s.clrScr();
                                                },
                                                {{1, ".." + blanks(4) + std::string(74, '.')},
                                                 {2, std::string(80, '.')}},
                                                1,
                                                1},
                                           Case{"InvalidWindowIsIgnored",
                                                [](Screen& s) {
                                                    s.gotoXY(4, 4);
                                                    // The right edge lies left of the left one; the next
                                                    // call goes past column 80. An accepted window would
                                                    // move the cursor to its corner, so "q" at 4,4
                                                    // proves that both were dropped.
                                                    s.setWindow(10, 5, 5, 20);
                                                    s.setWindow(1, 1, 81, 25);
                                                    s.write("q");
                                                },
                                                {{4, "   q"}},
                                                5,
                                                4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Screen, CellsKeepTheirColours) {
    Screen s;
    s.textBackground(LightGray);
    s.textColor(Black);
    s.write("a");
    // Changing the colours affects later writes, not the cells already on the screen.
    s.textBackground(Black);
    s.textColor(Yellow);
    s.write("b");
    EXPECT_EQ(s.at(1, 1).fg(), Black);
    EXPECT_EQ(s.at(1, 1).bg(), LightGray);
    EXPECT_EQ(s.at(2, 1).fg(), Yellow);
    EXPECT_EQ(s.at(2, 1).bg(), Black);
}

}  // namespace
}  // namespace korvan

namespace korvan {
namespace {

// The marks of written cells: what a listener is told was said at a wait.
TEST(ScreenWritten, MarksEveryWrittenCellAlsoWhenItReadsAsBefore) {
    Screen s;
    s.gotoXY(3, 2);
    s.write("ab");
    // Forgets the marks and leaves the text, so that the second write puts the same bytes over
    // themselves.
    s.clearWritten();
    s.gotoXY(3, 2);
    s.write("ab");  // the same text again
    EXPECT_TRUE(s.wasWritten(3, 2));
    EXPECT_TRUE(s.wasWritten(4, 2));
    EXPECT_FALSE(s.wasWritten(5, 2));
    EXPECT_EQ(s.written().count(), 2u);
}

TEST(ScreenWritten, AScrollMovesTheMarksWithTheCellsAndMarksTheNewRow) {
    Screen s;
    s.setWindow(1, 10, 80, 12);
    s.clearWritten();
    s.gotoXY(1, 2);
    s.write("x");  // row 11
    s.gotoXY(1, 3);
    s.newLine();  // scrolls rows 10-12 up by one
    EXPECT_TRUE(s.wasWritten(1, 10));
    // Row 11 takes over the state of row 12, which was unmarked. Marks travel with their cells and
    // leave nothing behind.
    EXPECT_FALSE(s.wasWritten(1, 11));
    // The blank row that a scroll brings in counts as written, up to its last column.
    EXPECT_TRUE(s.wasWritten(80, 12));
    EXPECT_FALSE(s.wasWritten(1, 9));
}

TEST(ScreenWritten, AScrollInANarrowWindowMovesTheMarksOfEveryColumn) {
    // Marks in the window's first and last columns, and one beside it
    // outside: a scroll moves the window's marks up with their cells, the
    // last column's too, and leaves the outside alone.
    struct Window {
        int x1, y1, x2, y2;
    };
    // The widths are 22, 1 and 78 columns. In the window of one column "a" and "z" share a cell,
    // and "z", written later, is the one that stays. No window may reach column 80, since the "o"
    // needs the column beside it.
    for (const Window w : {Window{20, 5, 41, 7}, Window{5, 10, 5, 12}, Window{2, 20, 79, 22}}) {
        SCOPED_TRACE(std::to_string(w.x1) + "-" + std::to_string(w.x2));
        Screen s;
        s.clearWritten();
        // Done before setWindow, while the coordinates are still those of the whole screen. Inside
        // the window this move would be refused.
        s.gotoXY(w.x2 + 1, w.y1 + 1);  // beside the window, on its middle row
        s.write("o");
        s.setWindow(w.x1, w.y1, w.x2, w.y2);
        s.gotoXY(1, 2);
        s.write("a");
        s.gotoXY(w.x2 - w.x1 + 1, 2);
        // Wraps to the window's third row, which is its last, so nothing scrolls before newLine
        // does.
        s.write("z");
        s.gotoXY(1, 3);
        s.newLine();  // scrolls the window up by one
        EXPECT_TRUE(s.wasWritten(w.x1, w.y1));
        EXPECT_TRUE(s.wasWritten(w.x2, w.y1));
        EXPECT_FALSE(s.wasWritten(w.x1, w.y1 + 1));
        EXPECT_FALSE(s.wasWritten(w.x2, w.y1 + 1));
        EXPECT_TRUE(s.wasWritten(w.x2, w.y2));  // the new row
        EXPECT_TRUE(s.wasWritten(w.x2 + 1, w.y1 + 1));
        EXPECT_EQ(s.at(w.x2, w.y1).ch, 'z');
    }
}

}  // namespace
}  // namespace korvan

namespace korvan {
namespace {

// Writing a text in runs shows and marks what writing it byte by byte does,
// in any window: wraps, scrolls and marks moved with their cells.
TEST(ScreenRuns, AWrittenTextEqualsItsBytesPutOneByOne) {
    struct Window {
        int x1, y1, x2, y2;
    };
    // The whole screen, three rows of full width, a narrow window and one of a single row, in
    // which each wrap scrolls at once.
    const Window windows[] = {{1, 1, 80, 25}, {1, 10, 80, 12}, {20, 5, 41, 9}, {3, 7, 60, 7}};
    std::string text;
    // 2037 printable bytes, 37 more than the screen holds, so that the longest text scrolls in all
    // the windows. The pattern repeats after 90, which none of the widths divides, so neighbouring
    // rows differ and a misplaced one is noticed.
    for (int i = 0; i < 80 * 25 + 37; ++i) text += static_cast<char>('!' + i % 90);
    for (const Window& w : windows) {
        for (const std::size_t length :
             {std::size_t{1}, std::size_t{22}, std::size_t{81}, std::size_t{250}, text.size()}) {
            Screen runs, bytes;
            for (Screen* s : {&runs, &bytes}) {
                s->write(std::string(600, '#'));  // something under the window
                s->setWindow(w.x1, w.y1, w.x2, w.y2);
                // Starting in column 2 makes the first run shorter than a row: 22 bytes already
                // wrap in the window of 22 columns, and 81 wrap on the full width.
                s->gotoXY(2, 1);
                s->clearWritten();
                s->textColor(Yellow);
            }
            runs.write(std::string_view(text).substr(0, length));
            for (std::size_t i = 0; i < length; ++i) bytes.put(static_cast<std::uint8_t>(text[i]));
            const std::string at = std::to_string(w.x1) + "," + std::to_string(w.y1) + " length " +
                                   std::to_string(length);
            EXPECT_TRUE(runs == bytes) << at;
            // The marks are compared apart from the screens, so a difference in them is reported
            // on its own.
            EXPECT_EQ(runs.written(), bytes.written()) << at;
            EXPECT_EQ(runs.whereX(), bytes.whereX()) << at;
            EXPECT_EQ(runs.whereY(), bytes.whereY()) << at;
        }
        // A clear marks the window's cells and nothing else.
        Screen s;
        s.setWindow(w.x1, w.y1, w.x2, w.y2);
        s.clearWritten();
        s.clrScr();
        // Goes over all the cells of the screen, so a mark missing inside the window fails just as
        // one too many outside it.
        for (int r = 1; r <= Screen::kRows; ++r)
            for (int c = 1; c <= Screen::kCols; ++c)
                ASSERT_EQ(s.wasWritten(c, r), c >= w.x1 && c <= w.x2 && r >= w.y1 && r <= w.y2)
                    << c << "," << r;
    }
}

}  // namespace
}  // namespace korvan
