// Builds the text screen's font: for each of the 256 Kamenický bytes, the
// 8x16 glyph of the character that byte shows, from a font in the .hex
// format (one "XXXX:" code point and 32 hex digits a line), written as a C++
// table. A byte whose character the font lacks, or has only as a wide
// glyph, stops the build.
//
// usage: korvan2-glyphs FONT.hex OUT.cpp
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "console/kamenicky.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: korvan2-glyphs FONT.hex OUT.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
    std::map<char32_t, std::string> wanted;
    for (int b = 0; b < 256; ++b) wanted[korvan::kam::glyph(static_cast<std::uint8_t>(b))];
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const char32_t cp = static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
        const auto it = wanted.find(cp);
        if (it == wanted.end()) continue;
        const std::string bits = line.substr(colon + 1);
        if (bits.size() != 32) {
            std::cerr << argv[1] << ":" << lineNo << ": U+" << std::hex << std::uppercase
                      << static_cast<unsigned>(cp) << " is not an 8x16 glyph\n";
            return 1;
        }
        it->second = bits;
    }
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
    std::ofstream o(argv[2], std::ios::binary);
    o << out;
    if (!o.flush()) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
