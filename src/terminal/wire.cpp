/*
 * Builds the bytes of one screen update from the terminal's terminfo strings and collects them in
 * a buffer. Capabilities are read once into strings, where an empty one means the terminal lacks
 * it. Moves, cells and erasures append to the buffer and track the cursor and the style in force,
 * so that only differences are sent. Taking the buffer resets the style but keeps the cursor
 * position for the next update. A resize has to come before any drawing, since it sizes the tables
 * of filled-in sequences.
 */
#define NCURSES_NOMACROS
#include "terminal/wire.h"

#include <curses.h>
#include <term.h>

#include <cstring>

namespace korvan::termdraw {

namespace {

// A capability string without its padding ("$<5>"), empty when missing.
std::string withoutPadding(const char* s) {
    // tigetstr gives null for an absent capability and -1 for a name that is not a string
    // capability.
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    std::string out;
    for (const char* p = s; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            if (const char* end = std::strchr(p, '>')) {
                // The loop's own step then passes the '>'. A "$<" that is never closed is copied
                // as text.
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

std::string cap(const char* name) { return withoutPadding(tigetstr(name)); }

// A capability with parameters, filled in.
std::string param(const std::string& capability, int a, int b = 0) {
    if (capability.empty()) return {};
    return withoutPadding(tiparm(capability.c_str(), a, b));
}

bool flag(const char* name) { return tigetflag(name) > 0; }

}  // namespace

Wire Wire::ofTerminal() {
    Wire w;
    w.cup_ = cap("cup");
    w.clear_ = cap("clear");
    w.sgr0_ = cap("sgr0");
    w.op_ = cap("op");
    w.bold_ = cap("bold");
    w.rev_ = cap("rev");
    w.ech_ = cap("ech");
    w.el_ = cap("el");
    w.hpa_ = cap("hpa");
    w.vpa_ = cap("vpa");
    const std::string setaf = cap("setaf"), setab = cap("setab");
    for (int c = 0; c < 16; ++c) w.setaf_[static_cast<std::size_t>(c)] = param(setaf, c);
    for (int c = 0; c < 8; ++c) w.setab_[static_cast<std::size_t>(c)] = param(setab, c);
    w.backColourErase_ = flag("bce");
    w.autoMargin_ = flag("am");
    w.eatsNewline_ = flag("xenl");
    return w;
}

bool Wire::usable(bool colours) const {
    if (cup_.empty() || clear_.empty() || sgr0_.empty()) return false;
    // Colour 7 stands for the whole set here.
    return !colours || (!setaf_[7].empty() && !setab_[7].empty());
}

// Replaces the terminfo colour strings, so setStyle works the same either way. With rgb[c] =
// 0xAA5500 the foreground becomes "38;2;170;85;0".
void Wire::useRgb(const std::uint32_t (&rgb)[16]) {
    auto sgr = [&](int layer, std::size_t c) {
        return "\x1b[" + std::to_string(layer) + ";2;" + std::to_string(rgb[c] >> 16) + ";" +
               std::to_string((rgb[c] >> 8) & 0xFF) + ";" + std::to_string(rgb[c] & 0xFF) + "m";
    };
    for (std::size_t c = 0; c < setaf_.size(); ++c) setaf_[c] = sgr(38, c);
    for (std::size_t c = 0; c < setab_.size(); ++c) setab_[c] = sgr(48, c);
}

void Wire::clear() {
    // A terminal that erases in colour would otherwise fill the screen with the current
    // background.
    if (style_ != Style{}) out_ += sgr0_;
    out_ += clear_;
    style_ = {};
    y_ = 0;
    x_ = 0;
}

void Wire::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    cups_.clear();
    hpas_.assign(static_cast<std::size_t>(cols), {});
    crVpas_.assign(static_cast<std::size_t>(rows), {});
    // Indexed by a count of blanks, which can be the full width, hence one more entry.
    echs_.assign(static_cast<std::size_t>(cols) + 1, {});
    y_ = x_ = -1;
}

const std::string& Wire::cup(int y, int x) const {
    // The key is unique while x stays below 4096: row 2, column 5 gives 8197.
    std::string& s = cups_[y * 4096 + x];
    if (s.empty()) s = param(cup_, y, x);
    return s;
}

const std::string& Wire::filled(std::vector<std::string>& table, const std::string& capability,
                                int n, const char* before) const {
    std::string& s = table[static_cast<std::size_t>(n)];
    if (s.empty()) s = before + param(capability, n);
    return s;
}

std::string_view Wire::move(int y, int x) const {
    std::string_view best = cup(y, x);
    // Moving within the row works only from a known position; on equal length the full address
    // stays.
    if (y == y_ && x_ >= 0 && !hpa_.empty()) {
        const std::string& s = filled(hpas_, hpa_, x);
        if (s.size() < best.size()) best = s;
    }
    if (x == 0 && x_ >= 0 && !vpa_.empty()) {
        const std::string& s = filled(crVpas_, vpa_, y, "\r");
        if (s.size() < best.size()) best = s;
    }
    return best;
}

std::size_t Wire::moveCost(int y, int x) const { return cursorAt(y, x) ? 0 : move(y, x).size(); }

void Wire::moveTo(int y, int x) {
    if (cursorAt(y, x)) return;
    out_ += move(y, x);
    y_ = y;
    x_ = x;
}

void Wire::setStyle(const Style& style) {
    if (style == style_) return;
    // An attribute is turned off only by turning all off.
    if ((style_.bold && !style.bold) || (style_.reverse && !style.reverse)) {
        out_ += sgr0_;
        // sgr0 drops the colours too, so forgetting them here makes the lines below send them
        // again.
        style_ = {};
    }
    if (style.bold && !style_.bold) out_ += bold_;
    if (style.reverse && !style_.reverse) out_ += rev_;
    if (style.fg >= 0 && style.fg != style_.fg) out_ += setaf_[static_cast<std::size_t>(style.fg)];
    if (style.bg >= 0 && style.bg != style_.bg) out_ += setab_[static_cast<std::size_t>(style.bg)];
    style_ = style;
}

void Wire::put(const Style& style, std::string_view glyph) {
    setStyle(style);
    out_ += glyph;
    // At the right edge the cursor waits to wrap, or has wrapped: where it
    // is, is the terminal's affair.
    if (++x_ >= cols_) y_ = x_ = -1;
}

std::size_t Wire::eraseCost(int n) const {
    // Half the maximum, so that adding another cost to it does not wrap round to a small number.
    if (ech_.empty() || !backColourErase_) return static_cast<std::size_t>(-1) / 2;
    return filled(echs_, ech_, n).size();
}

bool Wire::erase(const Style& style, int n) {
    if (ech_.empty() || !backColourErase_) return false;
    // The blanks take the background in force, so the style has to go out first.
    setStyle(style);
    out_ += filled(echs_, ech_, n);
    return true;
}

bool Wire::eraseToEnd(const Style& style) {
    if (el_.empty() || !backColourErase_) return false;
    setStyle(style);
    out_ += el_;
    return true;
}

std::string Wire::take() {
    if (style_ != Style{}) {
        out_ += op_;
        out_ += sgr0_;
        style_ = {};
    }
    std::string bytes;
    bytes.swap(out_);
    return bytes;
}

}  // namespace korvan::termdraw
