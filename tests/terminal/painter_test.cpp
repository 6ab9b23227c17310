// The painter on a terminal without colours (a VT100): the game's
// black-on-grey screens in reverse video, its grey-on-black ones plain; and
// on one with colours, in the VGA palette as 24-bit colour when asked.
#define NCURSES_NOMACROS
#include "terminal/painter.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <set>
#include <string>

namespace korvan {
namespace {

// What the painter sends to a terminal of type `term` for `screen`.
std::string painted(const char* term, const Screen& screen, bool utf8 = false,
                    bool vgaColours = false) {
    std::FILE* out = std::tmpfile();
    std::FILE* in = std::fopen("/dev/null", "r");
    EXPECT_NE(out, nullptr);
    EXPECT_NE(in, nullptr);
    SCREEN* s = newterm(term, out, in);
    EXPECT_NE(s, nullptr) << "no terminfo entry for " << term;
    if (s == nullptr) return {};
    set_term(s);
    // Where the painter draws without ncurses, it writes to standard output.
    std::fflush(stdout);
    const int shown = ::dup(STDOUT_FILENO);
    ::dup2(::fileno(out), STDOUT_FILENO);
    {
        termdraw::Painter painter(utf8, vgaColours);
        painter.resize(Screen::kRows, Screen::kCols);
        painter.paint(screen, false);
    }
    endwin();
    std::fflush(out);
    ::dup2(shown, STDOUT_FILENO);
    ::close(shown);
    delscreen(s);
    std::fflush(out);
    std::string bytes;
    std::rewind(out);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, out)) > 0) bytes.append(buf, n);
    std::fclose(out);
    std::fclose(in);
    return bytes;
}

Screen filled(int fg, int bg) {
    Screen s;
    s.textBackground(bg);
    s.textColor(fg);
    s.clrScr();
    s.gotoXY(5, 10);
    s.write("Miesto 1");
    return s;
}

// The parameters of every SGR sequence (ESC [ ... m) in `bytes`.
std::set<int> renditions(const std::string& bytes) {
    std::set<int> found;
    for (std::size_t i = bytes.find("\x1b["); i != std::string::npos;
         i = bytes.find("\x1b[", i + 1)) {
        std::size_t end = i + 2;
        while (end < bytes.size() &&
               (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';'))
            ++end;
        if (end >= bytes.size() || bytes[end] != 'm') continue;
        std::string params = bytes.substr(i + 2, end - i - 2);
        for (std::size_t p = 0; p <= params.size();) {
            const std::size_t semi = std::min(params.find(';', p), params.size());
            found.insert(semi > p ? std::stoi(params.substr(p, semi - p)) : 0);
            p = semi + 1;
        }
    }
    return found;
}

TEST(PainterWithoutColours, BlackOnGreyIsReverseVideoAndGreyOnBlackIsPlain) {
    std::setlocale(LC_ALL, "C");
    const std::string onGrey = painted("vt100", filled(Black, LightGray));
    EXPECT_NE(onGrey.find("Miesto 1"), std::string::npos);
    EXPECT_TRUE(renditions(onGrey).count(7)) << "no reverse video";
    const std::string onBlack = painted("vt100", filled(LightGray, Black));
    EXPECT_NE(onBlack.find("Miesto 1"), std::string::npos);
    // No reverse video, and no bold, underline or blink either.
    for (const int attribute : {7, 1, 4, 5})
        EXPECT_FALSE(renditions(onBlack).count(attribute)) << attribute;
}

TEST(PainterWithoutUtf8, TheCursorStandsOnTheCellTheScreenHasIt) {
    // Without UTF-8 ncurses draws, and places the cursor: in the cell of the
    // screen's cursor (in its window), the screen standing in the middle of
    // a larger terminal. The terminal's cursor after the update is where
    // ncurses left it.
    std::setlocale(LC_ALL, "C");
    const struct { int rows, cols; } sizes[] = {{25, 80}, {31, 100}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.cols) + "x" + std::to_string(size.rows));
        std::FILE* out = std::tmpfile();
        std::FILE* in = std::fopen("/dev/null", "r");
        SCREEN* s = newterm("xterm", out, in);
        ASSERT_NE(s, nullptr);
        set_term(s);
        resizeterm(size.rows, size.cols);
        Screen screen = filled(Black, LightGray);
        screen.setWindow(5, 20, 78, 20);
        screen.gotoXY(7, 1);  // column 11 of row 20
        screen.setCursorVisible(true);
        {
            termdraw::Painter painter(false);
            painter.resize(size.rows, size.cols);
            painter.paint(screen, false);
            const int top = (size.rows - Screen::kRows) / 2;
            const int left = (size.cols - Screen::kCols) / 2;
            EXPECT_EQ(getcury(curscr), top + 20 - 1);
            EXPECT_EQ(getcurx(curscr), left + 11 - 1);
        }
        endwin();
        delscreen(s);
        std::fclose(out);
        std::fclose(in);
    }
}

// The VGA colours by the DOS numbers (blue is 1, red 4: not the terminal's
// order), the bright ones without bold; the terminal's own when not asked,
// and where ncurses draws (a locale that is not UTF-8).
TEST(PainterInVgaColours, TheGamesColoursAre24BitColoursOfThePalette) {
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    const std::string grey = painted("xterm-256color", filled(Black, LightGray), true, true);
    EXPECT_NE(grey.find("Miesto 1"), std::string::npos);
    EXPECT_NE(grey.find("\x1b[38;2;0;0;0m"), std::string::npos);
    EXPECT_NE(grey.find("\x1b[48;2;170;170;170m"), std::string::npos);
    const std::string blue = painted("xterm-256color", filled(Yellow, Blue), true, true);
    EXPECT_NE(blue.find("\x1b[38;2;255;255;85m"), std::string::npos);
    EXPECT_NE(blue.find("\x1b[48;2;0;0;170m"), std::string::npos);
    EXPECT_FALSE(renditions(blue).count(1)) << "bold";
    const std::string red = painted("xterm-256color", filled(Red, Black), true, true);
    EXPECT_NE(red.find("\x1b[38;2;170;0;0m"), std::string::npos);

    const std::string own = painted("xterm-256color", filled(Black, LightGray), true, false);
    EXPECT_EQ(own.find(";2;"), std::string::npos);
    EXPECT_TRUE(renditions(own).count(30) && renditions(own).count(47));
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    const std::string byNcurses = painted("xterm-256color", filled(Black, LightGray), false, true);
    EXPECT_NE(byNcurses.find("Miesto 1"), std::string::npos);
    EXPECT_EQ(byNcurses.find(";2;"), std::string::npos);
}

}  // namespace
}  // namespace korvan
