// The 80x25 colour text screen, kept as a buffer of cells.
//
// It behaves as the DOS text console did: an output window, a cursor relative
// to that window, text that wraps after the window's last column, and a line
// end or wrap on the window's last row that scrolls the window up by one row.
// The game writes here; a front shows the buffer when the game waits.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvan {

enum Color : std::uint8_t {
    Black = 0,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGray,
    DarkGray,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};

struct Cell {
    std::uint8_t ch = ' ';
    // Low nibble: text colour (0-15); bits 4-6: background (0-7).
    std::uint8_t attr = LightGray;

    std::uint8_t fg() const { return attr & 0x0F; }
    std::uint8_t bg() const { return (attr >> 4) & 0x07; }
    bool operator==(const Cell&) const = default;
};

class Screen {
public:
    static constexpr int kCols = 80;
    static constexpr int kRows = 25;

    Screen();

    // Output window in screen coordinates (1-based, inclusive). An invalid
    // rectangle is ignored. The cursor goes to the window's top-left corner.
    void setWindow(int x1, int y1, int x2, int y2);
    void resetWindow() { setWindow(1, 1, kCols, kRows); }

    // Cursor position relative to the window; a target outside the window is
    // ignored and the cursor stays where it was.
    void gotoXY(int x, int y);
    int whereX() const { return cx_; }
    int whereY() const { return cy_; }

    void textColor(int c) { attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (c & 0x0F)); }
    void textBackground(int c) {
        attr_ = static_cast<std::uint8_t>((attr_ & 0x0F) | ((c & 0x07) << 4));
    }
    std::uint8_t textAttr() const { return attr_; }

    // Fills the window with blanks in the current colours; cursor home.
    void clrScr();

    // Writes bytes at the cursor, each as a screen character (control bytes
    // show their glyphs).
    void write(std::string_view bytes);
    void put(std::uint8_t ch);
    // Moves to column 1 of the next row, scrolling on the window's last row.
    void newLine();
    void writeLn(std::string_view bytes = {}) {
        write(bytes);
        newLine();
    }

    void setCursorVisible(bool v) { cursorVisible_ = v; }
    bool cursorVisible() const { return cursorVisible_; }

    // Absolute screen access, 1-based.
    const Cell& at(int col, int row) const { return cells_[index(col, row)]; }
    Cell& at(int col, int row) { return cells_[index(col, row)]; }

    // The bytes of a screen row, all 80 of them.
    std::string rowBytes(int row) const;
    // A screen row as UTF-8 glyphs, trailing blanks cut off (for tests and
    // for printing the last screen when the game ends).
    std::string rowText(int row) const;

    int windowLeft() const { return x1_; }
    int windowTop() const { return y1_; }
    int windowRight() const { return x2_; }
    int windowBottom() const { return y2_; }

    bool operator==(const Screen& o) const { return cells_ == o.cells_; }

    // The cells written since clearWritten() (by a write, a clear or a
    // scroll), also where the new cell equals the old one: a command that
    // shows again what the screen already holds has still said it. A scroll
    // moves the marks with the cells. Indexed (row - 1) * kCols + (col - 1).
    using CellSet = std::bitset<kCols * kRows>;
    const CellSet& written() const { return written_; }
    bool wasWritten(int col, int row) const { return written_[index(col, row)]; }
    void clearWritten() { written_.reset(); }

private:
    static int index(int col, int row) { return (row - 1) * kCols + (col - 1); }
    void scrollUp();
    // Marks n cells from index `first` on.
    void markRun(int first, int n);

    std::array<Cell, kCols * kRows> cells_{};
    CellSet written_;
    int x1_ = 1, y1_ = 1, x2_ = kCols, y2_ = kRows;
    int cx_ = 1, cy_ = 1;  // relative to the window
    std::uint8_t attr_ = LightGray;
    bool cursorVisible_ = true;
};

}  // namespace korvan
