#include "browser/browser_backend.h"

#include <emscripten.h>

#include <chrono>
#include <cmath>

#include "browser/page_keys.h"
#include "console/keys.h"

namespace {

// Keys that the page has delivered and the game has not yet taken.
std::deque<std::uint8_t> gArrived;

// The game that the page kept when it was last hidden, once the player has
// asked to go on with it.
std::optional<std::string> gResume;

// The screen last drawn, a byte and its colours for each cell, row by row.
std::uint8_t gCells[korvan::Screen::kRows * korvan::Screen::kCols * 2];

}  // namespace

// The page's side: see site/front.js.
EM_JS(void, korvan_present, (const void* pixels, int width, int height),
      { Module.korvan.present(pixels, width, height); });
EM_ASYNC_JS(void, korvan_sleep, (double ms), { await Module.korvan.sleep(ms); });
EM_JS(void, korvan_tone_on, (double hertz), { Module.korvan.toneOn(hertz); });
EM_JS(void, korvan_tone_off, (), { Module.korvan.toneOff(); });
EM_JS(void, korvan_waiting, (int kind, int key), { Module.korvan.waiting(kind, key); });
EM_JS(void, korvan_in_play, (const char* save, int size), { Module.korvan.inPlay(save, size); });
EM_JS(void, korvan_unsaved, (int unsaved), { Module.korvan.unsaved(unsaved); });
EM_JS(void, korvan_announce, (const char* text), { Module.korvan.announce(UTF8ToString(text)); });

// Called by the page for a key pressed on the keyboard or touched on the
// screen: `named` is the key's place in page::kKeyNames, or -1 for a key
// that types the character `codepoint`; `mods` has Shift in bit 0, Ctrl in
// bit 1 and Alt in bit 2. Returns 1 when the key gave the game bytes.
extern "C" EMSCRIPTEN_KEEPALIVE int korvan_key(int named, int codepoint, int mods) {
    const korvan::pckey::Mods m{(mods & 1) != 0, (mods & 2) != 0, (mods & 4) != 0};
    const std::string bytes = named >= 0
                                  ? korvan::page::namedKeyBytes(named, m)
                                  : korvan::page::charKeyBytes(static_cast<char32_t>(codepoint), m);
    for (char b : bytes) gArrived.push_back(static_cast<std::uint8_t>(b));
    return bytes.empty() ? 0 : 1;
}

// Called by the page when the player asks, before play, to go on with the
// game that the page kept: `size` bytes at `save`, a saved game's file.
extern "C" EMSCRIPTEN_KEEPALIVE void korvan_resume(const char* save, int size) {
    gResume.emplace(save, static_cast<std::size_t>(size));
}

// 1 when the game can hold the character `codepoint` in a typed line (a
// character of its code page), for the page's text field.
extern "C" EMSCRIPTEN_KEEPALIVE int korvan_typeable(int codepoint) {
    return korvan::page::charKeyBytes(static_cast<char32_t>(codepoint), {}).empty() ? 0 : 1;
}

// The screen last drawn (see gCells), for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* korvan_cells() { return gCells; }

namespace korvan {

namespace {

// 0xRRGGBB as the canvas's bytes R, G, B, A in memory.
constexpr std::uint32_t rgba(std::uint32_t rgb) {
    return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// The text colours as the canvas takes them.
constexpr vga::Colours kColours = [] {
    vga::Colours c{};
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = rgba(vga::kPalette[i]);
    return c;
}();

}  // namespace

BrowserBackend::BrowserBackend(SaveStore& saves)
    : saves_(saves), pixels_(static_cast<std::size_t>(kWidth) * kHeight, rgba(0)) {}

void BrowserBackend::present(const Screen& screen) {
    if (drawn_ && screen == shown_) return;
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int col = 1; col <= Screen::kCols; ++col) {
            const Cell& c = screen.at(col, row);
            std::uint8_t* cell = gCells + ((row - 1) * Screen::kCols + (col - 1)) * 2;
            cell[0] = c.ch;
            cell[1] = c.attr;
            if (drawn_ && c == shown_.at(col, row)) continue;
            vga::paintCell(pixels_.data(), col, row, c, kColours);
        }
    }
    shown_ = screen;
    drawn_ = true;
    korvan_present(pixels_.data(), kWidth, kHeight);
}

namespace {

void announce(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    korvan_announce(text.c_str());
}

}  // namespace

void BrowserBackend::cue(Cue c) {
    narrator_.cue(c);
    if (c == Cue::Command) commandWait_ = checkProgress_ = true;
    if (c == Cue::Pause) pause_ = true;
}

namespace {

// What the page hears of a wait (see Module.korvan.waiting in front.js).
enum PageWait { kCommand = 0, kAnswer = 1, kAnyKey = 2, kLine = 3, kDelay = 4, kOneKey = 5 };

}  // namespace

void BrowserBackend::wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
                          std::deque<std::uint8_t>& keys) {
    present(screen);
    if (saves_.syncIfChanged()) checkProgress_ = true;
    if (commandWait_) inPlay_ = true;
    if ((checkProgress_ || commandWait_) && progress_) {
        const std::string game = progress_();
        if (checkProgress_) korvan_unsaved(played_ && !saves_.holds(game) ? 1 : 0);
        if (commandWait_) korvan_in_play(game.data(), static_cast<int>(game.size()));
        checkProgress_ = false;
    }
    announce(narrator_.atWait(screen, kind));
    if (kind == WaitKind::Line) {
        korvan_waiting(kLine, 0);
    } else if (kind == WaitKind::Delay) {
        korvan_waiting(kDelay, 0);
    } else if (commandWait_) {
        korvan_waiting(kCommand, 0);
    } else if (expected_) {
        korvan_waiting(kOneKey, *expected_);
    } else if (pause_) {
        korvan_waiting(kAnyKey, key::Enter);
    } else {
        korvan_waiting(kAnswer, 0);
    }
    if (gArrived.empty() && !gResume) {
        if (!deadline) {
            korvan_sleep(-1);
        } else {
            const auto left = std::chrono::duration<double, std::milli>(*deadline - now()).count();
            if (left > 0) korvan_sleep(std::ceil(left));
        }
    }
    if (gResume) {
        ResumeRequest asked{std::move(*gResume)};
        gResume.reset();
        // Once the game is in play, only its own load takes another game.
        if (!inPlay_) {
            gArrived.clear();
            commandWait_ = pause_ = false;
            expected_.reset();
            throw asked;
        }
    }
    if (!gArrived.empty()) {
        if (commandWait_) played_ = true;
        // What the wait was about ends with the key that ends it.
        commandWait_ = pause_ = false;
        expected_.reset();
    }
    poll(keys);
}

void BrowserBackend::poll(std::deque<std::uint8_t>& keys) {
    keys.insert(keys.end(), gArrived.begin(), gArrived.end());
    gArrived.clear();
}

void BrowserBackend::toneOn(double hertz) { korvan_tone_on(hertz); }

void BrowserBackend::toneOff() { korvan_tone_off(); }

void BrowserBackend::finish(const Screen& screen, int) {
    present(screen);
    announce(narrator_.close());
    announce(narrator_.atWait(screen, WaitKind::Key));
    korvan_tone_off();
    saves_.syncIfChanged();
}

}  // namespace korvan
