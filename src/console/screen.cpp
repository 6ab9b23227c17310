/*
 * Stores the text screen as one row-by-row array of cells, with a parallel set of marks for the
 * cells written since the last clearing. The cursor is relative to the window and is added to the
 * window's corner to find a cell. Writing, clearing and scrolling all update cells and marks
 * together, whereas a change made through the non-const at() leaves no mark. Windows of full width
 * are handled as one block, narrower ones row by row.
 */
#include "console/screen.h"

#include <algorithm>
#include <array>

#include "console/kamenicky.h"

namespace korvan {

namespace {

// The marks of each whole row, and of the rows from each row on.
struct RowMasks {
    // Two spare entries let from[kRows + 1] exist and stay empty, so the row after the last can be
    // looked up like any other.
    std::array<Screen::CellSet, Screen::kRows + 2> row{}, from{};
    RowMasks() {
        for (int r = Screen::kRows; r >= 1; --r) {
            for (int c = 0; c < Screen::kCols; ++c) row[r].set((r - 1) * Screen::kCols + c);
            from[r] = from[r + 1] | row[r];
        }
    }
};

const RowMasks& rowMasks() {
    static const RowMasks masks;
    return masks;
}

}  // namespace

Screen::Screen() = default;

void Screen::setWindow(int x1, int y1, int x2, int y2) {
    // Together with the check in gotoXY this keeps the cursor inside the screen, which the
    // unchecked cell indexing depends on.
    if (x1 < 1 || y1 < 1 || x2 > kCols || y2 > kRows || x1 > x2 || y1 > y2) return;
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    cx_ = 1;
    cy_ = 1;
}

void Screen::gotoXY(int x, int y) {
    if (x < 1 || y < 1 || x > x2_ - x1_ + 1 || y > y2_ - y1_ + 1) return;
    cx_ = x;
    cy_ = y;
}

void Screen::clrScr() {
    const int width = x2_ - x1_ + 1;
    if (width == kCols) {
        std::fill_n(&at(1, y1_), (y2_ - y1_ + 1) * kCols, Cell{' ', attr_});
        // The sets are nested, so XOR leaves the window's own rows: from[3] ^ from[6] marks rows 3
        // to 5.
        written_ |= rowMasks().from[y1_] ^ rowMasks().from[y2_ + 1];
    } else {
        for (int r = y1_; r <= y2_; ++r) {
            std::fill_n(&at(x1_, r), width, Cell{' ', attr_});
            markRun(index(x1_, r), width);
        }
    }
    cx_ = 1;
    cy_ = 1;
}

void Screen::put(std::uint8_t ch) {
    const int i = index(x1_ + cx_ - 1, y1_ + cy_ - 1);
    cells_[i] = Cell{ch, attr_};
    written_.set(i);
    // Wraps at once after the last column, so a byte put in the window's bottom-right corner
    // scrolls the window.
    if (++cx_ > x2_ - x1_ + 1) newLine();
}

void Screen::write(std::string_view bytes) {
    // A run at a time: up to the end of the window's row, then a wrap.
    const int width = x2_ - x1_ + 1;
    while (!bytes.empty()) {
        // At least 1, because a full row has already wrapped, so each pass consumes bytes and the
        // loop ends.
        const auto room = static_cast<std::size_t>(width - cx_ + 1);
        const std::size_t n = std::min(bytes.size(), room);
        const int first = index(x1_ + cx_ - 1, y1_ + cy_ - 1);
        Cell* out = &cells_[static_cast<std::size_t>(first)];
        for (std::size_t i = 0; i < n; ++i)
            out[i] = Cell{static_cast<std::uint8_t>(bytes[i]), attr_};
        markRun(first, static_cast<int>(n));
        bytes.remove_prefix(n);
        cx_ += static_cast<int>(n);
        if (cx_ > width) newLine();
    }
}

void Screen::newLine() {
    cx_ = 1;
    if (cy_ < y2_ - y1_ + 1)
        ++cy_;
    else
        scrollUp();
}

void Screen::scrollUp() {
    const int width = x2_ - x1_ + 1;
    if (width == kCols) {
        // Whole rows: the window's rows are one block of cells and marks.
        const int first = index(1, y1_);
        const int moved = (y2_ - y1_) * kCols;
        std::copy_n(&cells_[static_cast<std::size_t>(first + kCols)], moved,
                    &cells_[static_cast<std::size_t>(first)]);
        // The rows that receive marks, all but the window's last. For rows 3 to 10, rows 3 to 9
        // take the marks of 4 to 10, and marks outside the window stay.
        const CellSet& moving = rowMasks().from[y1_] ^ rowMasks().from[y2_];
        written_ = (written_ & ~moving) | ((written_ >> kCols) & moving);
    } else {
        // Goes from the top down so that each row is copied before it is overwritten.
        for (int r = y1_; r < y2_; ++r) {
            std::copy_n(&at(x1_, r + 1), width, &at(x1_, r));
            for (int c = x1_; c <= x2_; ++c) written_[index(c, r)] = written_[index(c, r + 1)];
        }
    }
    std::fill_n(&at(x1_, y2_), width, Cell{' ', attr_});
    markRun(index(x1_, y2_), width);
}

std::string Screen::rowBytes(int row) const {
    std::string s(kCols, ' ');
    const Cell* cells = &at(1, row);
    for (int c = 0; c < kCols; ++c) s[static_cast<std::size_t>(c)] = static_cast<char>(cells[c].ch);
    return s;
}

void Screen::markRun(int first, int n) {
    // A run that is exactly one screen row is marked with its ready-made mask.
    if (n == kCols && first % kCols == 0) {
        written_ |= rowMasks().row[first / kCols + 1];
    } else {
        for (int i = first; i < first + n; ++i) written_[static_cast<std::size_t>(i)] = true;
    }
}

std::string Screen::rowText(int row) const {
    std::string bytes = rowBytes(row);
    while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0')) bytes.pop_back();
    return kam::toUtf8(bytes);
}

}  // namespace korvan
