/*
 * Checks how the bytes of a code page turn into Unicode code points and UTF-8 and back. One test
 * walks a table read from a file, then the printable ASCII bytes that the table leaves out. The
 * others use fixed strings for a round trip, for input that must be refused and for literals
 * converted while compiling.
 */
#include "console/kamenicky.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace korvan {
namespace {

struct Row {
    int byte;
    char32_t codePoint;
};

// A file that cannot be opened yields no lines and so an empty table, which the caller's size
// check turns into a failure.
std::vector<Row> readTable() {
    std::ifstream in(KORVAN2_SOURCE_DIR "/tests/console/kamenicky.tsv");
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string byte, cp;
        fields >> byte >> cp;
        // The code point's first two characters are a prefix, skipped before the hexadecimal
        // digits.
        rows.push_back({std::stoi(byte, nullptr, 16),
                        static_cast<char32_t>(std::stoul(cp.substr(2), nullptr, 16))});
    }
    return rows;
}

TEST(Kamenicky, EveryByteMatchesTheCodePageTable) {
    const auto rows = readTable();
    ASSERT_EQ(rows.size(), 160u);  // 0x01-0x1F, 0x7F, 0x80-0xFF
    std::array<bool, 256> listed{};
    for (const auto& [b, cp] : rows) {
        SCOPED_TRACE(b);
        listed[b] = true;
        EXPECT_EQ(kam::glyph(static_cast<std::uint8_t>(b)), cp);
        std::string utf8;
        kam::appendUtf8(utf8, cp);
        EXPECT_EQ(kam::toUtf8(std::string(1, static_cast<char>(b))), utf8);
        if (b >= 0x80) {
            EXPECT_EQ(kam::textByte(cp), b);
            EXPECT_EQ(kam::fromUtf8(utf8), std::string(1, static_cast<char>(b)));
            EXPECT_EQ(kam::screenByte(cp), b);
        } else if (const auto letter = kam::textByte(cp)) {
            // § shows both for 0x15 and for its letter 0xAD; as text it is 0xAD.
            EXPECT_GE(*letter, 0x80);
            // A glyph with two bytes goes back to its letter: 0x15 shows §, and § returns as 0xAD.
            EXPECT_EQ(kam::screenByte(cp), *letter);
        } else {
            // Other control bytes are screen glyphs, never text.
            EXPECT_EQ(kam::screenByte(cp), b);
            EXPECT_THROW(kam::fromUtf8(utf8), kam::EncodeError);
        }
    }
    for (int b = 0x20; b < 0x7F; ++b) {
        EXPECT_FALSE(listed[b]);
        EXPECT_EQ(kam::glyph(static_cast<std::uint8_t>(b)), static_cast<char32_t>(b));
        EXPECT_EQ(kam::textByte(static_cast<char32_t>(b)), b);
    }
    EXPECT_EQ(kam::glyph(0), U' ');
}

TEST(Kamenicky, SlovakTextRoundTrips) {
    const std::string text = "Ľutujem, ale si mŕtvy. Šéf, ďateľ, ôsmy, ťava, ä, ňou, žaba, čo, Ĺ";
    const std::string bytes = kam::fromUtf8(text);
    EXPECT_EQ(bytes.size(), 66u);
    EXPECT_EQ(kam::toUtf8(bytes), text);
}

TEST(Kamenicky, RejectsWhatTheCodePageCannotHold) {
    // DEL (U+007F) is a control character, not text, though the screen
    // shows its byte as ⌂.
    EXPECT_FALSE(kam::textByte(U'\x7F'));
    // The broken UTF-8 includes \xE2\x82, the first two of the three bytes of €; ł is well formed
    // but has no byte here.
    for (const char* bad :
         {"cena 5 €", "tab\there", "del\x7F", "x\xC3", "\xFF", "\xE2\x82", "ł", "⌂"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(kam::fromUtf8(bad), kam::EncodeError);
    }
    try {
        kam::fromUtf8("ab€");
        FAIL();
    } catch (const kam::EncodeError& e) {
        EXPECT_NE(std::string(e.what()).find("column 3"), std::string::npos) << e.what();
    }
}

TEST(Kamenicky, LiteralsAreEncodedAtCompileTime) {
    // The literal accepts glyphs of control bytes, such as ↑ for 0x18, which fromUtf8 refuses as
    // text.
    constexpr std::string_view arrows = "↑↓←→┌─┐"_k;
    static_assert(arrows == "\x18\x19\x1b\x1a\xda\xc4\xbf");
    EXPECT_EQ(std::string("Stlač ENTER"_k), kam::fromUtf8("Stlač ENTER"));
    EXPECT_EQ(""_k.size(), 0u);
}

}  // namespace
}  // namespace korvan
