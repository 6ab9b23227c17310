#define NCURSES_NOMACROS
#include "terminal/painter.h"

#include <curses.h>
#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string_view>
#include <vector>

#include "console/kamenicky.h"
#include "console/vga_palette.h"
#include "language/texts.h"
#include "tty/terminal_glyphs.h"
#include "tty/terminfo.h"

namespace korvan::termdraw {

namespace {

// DOS colours 0-7 as curses colours.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Writes straight to the terminal, past ncurses (whose buffer is empty
// before and after an update).
void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

Painter::Painter(bool utf8, bool vgaColours) : utf8_(utf8) {
    // The extended capability Sync takes 1 to begin a frame and 2 to end it.
    syncBegin_ = tty::terminfoString("Sync", 1);
    syncEnd_ = tty::terminfoString("Sync", 2);
    if (has_colors()) {
        start_color();
        colors_ = COLORS >= 8 && COLOR_PAIRS >= 2;
        // The blank of the window is the terminal's own: a terminal that
        // cannot clear in a colour (no background colour erase) can then
        // still clear the whole of it at a repaint, instead of being sent a
        // screenful of blanks before the game's screen.
        use_default_colors();
    }
    for (int b = 0; b < 256; ++b) {
        Look& look = looks_[static_cast<std::size_t>(b)];
        const auto byte = static_cast<std::uint8_t>(b);
        const tty::GlyphFallback fb = tty::glyphFallback(byte);
        look.ascii = fb.ascii;
        char32_t c = kam::glyph(byte);
        if (c == U'\u00A0') c = U' ';
        if (c < 0x80) {
            look.ascii = static_cast<char>(c);
            continue;
        }
        const auto w = static_cast<wchar_t>(c);
        // The character itself where the locale has it and it takes one cell.
        const bool has = utf8_ ? ::wcwidth(w) == 1 : ::wctob(w) != EOF;
        if (has)
            look.wide = w;
        else
            look.drawing = fb.drawing;
    }
    // Drawn directly in a UTF-8 locale where every glyph is a character of
    // it; else (line drawing of the terminal, a locale's own codeset) by
    // ncurses, which knows their ways.
    wire_ = Wire::ofTerminal();
    direct_ = utf8_ && wire_.usable(colors_);
    // The VGA colours by their own numbers.
    const bool vga = vgaColours && colors_ && direct_;
    if (vga) wire_.useRgb(vga::kPalette);
    for (int a = 0; a < 256; ++a) {
        // The attributes and colours of attributesFor(), in the terminal's terms.
        const Cell cell{' ', static_cast<std::uint8_t>(a)};
        Wire::Style& style = wireStyles_[static_cast<std::size_t>(a)];
        if (vga) {
            style.fg = cell.fg();
            style.bg = cell.bg();
        } else if (!colors_) {
            style.reverse = cell.bg() != Black;
            style.bold = cell.fg() >= DarkGray;
        } else {
            style.fg = kCursesColor[cell.fg() & 7];
            style.bg = kCursesColor[cell.bg() & 7];
            if (cell.fg() >= DarkGray) {
                if (COLORS >= 16)
                    style.fg = static_cast<short>(style.fg + 8);
                else
                    style.bold = true;
            }
        }
        // Blanks of this look can be erased: in a colour, not reversed.
        erasable_[static_cast<std::size_t>(a)] = style.bg >= 0 && !style.reverse;
    }
    for (int b = 0; b < 256; ++b) {
        const Look& look = looks_[static_cast<std::size_t>(b)];
        std::string& glyph = glyphs_[static_cast<std::size_t>(b)];
        if (look.wide != 0) {
            char mb[MB_LEN_MAX];
            std::mbstate_t state{};
            const std::size_t n = std::wcrtomb(mb, look.wide, &state);
            if (n == static_cast<std::size_t>(-1)) {
                direct_ = false;  // the locale is not what it said
                break;
            }
            glyph.assign(mb, n);
        } else if (look.drawing != 0) {
            direct_ = false;
            break;
        } else {
            glyph.assign(1, look.ascii);
        }
        blank_[static_cast<std::size_t>(b)] = glyph == " ";
    }
}

void Painter::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    tooSmall_ = rows < Screen::kRows || cols < Screen::kCols;
    top_ = tooSmall_ ? 0 : (rows - Screen::kRows) / 2;
    left_ = tooSmall_ ? 0 : (cols - Screen::kCols) / 2;
    repaint_ = true;
    wire_.resize(rows, cols);
}

short Painter::pairFor(short fg, short bg) {
    const int key = fg * 256 + bg;
    if (auto it = pairs_.find(key); it != pairs_.end()) return it->second;
    if (nextPair_ >= COLOR_PAIRS || nextPair_ >= 32767) return 0;
    const short pair = nextPair_++;
    init_pair(pair, fg, bg);
    pairs_[key] = pair;
    return pair;
}

void Painter::attributesFor(const Cell& cell, unsigned& attrs, short& pair) {
    attrs = A_NORMAL;
    pair = 0;
    const int fg = cell.fg();
    const int bg = cell.bg();
    if (!colors_) {
        if (bg != Black) attrs |= A_REVERSE;
        if (fg >= DarkGray) attrs |= A_BOLD;
        return;
    }
    short cfg = kCursesColor[fg & 7];
    if (fg >= DarkGray) {
        if (COLORS >= 16)
            cfg = static_cast<short>(cfg + 8);
        else
            attrs |= A_BOLD;
    }
    pair = pairFor(cfg, kCursesColor[bg & 7]);
}

// `ownColours` false: in the terminal's own colours, not the game's.
void Painter::drawCell(int y, int x, const Cell& cell, bool ownColours) {
    unsigned attrs = A_NORMAL;
    short pair = 0;
    if (ownColours) attributesFor(cell, attrs, pair);
    const Look& look = looks_[cell.ch];
    if (look.wide != 0) {
        const wchar_t text[2] = {look.wide, L'\0'};
        cchar_t cc;
        setcchar(&cc, text, attrs, pair, nullptr);
        mvwadd_wch(stdscr, y, x, &cc);
    } else {
        const chtype ch = look.drawing != 0
                              ? NCURSES_ACS(look.drawing)
                              : static_cast<chtype>(static_cast<unsigned char>(look.ascii));
        mvwaddch(stdscr, y, x, ch | attrs | COLOR_PAIR(pair));
    }
}

const Painter::Style& Painter::styleFor(std::uint8_t attr) {
    Style& style = styles_[attr];
    if (!style.known) {
        attributesFor(Cell{' ', attr}, style.attrs, style.pair);
        style.known = true;
    }
    return style;
}

void Painter::drawRun(int y, int x, const Cell* cells, int n) {
    cchar_t run[Screen::kCols + 1];
    for (int i = 0; i < n; ++i) {
        const Style& style = styleFor(cells[i].attr);
        const Look& look = looks_[cells[i].ch];
        wchar_t text[2] = {look.wide, L'\0'};
        attr_t attrs = style.attrs;
        if (look.wide == 0) {
            // The same cell as waddch makes of the character.
            const chtype ch = look.drawing != 0
                                  ? NCURSES_ACS(look.drawing)
                                  : static_cast<chtype>(static_cast<unsigned char>(look.ascii));
            text[0] = static_cast<wchar_t>(ch & A_CHARTEXT);
            attrs |= ch & (A_ATTRIBUTES & ~A_COLOR);
        }
        setcchar(&run[i], text, attrs, style.pair, nullptr);
    }
    setcchar(&run[n], L"", A_NORMAL, 0, nullptr);
    mvwadd_wchnstr(stdscr, y, x, run, n);
}

void Painter::sendRow(int y, const Cell* now, const Cell* was) {
    auto changed = [&](int c) { return !drawnValid_ || !(now[c] == was[c]); };
    int first = 0;
    while (first < Screen::kCols && !changed(first)) ++first;
    if (first == Screen::kCols) return;
    int last = Screen::kCols - 1;
    while (!changed(last)) --last;
    const bool rightEdge = left_ + Screen::kCols == cols_;
    auto isBlank = [&](int c) { return blank_[now[c].ch] && erasable_[now[c].attr]; };
    int c = first;
    int blanksWritten = 0;
    while (c <= last) {
        if (!changed(c)) {
            // Through unchanged cells of the same look as the last one
            // written where that is shorter than a move past them.
            int end = c;
            std::size_t through = 0;
            while (!changed(end)) {
                if (now[end].attr != now[c - 1].attr)
                    through = static_cast<std::size_t>(-1) / 2;
                else
                    through += glyphs_[now[end].ch].size();
                ++end;
            }
            // (A move takes 3 to 10 bytes.)
            const bool writeThrough =
                through < 3 || (through <= 10 && through <= wire_.moveCost(y, left_ + end));
            if (!wire_.cursorAt(y, left_ + c) || !writeThrough) {
                c = end;
                continue;
            }
        }
        wire_.moveTo(y, left_ + c);
        if (c >= blanksWritten && isBlank(c)) {
            // Blanks to the end of the row, or a run of them, erased.
            int end = c + 1;
            while (end < Screen::kCols && now[end] == now[c]) ++end;
            blanksWritten = end;  // else written, as they come
            const Wire::Style& style = wireStyles_[now[c].attr];
            if (end == Screen::kCols && rightEdge && wire_.eraseToEnd(style)) return;
            const int n = end - c;
            // What follows the blanks needs a move there.
            const std::size_t erasing = wire_.eraseCost(n);
            if (erasing < static_cast<std::size_t>(n) &&
                erasing + (end <= last ? wire_.moveCost(y, left_ + end) : 0) <
                    static_cast<std::size_t>(n) &&
                wire_.erase(style, n)) {
                c = end;
                continue;
            }
        }
        // The terminal's last cell would scroll a terminal without the
        // margin's delay: it stays as it is.
        if (!(y == rows_ - 1 && left_ + c == cols_ - 1 && wire_.scrollsAtLastCell()))
            wire_.put(wireStyles_[now[c].attr], glyphs_[now[c].ch]);
        ++c;
    }
}

void Painter::drawTooSmall() {
    const std::string text = kam::fromUtf8(fill(
        "Okno terminálu je príliš malé: hra potrebuje aspoň 80 x 25 znakov, teraz má {columns} x {rows}. Zväčši ho, hra zatiaľ počká."_m,
        {{"columns", std::to_string(cols_)}, {"rows", std::to_string(rows_)}}));
    // Word-wrapped to the width of the window, centred.
    std::vector<std::string> lines;
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        while (static_cast<int>(word.size()) > cols_) {
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            lines.push_back(word.substr(0, static_cast<std::size_t>(cols_)));
            word.erase(0, static_cast<std::size_t>(cols_));
        }
        if (line.empty())
            line = word;
        else if (static_cast<int>(line.size() + 1 + word.size()) <= cols_)
            line += ' ' + word;
        else {
            lines.push_back(std::move(line));
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    const int first = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size() && first + static_cast<int>(i) < rows_; ++i) {
        const int x0 = std::max(0, (cols_ - static_cast<int>(lines[i].size())) / 2);
        for (std::size_t j = 0; j < lines[i].size(); ++j) {
            Cell c{' ', LightGray};
            c.ch = static_cast<std::uint8_t>(lines[i][j]);
            drawCell(first + static_cast<int>(i), x0 + static_cast<int>(j), c, false);
        }
    }
}

void Painter::paint(const Screen& screen, bool bell) {
    if (direct_ && !tooSmall_) {
        // Back from the shell (a stop, a suspension): ncurses's update puts
        // the terminal into the game's modes and onto its screen again.
        if (isendwin()) doupdate();
        if (repaint_) {
            wire_.clear();
            drawnValid_ = false;
            repaint_ = false;
        }
        for (int r = 1; r <= Screen::kRows; ++r)
            sendRow(top_ + r - 1, &screen.at(1, r), &drawn_.at(1, r));
        drawn_ = screen;
        drawnValid_ = true;
        const int visible = screen.cursorVisible() ? 1 : 0;
        if (visible != cursorShown_) {
            curs_set(visible);
            cursorShown_ = visible;
        }
        if (visible) {
            const int x = screen.windowLeft() + screen.whereX() - 1;
            const int y = screen.windowTop() + screen.whereY() - 1;
            wire_.moveTo(top_ + y - 1, left_ + x - 1);
        }
        // One update is one frame, as below.
        std::string frame = syncBegin_;
        if (bell) {
            writeAll(frame);
            ::beep();
            frame.clear();
        }
        frame += wire_.take();
        frame += syncEnd_;
        writeAll(frame);
        return;
    }
    if (repaint_) {
        // Everything anew: the terminal's contents are not to be trusted.
        wbkgdset(stdscr, ' ' | A_NORMAL);
        werase(stdscr);
        clearok(curscr, TRUE);
        drawnValid_ = false;
        repaint_ = false;
        if (tooSmall_) drawTooSmall();
    }
    if (!tooSmall_) {
        // Each run of changed cells of a row goes to ncurses in one call.
        for (int r = 1; r <= Screen::kRows; ++r) {
            const Cell* now = &screen.at(1, r);
            const Cell* was = &drawn_.at(1, r);
            for (int c = 0; c < Screen::kCols;) {
                if (drawnValid_ && now[c] == was[c]) {
                    ++c;
                    continue;
                }
                int end = c + 1;
                while (end < Screen::kCols && !(drawnValid_ && now[end] == was[end])) ++end;
                drawRun(top_ + r - 1, left_ + c, now + c, end - c);
                c = end;
            }
        }
        drawn_ = screen;
        drawnValid_ = true;
        const int visible = screen.cursorVisible() ? 1 : 0;
        if (visible != cursorShown_) {
            curs_set(visible);
            leaveok(stdscr, visible ? FALSE : TRUE);
            cursorShown_ = visible;
        }
        if (visible) {
            const int x = screen.windowLeft() + screen.whereX() - 1;
            const int y = screen.windowTop() + screen.whereY() - 1;
            wmove(stdscr, top_ + y - 1, left_ + x - 1);
        }
    } else if (cursorShown_ != 0) {
        curs_set(0);
        leaveok(stdscr, TRUE);
        cursorShown_ = 0;
    }
    // One update is one frame: a terminal whose description says it knows
    // synchronized output shows it only when it is complete. No other is
    // sent the request.
    writeAll(syncBegin_);
    if (bell) ::beep();
    wnoutrefresh(stdscr);
    doupdate();
    writeAll(syncEnd_);
}

std::string Painter::rowForShell(const Screen& screen, int row) const {
    if (utf8_) return screen.rowText(row);
    std::string out = tty::forLocale(screen.rowBytes(row), false);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace korvan::termdraw
