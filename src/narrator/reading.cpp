#include "narrator/reading.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "console/kamenicky.h"
#include "narrator/words.h"

namespace korvan::narration {

namespace {

enum class Kind { Blank, Drawing, Word };

constexpr bool isRuleByte(std::uint8_t b) { return b == '*' || b == '-' || b == '='; }

// The words of a cell as UTF-8: its glyph, or the word of an arrow.
void textOfCell(std::uint8_t b, std::string& out) {
    switch (b) {
        case 24: out += message(kSlovak.up); return;
        case 25: out += message(kSlovak.down); return;
        case 26: out += message(kSlovak.right); return;
        case 27: out += message(kSlovak.left); return;
        default: kam::appendUtf8(out, kam::glyph(b));
    }
}

Kind kindOf(std::uint8_t b) {
    if (b == ' ' || b == 0 || b == 0xFF) return Kind::Blank;
    if (b >= 0xB0 && b <= 0xDF) return Kind::Drawing;
    if (b >= 24 && b <= 27) return Kind::Word;
    if (b < 0x20 || b == 0x7F) return Kind::Drawing;
    return Kind::Word;
}

// A small letter (of the letters that Kamenický holds) at the start of `s`.
bool startsSmall(std::string_view s) {
    std::size_t i = 0;
    const auto c = kam::decodeUtf8(s, i);
    if (!c) return false;
    const char32_t g = *c;
    if (g >= U'a' && g <= U'z') return true;
    if (g >= 0xDF && g <= 0xFF) return g != 0xF7;
    if (g >= 0x100 && g <= 0x17F) {
        // Latin Extended-A pairs capital and small letters, the capital
        // first, but shifts by one between 0x139 and 0x148 and from 0x179.
        const bool shifted = (g >= 0x139 && g <= 0x148) || g >= 0x179;
        return shifted ? g % 2 == 0 : g % 2 == 1;
    }
    return false;
}

// A capital letter at the start of `s`.
bool startsCapital(std::string_view s) {
    std::size_t i = 0;
    const auto c = kam::decodeUtf8(s, i);
    if (!c) return false;
    const char32_t g = *c;
    if (g >= U'A' && g <= U'Z') return true;
    return g >= 0xC0 && g <= 0x17F && g != 0xD7 && !startsSmall(s);
}

int glyphCount(std::string_view utf8) {
    int n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The text ends with a sentence's end: ".", "!", "?" or ":", perhaps in
// quotes or brackets.
bool endsSentence(std::string_view text) {
    while (!text.empty() && (text.back() == '"' || text.back() == ')' || text.back() == '\''))
        text.remove_suffix(1);
    return !text.empty() && std::string_view(".!?:").find(text.back()) != std::string_view::npos;
}

// An item of a list: a dash and a blank before its text.
bool isListItem(std::string_view text) { return text.size() > 2 && text.starts_with("- "); }

// The longest word that the screen's width pushes to the next row.
constexpr int kLongestWord = 15;

// A piece this long went on to the next row rather than ending there.
constexpr int kLongLine = 45;

}  // namespace

std::vector<Piece> piecesOf(const Screen& screen, int row, Cells cells, int from, int to,
                            bool splitAtGaps) {
    std::array<Kind, Screen::kCols + 2> kinds{};
    for (int c = from; c <= to; ++c) {
        const std::uint8_t b = screen.at(c, row).ch;
        Kind k = kindOf(b);
        if (cells == Cells::Written && !screen.wasWritten(c, row)) k = Kind::Drawing;
        kinds[static_cast<std::size_t>(c)] = k;
    }
    // Rules of "*", "-" or "=" are drawing too.
    for (int c = from; c <= to;) {
        int e = c;
        while (e <= to && kinds[static_cast<std::size_t>(e)] == Kind::Word &&
               isRuleByte(screen.at(e, row).ch))
            ++e;
        if (e - c >= 3)
            for (int i = c; i < e; ++i) kinds[static_cast<std::size_t>(i)] = Kind::Drawing;
        c = e > c ? e : c + 1;
    }

    std::vector<Piece> out;
    Piece cur;
    int blanks = 0;
    bool drew = false;
    for (int c = from; c <= to; ++c) {
        const Kind k = kinds[static_cast<std::size_t>(c)];
        if (k == Kind::Blank) {
            ++blanks;
            continue;
        }
        if (k == Kind::Drawing) {
            drew = true;
            continue;
        }
        if (!cur.text.empty() && (drew || (splitAtGaps && blanks >= 3))) {
            out.push_back(std::move(cur));
            cur = Piece{};
        } else if (!cur.text.empty() && blanks > 0) {
            cur.text += ' ';
        }
        if (cur.text.empty()) {
            cur.row = row;
            cur.col = c;
        }
        textOfCell(screen.at(c, row).ch, cur.text);
        cur.end = c;
        blanks = 0;
        drew = false;
    }
    if (!cur.text.empty()) out.push_back(std::move(cur));
    return out;
}

std::vector<Piece> piecesOf(const Screen& screen, int top, int bottom, Cells cells, int from,
                            int to) {
    std::vector<Piece> out;
    for (int r = top; r <= bottom; ++r)
        for (Piece& p : piecesOf(screen, r, cells, from, to)) out.push_back(std::move(p));
    return out;
}

std::vector<std::string> paragraphs(const std::vector<Piece>& pieces) {
    // The widest line of each block of rows that start in one column: the
    // width its text was broken at.
    std::vector<int> width(pieces.size(), 0);
    for (std::size_t b = 0; b < pieces.size();) {
        std::size_t e = b + 1;
        while (e < pieces.size() && pieces[e].row == pieces[e - 1].row + 1 &&
               pieces[e].col == pieces[b].col)
            ++e;
        int widest = 0;
        for (std::size_t i = b; i < e; ++i)
            widest = std::max(widest, pieces[i].end - pieces[i].col + 1);
        for (std::size_t i = b; i < e; ++i) width[i] = widest;
        b = e;
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        bool goesOn = false;
        if (i > 0) {
            const Piece& last = pieces[i - 1];
            // The first word of this row would not have fitted after the
            // last row's text.
            const std::size_t word = p.text.find(' ');
            const int wordLength = glyphCount(p.text.substr(0, word));
            // A row that begins with a small letter goes on with the
            // sentence above; so does one after a long row that its first
            // word would not have fitted after, or that stops short of the
            // width by less than a word in the middle of a sentence.
            const int lastLength = last.end - last.col + 1;
            const bool broken =
                lastLength >= kLongLine &&
                (lastLength + 1 + wordLength > width[i] ||
                 (!endsSentence(last.text) && lastLength + kLongestWord >= width[i]));
            // An item of a list starts anew, and its text goes on under
            // its first word, not under its dash.
            const bool under =
                last.col == p.col || (isListItem(last.text) && p.col == last.col + 2);
            goesOn = p.row == last.row + 1 && under && !isListItem(p.text) &&
                     (startsSmall(p.text) || broken);
        }
        if (goesOn) {
            out.back() += ' ';
            out.back() += p.text;
        } else {
            out.push_back(p.text);
        }
    }
    return out;
}

std::vector<std::string> sentences(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '.' && c != '!' && c != '?') {
            ++i;
            continue;
        }
        std::size_t e = i;
        while (e < text.size() && (text[e] == '.' || text[e] == '!' || text[e] == '?')) ++e;
        while (e < text.size() && (text[e] == '"' || text[e] == ')' || text[e] == '\'')) ++e;
        // An initial ("M. R. Štefánik") ends no sentence.
        const std::size_t word = text.rfind(' ', i);
        const std::string_view ended =
            text.substr(word == std::string_view::npos ? 0 : word + 1,
                        i - (word == std::string_view::npos ? 0 : word + 1));
        const bool initial = c == '.' && glyphCount(ended) == 1 && startsCapital(ended);
        if (!initial && e < text.size() && text[e] == ' ' && e + 1 < text.size() &&
            !startsSmall(text.substr(e + 1)) &&
            std::string_view(")?!.,:;").find(text[e + 1]) == std::string_view::npos) {
            out.emplace_back(text.substr(start, e - start));
            start = e + 1;
        }
        i = e;
    }
    if (start < text.size()) out.emplace_back(text.substr(start));
    return out;
}

std::string cellsText(const Screen& screen, int from, int to) {
    std::string out;
    for (int i = from; i < to && i < Screen::kCols * Screen::kRows; ++i)
        textOfCell(screen.at(i % Screen::kCols + 1, i / Screen::kCols + 1).ch, out);
    return out;
}

std::string groupedDigits(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t e = i;
        while (e < text.size() && text[e] >= '0' && text[e] <= '9') ++e;
        if (e == i) {
            out += text[i++];
            continue;
        }
        const std::string_view digits = text.substr(i, e - i);
        if (digits.size() >= kLongNumber && digits.front() != '0') {
            // Groups of three from the right: the first may be shorter.
            for (std::size_t d = 0; d < digits.size(); ++d) {
                if (d > 0 && (digits.size() - d) % 3 == 0) out += ' ';
                out += digits[d];
            }
        } else {
            out += digits;
        }
        i = e;
    }
    return out;
}

std::vector<std::string> spoken(const std::vector<Piece>& pieces) {
    std::vector<std::string> out;
    for (const std::string& p : paragraphs(pieces))
        for (std::string& s : sentences(p)) out.push_back(groupedDigits(s));
    return out;
}

}  // namespace korvan::narration
