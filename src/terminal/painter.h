// The drawing of the terminal front: the game's 80x25 screen through
// ncurses, centred in the terminal's window and updated with just the cells
// that changed since the last update.
#pragma once

#include <array>
#include <map>
#include <string>

#include "console/screen.h"
#include "terminal/wire.h"

namespace korvan::termdraw {

class Painter {
public:
    Painter() = default;
    // Needs the terminal's ncurses screen, with its colours started. With
    // `vgaColours` the screen is drawn in the VGA adapter's own colours, as
    // 24-bit colour, where the painter draws without ncurses (a UTF-8
    // locale); else in the terminal's sixteen.
    explicit Painter(bool utf8, bool vgaColours = false);

    // The terminal's window is `rows` x `cols`; everything is drawn anew at
    // the next paint.
    void resize(int rows, int cols);
    // The window cannot show the game's screen; a message asks for more.
    bool tooSmall() const { return tooSmall_; }
    // The terminal's contents are not to be trusted: the next paint draws
    // everything.
    void invalidate() { repaint_ = true; }

    // Brings the terminal up to date with `screen`; `bell` rings the
    // terminal's bell with it.
    void paint(const Screen& screen, bool bell);

    // A row of `screen` as text for the terminal's normal screen, in the
    // characters of the locale, without trailing blanks.
    std::string rowForShell(const Screen& screen, int row) const;

private:
    // How one Kamenický byte is drawn.
    struct Look {
        wchar_t wide = 0;  // the character itself, when the terminal has it
        char drawing = 0;  // else a line-drawing character of the terminal
        char ascii = ' ';  // else this
    };

    // How the cells of one attribute byte are drawn.
    struct Style {
        bool known = false;
        unsigned attrs = 0;
        short pair = 0;
    };

    void drawCell(int y, int x, const Cell& cell, bool ownColours = true);
    // n cells of a row from column x on, in one call.
    void drawRun(int y, int x, const Cell* cells, int n);
    const Style& styleFor(std::uint8_t attr);
    // The changed cells of a screen row, in the terminal's own sequences.
    void sendRow(int y, const Cell* now, const Cell* was);
    void drawTooSmall();
    void attributesFor(const Cell& cell, unsigned& attrs, short& pair);
    short pairFor(short fg, short bg);

    bool utf8_ = false;
    bool colors_ = false;
    // Around each update, where the terminal knows synchronized output.
    std::string syncBegin_, syncEnd_;
    std::array<Look, 256> looks_{};
    std::map<int, short> pairs_;
    std::array<Style, 256> styles_{};
    // Drawing without ncurses's update, where the terminal allows it: the
    // bytes of each Kamenický byte.
    bool direct_ = false;
    Wire wire_;
    std::array<std::string, 256> glyphs_{};
    std::array<bool, 256> blank_{};              // by byte: drawn as a blank
    std::array<Wire::Style, 256> wireStyles_{};  // by attribute byte
    std::array<bool, 256> erasable_{};           // by attribute byte: blanks erase
    short nextPair_ = 1;

    Screen drawn_;  // what the game area of the terminal shows
    bool drawnValid_ = false;
    bool tooSmall_ = false;
    bool repaint_ = true;
    int rows_ = 0, cols_ = 0;
    int top_ = 0, left_ = 0;  // where the game's screen starts
    int cursorShown_ = -1;
};

}  // namespace korvan::termdraw
