// The window tests' helper. It draws the pixels that the window must show on its own,
// from the game's glyph table (which the glyph tests hold to the font files), never from
// the window's drawing:
//
//   window_probe screen CAPTURE.xwd PICTURE WORLD [OPTION...] [KEY...]
//       The window's capture (xwd) against the screen that the game shows
//       headless in WORLD after the keys: the picture centred on black,
//       PICTURE big: N (a whole scale with square pixels: every cell exactly
//       the pixels of its byte's glyph in its VGA colours), N@4:3 (a whole
//       scale of 720x540), fill@4:3 or fill@1:1 (as large as fits); those
//       but the first are smoothed sharp, blended only at a font pixel's
//       edge. --colours COL,ROW: print the colours found in that cell. --final: the screen the
//       game ended with. --has: bytes that the screen must hold.
//       --black-on-grey ROWS: rows (1,2,...) that must be black on light
//       grey. --size WxH: the window's size that the capture must have.
//       A KEY is Up, Down, Left, Right, Enter, Esc, Backspace, F1-F10, a
//       byte 0xNN, or any other text (UTF-8) typed key by key.
//   window_probe tone AUDIO.raw [HZ MS]
//       The tone in 16-bit mono samples at 48 kHz: its pitch and length;
//       fails unless it is one tone of HZ (700) +-1% for MS (45) +-5 ms.
//   window_probe drawn WINDOW LIMIT_MS KEY...
//       Presses each key (an X key name: Up, Return, 1) in turn, as the
//       keyboard does, and waits for the window to be drawn after it; prints
//       the milliseconds from each key to the drawing, and fails when one
//       took longer than LIMIT_MS or never came (within 5 s, or twice
//       LIMIT_MS if longer).
//   window_probe close WINDOW
//       Asks the window to close, as a desktop's close button does.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/glyphs.h"
#include "console/kamenicky.h"
#include "harness.h"
#include "play/turn_loop.h"

// Last: Xlib's macros (None, ...) would clash with the game's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <time.h>

namespace {

using korvan::Screen;

// How far off a smoothed pixel's sample may be from where the picture's
// size puts it, in pixels of the blown-up picture: renderers round.
constexpr double kSlack = 0.3;

constexpr std::uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The 8x16 glyph of every byte, as the game's table has it.
std::array<std::array<std::uint8_t, 16>, 256> loadGlyphs() {
    std::array<std::array<std::uint8_t, 16>, 256> glyphs{};
    for (std::size_t b = 0; b < glyphs.size(); ++b)
        std::copy(std::begin(korvan::vga::kFont[b]), std::end(korvan::vga::kFont[b]),
                  glyphs[b].begin());
    return glyphs;
}

struct Capture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// An X window dump: a big-endian header, the colour map, then the pixels in
// the image's own byte order.
Capture readXwd(const std::string& path) {
    const std::string d = readAll(path);
    auto card = [&](std::size_t i) {
        if (d.size() < (i + 1) * 4) throw std::runtime_error(path + ": truncated header");
        const auto* p = reinterpret_cast<const unsigned char*>(d.data()) + i * 4;
        return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
               p[3];
    };
    const std::uint32_t headerSize = card(0), format = card(2), width = card(4), height = card(5),
                        byteOrder = card(7), bpp = card(11), stride = card(12), red = card(14),
                        green = card(15), blue = card(16), ncolors = card(19);
    if (format != 2 || (bpp != 32 && bpp != 24))
        throw std::runtime_error(path + ": not a 24/32-bit ZPixmap dump");
    const std::size_t start = headerSize + std::size_t{ncolors} * 12;
    if (d.size() < start + std::size_t{stride} * height)
        throw std::runtime_error(path + ": truncated");
    auto channel = [](std::uint32_t v, std::uint32_t mask) {
        int shift = 0;
        while (mask != 0 && !(mask & 1)) mask >>= 1, ++shift;
        return ((v >> shift) & mask) * 255 / (mask == 0 ? 1 : mask);
    };
    Capture c;
    c.width = static_cast<int>(width);
    c.height = static_cast<int>(height);
    c.rgb.resize(std::size_t{width} * height);
    const auto* px = reinterpret_cast<const unsigned char*>(d.data()) + start;
    const std::size_t bytes = bpp / 8;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = px + std::size_t{y} * stride + x * bytes;
            std::uint32_t v = 0;
            for (std::size_t k = 0; k < bytes; ++k)
                v |= std::uint32_t{p[byteOrder == 0 ? k : bytes - 1 - k]} << (8 * k);
            c.rgb[std::size_t{y} * width + x] =
                channel(v, red) << 16 | channel(v, green) << 8 | channel(v, blue);
        }
    }
    return c;
}

std::optional<std::string> keyBytes(const std::string& k) {
    static const std::map<std::string, std::string> named = {{"Up", std::string("\0H", 2)},
                                                             {"Down", std::string("\0P", 2)},
                                                             {"Left", std::string("\0K", 2)},
                                                             {"Right", std::string("\0M", 2)},
                                                             {"Enter", "\r"},
                                                             {"Esc", "\x1b"},
                                                             {"Backspace", "\b"}};
    if (const auto it = named.find(k); it != named.end()) return it->second;
    if (k.size() >= 2 && k[0] == 'F' && std::isdigit(static_cast<unsigned char>(k[1]))) {
        const int n = std::stoi(k.substr(1));
        if (n >= 1 && n <= 10) return std::string{'\0', static_cast<char>(58 + n)};
    }
    if (k.size() == 4 && k.rfind("0x", 0) == 0)
        return std::string(1, static_cast<char>(std::stoul(k.substr(2), nullptr, 16)));
    return std::nullopt;
}

int screenCommand(int argc, char** argv) {
    if (argc < 5) throw std::runtime_error("screen: too few arguments");
    const Capture cap = readXwd(argv[2]);
    // N, N@4:3, fill@4:3 or fill@1:1.
    const std::string picture = argv[3];
    const auto at = picture.find('@');
    const bool fill = picture.rfind("fill", 0) == 0;
    const int scale = fill ? 0 : std::atoi(picture.c_str());
    const int aspectHeight = at != std::string::npos && picture.substr(at + 1) == "4:3" ? 540 : 400;
    if (!fill && scale < 1) throw std::runtime_error("screen: no picture size " + picture);
    std::optional<std::pair<int, int>> cellColours;
    korvan::test::Harness h{std::filesystem::path(argv[4])};
    bool final = false;
    std::vector<int> has;
    std::vector<int> greyRows;
    for (int i = 5; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--final") {
            final = true;
        } else if (a == "--size" && i + 1 < argc) {
            int w = 0, hgt = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &hgt) != 2)
                throw std::runtime_error("--size: WIDTHxHEIGHT");
            if (cap.width != w || cap.height != hgt) {
                std::printf("the capture is %dx%d, not %dx%d\n", cap.width, cap.height, w, hgt);
                return 1;
            }
        } else if (a == "--colours" && i + 1 < argc) {
            int c = 0, r = 0;
            if (std::sscanf(argv[++i], "%d,%d", &c, &r) != 2)
                throw std::runtime_error("--colours: COLUMN,ROW");
            cellColours = std::make_pair(c, r);
        } else if (a == "--black-on-grey" && i + 1 < argc) {
            std::istringstream list(argv[++i]);
            std::string r;
            while (std::getline(list, r, ',')) greyRows.push_back(std::stoi(r));
        } else if (a == "--has" && i + 1 < argc) {
            std::istringstream list(argv[++i]);
            std::string b;
            while (std::getline(list, b, ','))
                has.push_back(static_cast<int>(std::stoul(b, nullptr, 16)));
        } else if (const auto bytes = keyBytes(a)) {
            h.keys.press(*bytes);
        } else {
            for (char c : korvan::kam::fromUtf8(a)) h.keys.press(std::string(1, c));
        }
    }
    const korvan::test::End end = h.run([](korvan::Game& g) { korvan::runGame(g); });
    if (final != (end == korvan::test::End::Exited))
        throw std::runtime_error(final ? "the game did not end after the keys"
                                       : "the game ended after the keys");
    const Screen& want = final ? h.keys.finalScreen() : h.keys.lastStop().screen;
    if (want.cursorVisible()) throw std::runtime_error("the expected screen shows its cursor");
    for (int b : has) {
        bool found = false;
        for (int r = 1; r <= Screen::kRows; ++r)
            for (int c = 1; c <= Screen::kCols; ++c) found = found || want.at(c, r).ch == b;
        if (!found) throw std::runtime_error("the screen holds no byte " + std::to_string(b));
    }

    for (int r : greyRows)
        for (int c = 1; c <= Screen::kCols; ++c)
            if (want.at(c, r).fg() != 0 || want.at(c, r).bg() != 7)
                throw std::runtime_error("row " + std::to_string(r) +
                                         " is not black on light grey");

    // The picture that the screen makes, 720x400 pixels.
    const auto glyphs = loadGlyphs();
    std::vector<std::uint32_t> source(720 * 400);
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int col = 1; col <= Screen::kCols; ++col) {
            const korvan::Cell& cell = want.at(col, row);
            const auto& g = glyphs[cell.ch];
            const bool ninth = cell.ch >= 0xC0 && cell.ch <= 0xDF;
            for (int y = 0; y < 16; ++y) {
                const std::uint8_t bits = g[static_cast<std::size_t>(y)];
                for (int x = 0; x < 9; ++x) {
                    const bool on = x < 8 ? (bits >> (7 - x)) & 1 : (ninth && (bits & 1));
                    source[static_cast<std::size_t>((row - 1) * 16 + y) * 720 + (col - 1) * 9 + x] =
                        kVga[on ? cell.fg() : cell.bg()];
                }
            }
        }
    }
    auto dumpExpected = [&] { return korvan::test::dump(want); };

    // Where the picture stands in the capture, centred: at a whole scale,
    // or as large as fits at its aspect.
    int pw = 0, ph = 0;
    if (fill) {
        const int bh = aspectHeight;
        if (static_cast<long long>(cap.width) * bh <= static_cast<long long>(cap.height) * 720) {
            pw = cap.width;
            ph = static_cast<int>((2LL * cap.width * bh + 720) / (2 * 720));
        } else {
            ph = cap.height;
            pw = static_cast<int>((2LL * cap.height * 720 + bh) / (2 * bh));
        }
    } else {
        pw = 720 * scale;
        ph = aspectHeight * scale;
    }
    const int ox = (cap.width - pw) / 2, oy = (cap.height - ph) / 2;
    if (ox < 0 || oy < 0) {
        std::printf("the capture is %dx%d, smaller than the picture of %dx%d\n", cap.width,
                    cap.height, pw, ph);
        return 1;
    }
    // Black all around the picture.
    for (int y = 0; y < cap.height; ++y) {
        for (int x = 0; x < cap.width; ++x) {
            if (x >= ox && x < ox + pw && y >= oy && y < oy + ph) continue;
            if (cap.at(x, y) != 0) {
                std::printf("pixel (%d,%d) outside the picture is %06X, not black\n", x, y,
                            cap.at(x, y));
                return 1;
            }
        }
    }
    // Each pixel of the picture. At a whole scale with square pixels it is
    // exactly its font pixel's colour. Otherwise the font's pixels were
    // blown up by the whole factor k at or above the size and smoothed down
    // from there: a pixel whose sample falls within one font pixel has that
    // pixel's colour, and only one that falls on the edge of two may be a
    // blend of theirs (per channel between the two).
    const bool exact = pw % 720 == 0 && ph % 400 == 0;
    const int kx = (pw + 719) / 720, ky = (ph + 399) / 400;
    // The font pixels that the sample at `out` (of `size`) may take, along
    // one axis of `n` font pixels blown up `k` times.
    auto span = [](int out, int size, int n, int k, int& lo, int& hi) {
        const double c = (out + 0.5) * n * k / size - 0.5;
        lo = std::clamp(static_cast<int>(std::floor(c - kSlack)), 0, n * k - 1) / k;
        hi = std::clamp(static_cast<int>(std::floor(c + kSlack)) + 1, 0, n * k - 1) / k;
    };
    auto channel = [](std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    std::map<std::uint32_t, int> colours;
    for (int y = 0; y < ph; ++y) {
        int y0 = 0, y1 = 0;
        if (exact)
            y0 = y1 = y * 400 / ph;
        else
            span(y, ph, 400, ky, y0, y1);
        for (int x = 0; x < pw; ++x) {
            int x0 = 0, x1 = 0;
            if (exact)
                x0 = x1 = x * 720 / pw;
            else
                span(x, pw, 720, kx, x0, x1);
            const std::uint32_t got = cap.at(ox + x, oy + y);
            if (cellColours && (x0 / 9 + 1) == cellColours->first &&
                (y0 / 16 + 1) == cellColours->second)
                ++colours[got];
            bool fits = true;
            for (int shift : {16, 8, 0}) {
                int lo = 255, hi = 0;
                for (int sy = y0; sy <= y1; ++sy)
                    for (int sx = x0; sx <= x1; ++sx) {
                        const int v =
                            channel(source[static_cast<std::size_t>(sy) * 720 + sx], shift);
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                    }
                const int g = channel(got, shift);
                const int slack = exact ? 0 : 2;
                fits = fits && g >= lo - slack && g <= hi + slack;
            }
            if (!fits) {
                const int col = x0 / 9 + 1, row = y0 / 16 + 1;
                const korvan::Cell& cell = want.at(col, row);
                std::printf(
                    "pixel (%d,%d) of the picture %dx%d, in cell (%d,%d) byte 0x%02X colours "
                    "%d/%d: %06X, expected font pixels %d-%d x %d-%d (%06X .. %06X)\n"
                    "expected screen:\n%s",
                    x, y, pw, ph, col, row, cell.ch, cell.fg(), cell.bg(), got, x0, x1, y0, y1,
                    source[static_cast<std::size_t>(y0) * 720 + x0],
                    source[static_cast<std::size_t>(y1) * 720 + x1], dumpExpected().c_str());
                return 1;
            }
        }
    }
    if (cellColours) {
        std::printf("colours in cell (%d,%d):", cellColours->first, cellColours->second);
        for (const auto& [c, n] : colours) std::printf(" %06X x%d", c, n);
        std::printf(" (%zu)\n", colours.size());
    }
    std::printf("ok: 2000 cells in a picture of %dx%d at (%d,%d) in a %dx%d window%s\n", pw, ph, ox,
                oy, cap.width, cap.height, exact ? ", every pixel exact" : ", smoothed sharp");
    return 0;
}

int toneCommand(int argc, char** argv) {
    if (argc != 3 && argc != 5) throw std::runtime_error("tone: one file, and a pitch and length");
    const double wantHz = argc == 5 ? std::atof(argv[3]) : 700.0;
    const double wantMs = argc == 5 ? std::atof(argv[4]) : 45.0;
    const std::string d = readAll(argv[2]);
    std::vector<int> s(d.size() / 2);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(static_cast<unsigned char>(d[2 * i]) |
                                         static_cast<unsigned char>(d[2 * i + 1]) << 8);
    constexpr double kRate = 48000;
    std::size_t first = s.size(), last = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] != 0) {
            if (first == s.size()) first = i;
            last = i;
        }
    if (first == s.size()) {
        std::printf("no tone in %zu samples\n", s.size());
        return 1;
    }
    // Rising edges within the tone give its period.
    std::vector<std::size_t> rising;
    for (std::size_t i = first + 1; i <= last; ++i)
        if (s[i - 1] <= 0 && s[i] > 0) rising.push_back(i);
    std::size_t tones = 1;
    for (std::size_t i = first + 1; i <= last; ++i)
        if (s[i] == 0 && s[i - 1] != 0) {
            // A gap of silence inside: more than one tone.
            std::size_t j = i;
            while (j <= last && s[j] == 0) ++j;
            if (j - i > 200) ++tones;
            i = j;
        }
    const double ms = double(last - first + 1) / kRate * 1000.0;
    const double hz = rising.size() >= 2 ? double(rising.size() - 1) * kRate /
                                               double(rising.back() - rising.front())
                                         : 0.0;
    std::printf("tone: %.2f Hz for %.2f ms (%zu tone%s)\n", hz, ms, tones, tones == 1 ? "" : "s");
    return tones == 1 && std::fabs(hz - wantHz) <= wantHz / 100 && std::fabs(ms - wantMs) <= 5.0
               ? 0
               : 1;
}

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

int drawnCommand(int argc, char** argv) {
    if (argc < 5) throw std::runtime_error("drawn: a window, a limit and keys");
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) throw std::runtime_error("cannot open the display");
    int damageEvent = 0, damageError = 0, xtest = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError) ||
        !XTestQueryExtension(dpy, &xtest, &damageError, &major, &minor))
        throw std::runtime_error("the X server has no DAMAGE or XTEST");
    const Window w = static_cast<Window>(std::stoul(argv[2], nullptr, 0));
    const double limit = std::atof(argv[3]);
    const Damage damage = XDamageCreate(dpy, w, XDamageReportNonEmpty);
    bool slow = false;
    for (int i = 4; i < argc; ++i) {
        const KeySym sym = XStringToKeysym(argv[i]);
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy, sym);
        if (code == 0) throw std::runtime_error(std::string("no such key: ") + argv[i]);
        // What was drawn before the key does not count.
        XSync(dpy, False);
        while (XPending(dpy) > 0) {
            XEvent e;
            XNextEvent(dpy, &e);
        }
        XDamageSubtract(dpy, damage, 0, 0);
        XSync(dpy, False);
        while (XPending(dpy) > 0) {
            XEvent e;
            XNextEvent(dpy, &e);
        }
        const double t0 = nowMs();
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, False, CurrentTime);
        XFlush(dpy);
        double took = -1;
        while (took < 0) {
            while (XPending(dpy) > 0) {
                XEvent e;
                XNextEvent(dpy, &e);
                if (e.type == damageEvent + XDamageNotify) took = nowMs() - t0;
            }
            if (took >= 0) break;
            const double left = t0 + std::max(5000.0, 2 * limit) - nowMs();
            if (left <= 0) break;
            pollfd p{ConnectionNumber(dpy), POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left) + 1);
        }
        if (took < 0) {
            std::printf("%s: never drawn\n", argv[i]);
            return 1;
        }
        std::printf("%s: %.1f ms\n", argv[i], took);
        std::fflush(stdout);
        if (took > limit) slow = true;
        // The drawing of this key is over before the next one comes.
        ::poll(nullptr, 0, 150);
    }
    XDamageDestroy(dpy, damage);
    XCloseDisplay(dpy);
    return slow ? 1 : 0;
}

int closeCommand(int argc, char** argv) {
    if (argc != 3) throw std::runtime_error("close: one window");
    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) throw std::runtime_error("cannot open the display");
    const Window w = static_cast<Window>(std::stoul(argv[2], nullptr, 0));
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, w, False, NoEventMask, &e);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string cmd = argc > 1 ? argv[1] : "";
        if (cmd == "screen") return screenCommand(argc, argv);
        if (cmd == "tone") return toneCommand(argc, argv);
        if (cmd == "close") return closeCommand(argc, argv);
        if (cmd == "drawn") return drawnCommand(argc, argv);
        std::fprintf(stderr, "usage: window_probe screen|tone|close|drawn ...\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "window_probe: %s\n", e.what());
        return 2;
    }
}
