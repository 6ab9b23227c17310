// The screen font compiled into the game: every byte's glyph as the Linux
// console's VGA font draws the character that the code page gives it, but
// for the block elements that font lacks (in the VGA adapter's own shapes),
// the few symbols it lacks besides (GNU Unifont's) and our own Slovak
// letters, with the adapter's ninth column. The window and the web page
// both draw from this one table.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "console/glyphs.h"
#include "font_files.h"

namespace korvan {
namespace {

using fontfile::Glyph;

// The code point that each byte shows, from the code page's table.
std::map<unsigned, char32_t> codePoints() {
    std::map<unsigned, char32_t> codePoint;
    for (unsigned b = 0x20; b < 0x7F; ++b) codePoint[b] = b;
    codePoint[0] = 0x20;
    std::ifstream table(KORVAN2_SOURCE_DIR "/tests/console/kamenicky.tsv");
    std::string line;
    while (std::getline(table, line)) {
        unsigned b = 0, u = 0;
        if (std::sscanf(line.c_str(), "0x%x\tU+%x", &b, &u) == 2) codePoint[b] = u;
    }
    return codePoint;
}

// The byte that shows `c`.
std::uint8_t byteOf(char32_t c) {
    for (const auto& [b, u] : codePoints())
        if (u == c) return static_cast<std::uint8_t>(b);
    ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " is not in the code page";
    return 0;
}

Glyph compiled(char32_t c) {
    Glyph g{};
    std::copy(std::begin(vga::kFont[byteOf(c)]), std::end(vga::kFont[byteOf(c)]), g.begin());
    return g;
}

Glyph fromFont(const fontfile::PsfFont& font, char32_t c) {
    const auto* rows = font.find(c);
    Glyph g{};
    if (rows == nullptr || rows->size() != g.size()) {
        ADD_FAILURE() << "the VGA font has no 8x16 glyph of U+" << std::hex
                      << static_cast<unsigned>(c);
        return g;
    }
    std::copy(rows->begin(), rows->end(), g.begin());
    return g;
}

const fontfile::PsfFont& vgaFont() {
    static const fontfile::PsfFont font = fontfile::readPsf(KORVAN2_VGA_FONT);
    return font;
}

const char* const kOwnGlyphs = KORVAN2_SOURCE_DIR "/tools/slovak-glyphs.hex";

// The block elements that the console font lacks, as the VGA adapter's
// font draws them.
const std::map<char32_t, Glyph> kVgaBlocks = {
    {U'▀', {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {U'▄', {0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {U'▌',
     {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0,
      0xF0}},
    {U'▐',
     {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
      0x0F}},
    {U'▓',
     {0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD,
      0x77}},
};

TEST(ScreenFont, EveryByteIsTheVgaFontsGlyphOfItsCharacterButOurOwnLetters) {
    const auto codePoint = codePoints();
    ASSERT_EQ(codePoint.size(), 256u);
    const auto& font = vgaFont();
    const auto unifont = fontfile::readHex(KORVAN2_UNIFONT_HEX);
    const auto own = fontfile::readHex(kOwnGlyphs).narrow;
    // Ours are the letters whose accent the console font puts on the top two
    // rows, and those whose caron Slovak writes beside the letter.
    std::set<char32_t> ours;
    for (const auto& [c, glyph] : own) ours.insert(c);
    EXPECT_EQ(ours, (std::set<char32_t>{U'č', U'ď', U'ě', U'ĺ', U'ľ', U'Ľ', U'ň', U'ô', U'ř', U'š',
                                        U'ť', U'ů', U'ž'}));
    for (const auto& [b, u] : codePoint) {
        Glyph want{};
        if (const auto mine = own.find(u); mine != own.end()) {
            want = mine->second;
        } else if (const auto block = kVgaBlocks.find(u); block != kVgaBlocks.end()) {
            want = block->second;
        } else if (font.find(u) != nullptr) {
            want = fromFont(font, u);
        } else {
            // Unifont only for what the console font lacks: the symbols of
            // the control range and the house.
            EXPECT_TRUE(b < 0x20 || b == 0x7F) << "byte 0x" << std::hex << b;
            ASSERT_TRUE(unifont.narrow.count(u)) << "byte 0x" << std::hex << b;
            want = unifont.narrow.at(u);
        }
        for (int r = 0; r < 16; ++r) {
            const unsigned bits = want[static_cast<std::size_t>(r)];
            ASSERT_EQ(vga::kFont[b][r], bits)
                << "byte 0x" << std::hex << b << " row " << std::dec << r;
            // Bits 8-1 are the glyph; bit 0, the ninth column, repeats the
            // eighth only for the line-drawing bytes.
            const unsigned ninth = (b >= 0xC0 && b <= 0xDF) ? (bits & 1) : 0;
            ASSERT_EQ(vga::cellRow(static_cast<std::uint8_t>(b), r), (bits << 1) | ninth)
                << "byte 0x" << std::hex << b << " row " << std::dec << r;
        }
    }
}

// An accent on the cell's top two rows touches the line above, where it
// reads as that line's underline: a lower-case letter keeps them empty.
TEST(ScreenFont, NoLowerCaseLetterInksTheTopTwoRows) {
    // The letters' cases come from the C library's Unicode tables.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    ASSERT_TRUE(std::iswlower(0x13E) && !std::iswlower(0x13D));
    for (const auto& [b, u] : codePoints()) {
        if (!std::iswlower(static_cast<wint_t>(u))) continue;
        EXPECT_EQ(vga::kFont[b][0] | vga::kFont[b][1], 0)
            << "byte 0x" << std::hex << b << " (U+" << static_cast<unsigned>(u) << ")";
    }
    std::setlocale(LC_CTYPE, "C");
}

// Our own letters are the console font's with the accent moved: below row 4
// each is the font's glyph of the same letter. ď ť ľ Ľ are the font's d t l
// L whole, their caron an apostrophe on rows 2-4 to the right of the
// letter, a blank column between; the other accents stay above the letter,
// and ĺ's l stands taller than í's ı.
TEST(ScreenFont, OurLettersAreTheConsoleFontsWithTheAccentMoved) {
    const auto& font = vgaFont();
    for (char32_t c :
         {U'č', U'ď', U'ě', U'ĺ', U'ľ', U'Ľ', U'ň', U'ô', U'ř', U'š', U'ť', U'ů', U'ž'}) {
        const Glyph mine = compiled(c);
        const Glyph theirs = fromFont(font, c);
        for (int r = 5; r < 16; ++r)
            EXPECT_EQ(mine[static_cast<std::size_t>(r)], theirs[static_cast<std::size_t>(r)])
                << "U+" << std::hex << static_cast<unsigned>(c) << " row " << std::dec << r;
        EXPECT_NE(mine[2] | mine[3], 0) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    const std::pair<char32_t, char32_t> beside[] = {
        {U'ď', U'd'}, {U'ť', U't'}, {U'ľ', U'l'}, {U'Ľ', U'L'}};
    for (const auto& [c, plain] : beside) {
        const Glyph mine = compiled(c);
        const Glyph letter = fromFont(font, plain);
        int letterRight = -1, markLeft = 8;  // columns from the left
        for (std::size_t r = 0; r < 16; ++r) {
            EXPECT_EQ(mine[r] & letter[r], letter[r])
                << "U+" << std::hex << static_cast<unsigned>(c) << " lacks its letter on row "
                << std::dec << r;
            const unsigned mark = mine[r] & ~letter[r] & 0xFFu;
            if (mark != 0) {
                EXPECT_TRUE(r >= 2 && r <= 4) << "U+" << std::hex << static_cast<unsigned>(c)
                                              << " has its caron on row " << std::dec << r;
                for (int x = 0; x < 8; ++x)
                    if ((mark >> (7 - x)) & 1) markLeft = std::min(markLeft, x);
            }
            if (r >= 2 && r <= 4)
                for (int x = 0; x < 8; ++x)
                    if ((letter[r] >> (7 - x)) & 1) letterRight = std::max(letterRight, x);
        }
        EXPECT_LT(markLeft, 8) << "U+" << std::hex << static_cast<unsigned>(c) << " has no caron";
        EXPECT_GE(markLeft - letterRight, 2)
            << "U+" << std::hex << static_cast<unsigned>(c) << "'s caron is not beside its letter";
    }
    EXPECT_NE(compiled(U'ĺ')[4], 0);
    EXPECT_EQ(compiled(U'í')[4], 0);
}

// Ď and Ť are the console font's, with the caron above that Č Š Ž wear and
// the letter's body a row shorter to make room for it.
TEST(ScreenFont, CapitalDAndTWithCaronWearTheWedgeOfTheOtherCapitals) {
    const auto& font = vgaFont();
    const Glyph wedge = fromFont(font, U'Č');
    for (const auto& [c, plain] : {std::pair{U'Ď', U'D'}, std::pair{U'Ť', U'T'}}) {
        const Glyph mine = compiled(c);
        for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(mine[r], wedge[r]) << "row " << r;
        EXPECT_EQ(mine[3], fromFont(font, plain)[2]) << "the top of the letter";
    }
}

// The arrows of the command bar are drawn alike: each within the rows of a
// capital letter, clear of the line below.
TEST(ScreenFont, TheArrowsStandWithinTheRowsOfTheLetters) {
    const Glyph letter = compiled(U'H');
    for (char32_t c : {U'↑', U'↓', U'←', U'→'}) {
        const Glyph arrow = compiled(c);
        for (std::size_t r = 0; r < 16; ++r) {
            if (letter[r] != 0) continue;
            EXPECT_EQ(arrow[r], 0)
                << "U+" << std::hex << static_cast<unsigned>(c) << " row " << std::dec << r;
        }
    }
}

}  // namespace
}  // namespace korvan
