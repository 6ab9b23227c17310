// What the terminal front sends to draw: the terminal's own escape
// sequences (from its terminfo entry) for runs of cells, written into one
// buffer per update. The painter knows which cells changed, so the update
// needs no second screen to compare.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvan::termdraw {

class Wire {
public:
    // How a cell looks: the attributes and the terminal's colours (-1: the
    // terminal's own).
    struct Style {
        bool bold = false;
        bool reverse = false;
        short fg = -1, bg = -1;
        bool operator==(const Style&) const = default;
    };

    Wire() = default;
    // Reads the current ncurses terminal's entry; check usable().
    static Wire ofTerminal();
    // Whether the terminal has what drawing needs: addressing the cursor,
    // clearing, the normal attributes, and colours where `colours` says.
    bool usable(bool colours) const;
    // Colour c (0-15, 0-7 for the background) becomes rgb[c] (0xRRGGBB),
    // in the 24-bit colour sequences of ISO 8613-6, for a terminal that
    // shows them.
    void useRgb(const std::uint32_t (&rgb)[16]);

    // The terminal's window, `rows` x `cols`.
    void resize(int rows, int cols);

    // Clears the terminal; what it shows is then blank in its own colours.
    void clear();
    // Moves the cursor to row y, column x (from 0).
    void moveTo(int y, int x);
    // The bytes of one cell at the cursor.
    void put(const Style& style, std::string_view glyph);
    // n blanks of `style` from the cursor on, the cursor staying there.
    // False if the terminal cannot erase in colour: write the blanks.
    bool erase(const Style& style, int n);
    // Blanks of `style` from the cursor to the end of the line.
    bool eraseToEnd(const Style& style);
    // What erasing n blanks costs, in bytes (a big number when it cannot).
    std::size_t eraseCost(int n) const;
    std::size_t moveCost(int y, int x) const;
    // Whether the terminal would scroll when the last cell of its window is
    // written.
    bool scrollsAtLastCell() const { return autoMargin_ && !eatsNewline_; }
    bool cursorAt(int y, int x) const { return y == y_ && x == x_; }

    // Ends the update: the normal attributes again. The bytes to send, and
    // a new buffer.
    std::string take();

private:
    void setStyle(const Style& style);
    // The shortest way to move the cursor to (y, x), and the sequences of
    // the capabilities with parameters, each filled in once.
    std::string_view move(int y, int x) const;
    const std::string& cup(int y, int x) const;
    const std::string& filled(std::vector<std::string>& table, const std::string& capability, int n,
                              const char* before = "") const;

    std::string cup_, clear_, sgr0_, op_, bold_, rev_, ech_, el_, hpa_, vpa_;
    std::array<std::string, 16> setaf_{};
    std::array<std::string, 8> setab_{};
    bool backColourErase_ = false, autoMargin_ = false, eatsNewline_ = false;

    mutable std::unordered_map<int, std::string> cups_;
    mutable std::vector<std::string> hpas_, crVpas_, echs_;

    std::string out_;
    Style style_{};
    int y_ = -1, x_ = -1;  // where the cursor is, -1 when not known
    int rows_ = 0, cols_ = 0;
};

}  // namespace korvan::termdraw
