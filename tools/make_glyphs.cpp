// Builds the text screen's font: for each of the 256 Kamenický bytes, the
// 8x16 glyph of the character that byte shows, from a font in the .hex
// format (one "XXXX:" code point and 32 hex digits a line), written as a C++
// table. A byte whose character the font lacks, or has only as a wide
// glyph, stops the build. Further fonts in the same format replace the first
// one's glyphs with their own (our own Slovak letters); each of their glyphs
// must be one that the code page shows.
//
// usage: korvan2-glyphs FONT.hex [OWN.hex...] OUT.cpp
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "console/kamenicky.h"

namespace {

// Reads the glyphs of `wanted` code points from the font at `path` into
// `wanted`. With `own`, every glyph of the font must be wanted. False (after
// a message) when the font cannot be read or has a glyph it must not have.
bool readFont(const char* path, std::map<char32_t, std::string>& wanted, bool own) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << path << ": cannot open\n";
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const char32_t cp = static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
        const auto it = wanted.find(cp);
        if (it == wanted.end()) {
            if (!own) continue;
            std::cerr << path << ":" << lineNo << ": U+" << std::hex << std::uppercase
                      << static_cast<unsigned>(cp) << " is not shown by the code page\n";
            return false;
        }
        const std::string bits = line.substr(colon + 1);
        if (bits.size() != 32 ||
            bits.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
            std::cerr << path << ":" << lineNo << ": U+" << std::hex << std::uppercase
                      << static_cast<unsigned>(cp) << " is not an 8x16 glyph\n";
            return false;
        }
        it->second = bits;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::cerr << "usage: korvan2-glyphs FONT.hex [OWN.hex...] OUT.cpp\n";
        return 2;
    }
    std::map<char32_t, std::string> wanted;
    for (int b = 0; b < 256; ++b) wanted[korvan::kam::glyph(static_cast<std::uint8_t>(b))];
    for (int i = 1; i < argc - 1; ++i)
        if (!readFont(argv[i], wanted, i > 1)) return 1;
    const char* outPath = argv[argc - 1];
    std::string out =
        "// Made by korvan2-glyphs from the font; do not edit.\n"
        "#include \"console/glyphs.h\"\n\n"
        "namespace korvan::vga {\n\n"
        "const std::uint8_t kFont[256][16] = {\n";
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = korvan::kam::glyph(static_cast<std::uint8_t>(b));
        const std::string& bits = wanted[cp];
        if (bits.empty()) {
            std::fprintf(stderr, "%s: no glyph for U+%04X (byte 0x%02X)\n", argv[1],
                         static_cast<unsigned>(cp), b);
            return 1;
        }
        char head[32];
        std::snprintf(head, sizeof head, "    /* 0x%02X U+%04X */ {", b, static_cast<unsigned>(cp));
        out += head;
        for (int r = 0; r < 16; ++r) {
            out += "0x" + bits.substr(static_cast<std::size_t>(r) * 2, 2);
            out += r < 15 ? "," : "},\n";
        }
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
