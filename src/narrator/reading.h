// Reading the text screen as a listener hears it: the words of the cells
// without the drawing around them, the lines that the screen broke at its
// width joined again, and the sentences of what is joined.
//
// All text leaves here as UTF-8; the cells' Kamenický bytes are read in
// one place, textOfCell().
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace korvan::narration {

// A stretch of words on one row: columns col..end (1-based, inclusive).
struct Piece {
    int row = 0;
    int col = 0;
    int end = 0;
    std::string text;  // UTF-8, single blanks between its words
};

// Which cells of the screen are read.
enum class Cells {
    All,      // everything on screen
    Written,  // only the cells written since the last wait
};

// The pieces of one row between columns `from` and `to`. Frame, shade and
// block characters, blanks, the screen glyphs of the control bytes and runs
// of three or more of "*", "-" or "=" carry no words; the arrows become the
// words "hore", "dole", "vľavo" and "vpravo". Words that blanks alone keep
// apart stay in one piece; a drawing between them makes two. With
// `splitAtGaps`, three or more blanks also make two pieces (the fields of
// a line laid out in columns).
std::vector<Piece> piecesOf(const Screen& screen, int row, Cells cells, int from = 1,
                            int to = Screen::kCols, bool splitAtGaps = false);

// The pieces of rows `top` to `bottom`, top to bottom, each row between
// columns `from` and `to`.
std::vector<Piece> piecesOf(const Screen& screen, int top, int bottom, Cells cells, int from = 1,
                            int to = Screen::kCols);

// Joins the pieces that the screen's width broke apart: a piece continues
// the one on the row above when it starts in the same column and begins
// with a small letter, or when that one is a long line that its first word
// would not have fitted after (the text went on rather than ending). An
// item of a list ("- " and its text) always starts anew, and its text goes
// on in the column after the dash.
std::vector<std::string> paragraphs(const std::vector<Piece>& pieces);

// The sentences of a paragraph: split after ".", "!" or "?" (with any
// closing quote or bracket) and a blank, where the next word does not begin
// with a small letter.
std::vector<std::string> sentences(std::string_view paragraph);

// The glyphs of the cells from index `from` up to but without `to` (index:
// (row - 1) * kCols + (col - 1)), blanks and all.
std::string cellsText(const Screen& screen, int from, int to);

// A number of this many digits or more is said in groups of digits.
inline constexpr std::size_t kLongNumber = 7;

// The text with each long number (kLongNumber digits or more, not starting
// with 0, which reads digit by digit anyway) in groups of three digits from
// the right, apart by blanks, so that a voice says the groups rather than
// trillions: "32 545 390 681 990".
std::string groupedDigits(std::string_view text);

// paragraphs() and then sentences(), one sentence a line, long numbers in
// groups.
std::vector<std::string> spoken(const std::vector<Piece>& pieces);

}  // namespace korvan::narration
