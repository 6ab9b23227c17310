// The font readers on small fonts written here: a PSF 1 font plain and
// gzip-compressed, its Unicode table with duplicates and sequences, and
// the files that they must refuse; a .hex font's narrow and wide glyphs.
#include "font_files.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "harness.h"

namespace korvan::fontfile {
namespace {

class FontFiles : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes, bool gzip = false) {
        const std::string path = (dir_.path() / name).string();
        if (gzip) {
            gzFile out = gzopen(path.c_str(), "wb");
            EXPECT_NE(out, nullptr);
            EXPECT_EQ(gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size())),
                      static_cast<int>(bytes.size()));
            EXPECT_EQ(gzclose(out), Z_OK);
        } else {
            std::ofstream(path, std::ios::binary) << bytes;
        }
        return path;
    }

    test::TempDir dir_;
};

void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

// A font of `count` glyphs 16 rows high, glyph g's rows all the byte g; its
// table gives glyph 0 "A" and "Α", glyph 1 "Å" and the sequence "A" with a
// combining ring, glyph 2 "A" once more; the rest none.
std::string psf(unsigned count = 256, std::uint8_t mode = 0x02) {
    std::string s = {'\x36', '\x04', static_cast<char>(mode | (count == 512 ? 1 : 0)), 16};
    for (unsigned g = 0; g < count; ++g) s.append(16, static_cast<char>(g & 0xFF));
    for (unsigned g = 0; g < count; ++g) {
        if (g == 0) put16(s, 0x41), put16(s, 0x391);
        if (g == 1) put16(s, 0xC5), put16(s, 0xFFFE), put16(s, 0x41), put16(s, 0x30A);
        if (g == 2) put16(s, 0x41);
        put16(s, 0xFFFF);
    }
    return s;
}

TEST_F(FontFiles, APsfFontsGlyphsByTheCharactersOfItsTable) {
    for (bool gzip : {false, true}) {
        const PsfFont font = readPsf(write(gzip ? "f.psf.gz" : "f.psf", psf(), gzip));
        EXPECT_EQ(font.height, 16);
        ASSERT_EQ(font.glyphs.size(), 256u);
        EXPECT_EQ(font.glyphs[7], std::vector<std::uint8_t>(16, 7));
        // The first glyph listed for a character, never one of a sequence.
        ASSERT_NE(font.find(U'A'), nullptr);
        EXPECT_EQ(font.find(U'A'), &font.glyphs[0]);
        EXPECT_EQ(font.find(U'Α'), &font.glyphs[0]);
        EXPECT_EQ(font.find(U'Å'), &font.glyphs[1]);
        EXPECT_EQ(font.find(0x30A), nullptr);
        EXPECT_EQ(font.find(U'B'), nullptr);
    }
    const PsfFont big = readPsf(write("big.psf", psf(512)));
    ASSERT_EQ(big.glyphs.size(), 512u);
    EXPECT_EQ(big.glyphs[511], std::vector<std::uint8_t>(16, 0xFF));
}

TEST_F(FontFiles, WhatIsNotAPsfFontWithATableIsRefused) {
    const std::string good = psf();
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"psf2", "\x72\xb5\x4a\x86" + good.substr(4), "not a PSF 1 font"},
        {"empty", "", "not a PSF 1 font"},
        {"no-table", psf(256, 0x00), "no Unicode table"},
        {"short-glyphs", good.substr(0, 4 + 100 * 16), "ends inside the glyphs"},
        {"short-table", good.substr(0, good.size() - 2), "table ends inside glyph 255"},
    };
    for (const auto& c : cases) {
        const std::string path = write(c.name, c.bytes);
        try {
            readPsf(path);
            ADD_FAILURE() << c.name << " was read";
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find(path + ": "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(readPsf((dir_.path() / "missing.psf").string()), FontError);
}

TEST_F(FontFiles, AHexFontsNarrowAndWideGlyphs) {
    const HexFont font =
        readHex(write("f.hex",
                      "0041:0000000018242442427E424242420000\n"
                      "4E00:00000000000000000000000000000000000000000000000000000000000000FF\r\n"));
    ASSERT_EQ(font.narrow.size(), 1u);
    EXPECT_EQ(font.narrow.at(U'A')[4], 0x18);
    EXPECT_EQ(font.narrow.at(U'A')[9], 0x7E);
    EXPECT_EQ(font.wide, std::set<char32_t>{U'一'});
    for (const char* bad : {"0041:00\n", "0041 0000000018242442427E424242420000\n",
                            "00G1:0000000018242442427E424242420000\n"}) {
        try {
            readHex(write("bad.hex", std::string("0042:0000000018242442427E424242420000\n") + bad));
            ADD_FAILURE() << bad << " was read";
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.hex:2: "), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace korvan::fontfile
