/*
 * Converts between UTF-8 and one-byte Kamenický text, passing through Unicode code points in both
 * directions. Encoding to bytes is strict and throws at the first character it cannot convert,
 * while the way back looks up a glyph for each byte.
 */
#include "console/kamenicky.h"

#include <cstdio>

namespace korvan::kam {

// For example U+010D takes the two-byte branch: 0xC0 | 4 and 0x80 | 0x0D give C4 8D.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    // Counts characters, not bytes, so an error names the position a reader would count to.
    int column = 1;
    while (i < utf8.size()) {
        // decodeUtf8 moves i past the character; the old position is kept to quote it in the
        // error.
        const std::size_t start = i;
        const auto c = decodeUtf8(utf8, i);
        if (!c) throw EncodeError("malformed UTF-8 at column " + std::to_string(column));
        const auto b = textByte(*c);
        if (!b) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
            throw EncodeError("character '" + std::string(utf8.substr(start, i - start)) + "' (" +
                              code + ") at column " + std::to_string(column) +
                              " has no Kamenický byte");
        }
        out += static_cast<char>(*b);
        ++column;
    }
    return out;
}

std::string toUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) appendUtf8(out, glyph(static_cast<std::uint8_t>(ch)));
    return out;
}

}  // namespace korvan::kam
