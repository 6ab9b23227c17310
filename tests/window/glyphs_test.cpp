// The screen font compiled into the game: every byte's glyph as GNU Unifont
// draws the character that the code page gives it, or as our own Slovak
// glyphs draw it, with the adapter's ninth column. The window and the web
// page both draw from this one table.
#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "console/glyphs.h"

namespace korvan {
namespace {

// The code point that each byte shows, from the code page's table.
std::map<unsigned, unsigned> codePoints() {
    std::map<unsigned, unsigned> codePoint;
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

std::map<unsigned, std::string> readHex(const char* path) {
    std::map<unsigned, std::string> font;
    std::ifstream hex(path);
    EXPECT_TRUE(hex) << path;
    std::string line;
    while (std::getline(hex, line)) {
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            font[static_cast<unsigned>(std::stoul(line.substr(0, colon), nullptr, 16))] =
                line.substr(colon + 1);
    }
    return font;
}

const char* const kOwnGlyphs = KORVAN2_SOURCE_DIR "/tools/slovak-glyphs.hex";

TEST(ScreenFont, EveryByteIsUnifontsGlyphOfItsCharacterOrOurOwn) {
    const auto codePoint = codePoints();
    ASSERT_EQ(codePoint.size(), 256u);
    const auto unifont = readHex(KORVAN2_UNIFONT_HEX);
    const auto own = readHex(kOwnGlyphs);
    // Ours are ľ ť ď Ľ Ť Ď and ĺ, and only letters that the code page has.
    ASSERT_EQ(own.size(), 7u);
    for (unsigned cp : {0x13Eu, 0x165u, 0x10Fu, 0x13Du, 0x164u, 0x10Eu, 0x13Au})
        EXPECT_TRUE(own.count(cp)) << std::hex << "U+" << cp;
    int ours = 0;
    for (const auto& [b, u] : codePoint) {
        const auto mine = own.find(u);
        ours += mine != own.end();
        const std::string& bits = mine != own.end() ? mine->second : unifont.at(u);
        ASSERT_EQ(bits.size(), 32u) << "byte " << b;
        for (int r = 0; r < 16; ++r) {
            const unsigned want =
                static_cast<unsigned>(std::stoul(bits.substr(r * 2, 2), nullptr, 16));
            ASSERT_EQ(vga::kFont[b][r], want) << "byte " << b << " row " << r;
            // Bits 8-1 are the glyph; bit 0, the ninth column, repeats the
            // eighth only for the line-drawing bytes.
            const unsigned ninth = (b >= 0xC0 && b <= 0xDF) ? (want & 1) : 0;
            ASSERT_EQ(vga::cellRow(static_cast<std::uint8_t>(b), r), (want << 1) | ninth)
                << "byte " << b << " row " << r;
        }
    }
    EXPECT_EQ(ours, 7);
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
            << "byte 0x" << std::hex << b << " (U+" << u << ")";
    }
    std::setlocale(LC_CTYPE, "C");
}

}  // namespace
}  // namespace korvan
