// The screen font compiled into the game: every byte's glyph as GNU Unifont
// draws the character that the code page gives it, with the adapter's
// ninth column.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "console/glyphs.h"

namespace korvan {
namespace {

TEST(ScreenFont, EveryByteIsUnifontsGlyphOfItsCharacter) {
    std::map<unsigned, unsigned> codePoint;
    for (unsigned b = 0x20; b < 0x7F; ++b) codePoint[b] = b;
    codePoint[0] = 0x20;
    std::ifstream table(KORVAN2_SOURCE_DIR "/tests/console/kamenicky.tsv");
    ASSERT_TRUE(table);
    std::string line;
    while (std::getline(table, line)) {
        unsigned b = 0, u = 0;
        if (std::sscanf(line.c_str(), "0x%x\tU+%x", &b, &u) == 2) codePoint[b] = u;
    }
    ASSERT_EQ(codePoint.size(), 256u);
    std::map<unsigned, std::string> font;
    std::ifstream hex(KORVAN2_UNIFONT_HEX);
    ASSERT_TRUE(hex);
    while (std::getline(hex, line)) {
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            font[static_cast<unsigned>(std::stoul(line.substr(0, colon), nullptr, 16))] =
                line.substr(colon + 1);
    }
    for (const auto& [b, u] : codePoint) {
        const std::string& bits = font[u];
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
}

}  // namespace
}  // namespace korvan
