// Builds the text screen's font: for each of the 256 Kamenický bytes, the
// 8x16 glyph of the character that byte shows, written as a C++ table. Each
// glyph comes from the first of these that has it:
//   - our own glyphs (OWN.hex): the Slovak letters drawn anew, so that a
//     lower-case letter leaves the cell's top two rows blank and a caron
//     that Slovak writes as an apostrophe stands beside its letter;
//   - the VGA shapes of the block elements ▓ ▄ ▌ ▐ ▀, drawn by rule;
//   - the VGA font (a PSF 1 font of the Linux console, 8x16 with a Unicode
//     table);
//   - GNU Unifont (.hex), for the few symbols that the VGA font lacks.
// A byte that none of them has, or has only as a wide glyph, stops the
// build, and so does an own glyph of a character that the code page does
// not show.
//
// usage: korvan2-glyphs VGA.psf.gz UNIFONT.hex OWN.hex OUT.cpp
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "console/kamenicky.h"
#include "font_files.h"

namespace {

using korvan::fontfile::Glyph;

// The block elements as the VGA adapter's font draws them: the upper half
// is its top seven rows and the lower half the nine below them, the left
// and right halves four columns each, and the dark shade three pixels of
// every four lit, a row's gap two columns from the row above's.
std::optional<Glyph> blockElement(char32_t c) {
    Glyph g{};
    for (int r = 0; r < 16; ++r) {
        std::uint8_t row = 0;
        switch (c) {
            case U'▀': row = r < 7 ? 0xFF : 0x00; break;
            case U'▄': row = r < 7 ? 0x00 : 0xFF; break;
            case U'▌': row = 0xF0; break;
            case U'▐': row = 0x0F; break;
            case U'▓': row = r % 2 == 0 ? 0xDD : 0x77; break;
            default: return std::nullopt;
        }
        g[static_cast<std::size_t>(r)] = row;
    }
    return g;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace korvan;
    if (argc != 5) {
        std::cerr << "usage: korvan2-glyphs VGA.psf.gz UNIFONT.hex OWN.hex OUT.cpp\n";
        return 2;
    }
    const char* outPath = argv[4];
    std::set<char32_t> shown;
    for (int b = 0; b < 256; ++b) shown.insert(kam::glyph(static_cast<std::uint8_t>(b)));
    std::string out =
        "// Made by korvan2-glyphs from the fonts; do not edit.\n"
        "#include \"console/glyphs.h\"\n\n"
        "namespace korvan::vga {\n\n"
        "const std::uint8_t kFont[256][16] = {\n";
    try {
        const fontfile::PsfFont vga = fontfile::readPsf(argv[1]);
        if (vga.height != 16) {
            std::cerr << argv[1] << ": the glyphs are " << vga.height << " rows high, not 16\n";
            return 1;
        }
        const fontfile::HexFont unifont = fontfile::readHex(argv[2]);
        const fontfile::HexFont own = fontfile::readHex(argv[3]);
        for (char32_t c : own.wide) {
            std::fprintf(stderr, "%s: U+%04X is not an 8x16 glyph\n", argv[3],
                         static_cast<unsigned>(c));
            return 1;
        }
        for (const auto& [c, glyph] : own.narrow) {
            if (shown.count(c) == 0) {
                std::fprintf(stderr, "%s: U+%04X is not shown by the code page\n", argv[3],
                             static_cast<unsigned>(c));
                return 1;
            }
        }
        for (int b = 0; b < 256; ++b) {
            const char32_t c = kam::glyph(static_cast<std::uint8_t>(b));
            Glyph glyph{};
            const char* from = nullptr;
            if (const auto it = own.narrow.find(c); it != own.narrow.end()) {
                glyph = it->second;
                from = "own";
            } else if (const auto block = blockElement(c)) {
                glyph = *block;
                from = "block";
            } else if (const auto* rows = vga.find(c)) {
                std::copy(rows->begin(), rows->end(), glyph.begin());
                from = "VGA";
            } else if (const auto it = unifont.narrow.find(c); it != unifont.narrow.end()) {
                glyph = it->second;
                from = "Unifont";
            } else {
                std::fprintf(stderr, "no 8x16 glyph for U+%04X (byte 0x%02X) in %s or %s\n",
                             static_cast<unsigned>(c), b, argv[1], argv[2]);
                return 1;
            }
            char line[128];
            std::snprintf(line, sizeof line, "    /* 0x%02X U+%04X %s */ {", b,
                          static_cast<unsigned>(c), from);
            out += line;
            for (std::size_t r = 0; r < glyph.size(); ++r) {
                std::snprintf(line, sizeof line, "0x%02X%s", glyph[r],
                              r + 1 < glyph.size() ? "," : "},\n");
                out += line;
            }
        }
    } catch (const fontfile::FontError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    out += "};\n\n}  // namespace korvan::vga\n";
    std::ofstream o(outPath, std::ios::binary);
    o << out;
    if (!o.flush()) {
        std::cerr << outPath << ": cannot write\n";
        return 1;
    }
    return 0;
}
