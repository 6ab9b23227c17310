// The Kamenický (KEYBCS2) code page: the one place where the game's byte
// texts meet Unicode.
//
// Inside the game every text is a string of Kamenický bytes, exactly as the
// DOS original kept it. Texts written in the sources (UTF-8) become bytes at
// compile time through the _k literal; a character that the code page lacks
// makes the literal ill-formed, so such a text never gets into the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvan::kam {

// The glyph each byte shows on the text screen. 0x20-0x7E are ASCII,
// 0x01-0x1F and 0x7F the screen glyphs of the control range, 0x80-0xAF the
// Czech and Slovak letters, 0xB0-0xFF the line-drawing and other symbols.
// Byte 0 shows as a blank.
inline constexpr char32_t kGlyphs[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0x00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 0x08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 0x10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 0x18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 0x20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 0x28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 0x30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 0x38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 0x40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 0x48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 0x50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 0x58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 0x60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 0x68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 0x70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 0x78
    0x010C, 0x00FC, 0x00E9, 0x010F, 0x00E4, 0x010E, 0x0164, 0x010D,  // 0x80
    0x011B, 0x011A, 0x0139, 0x00CD, 0x013E, 0x013A, 0x00C4, 0x00C1,  // 0x88
    0x00C9, 0x017E, 0x017D, 0x00F4, 0x00F6, 0x00D3, 0x016F, 0x00DA,  // 0x90
    0x00FD, 0x00D6, 0x00DC, 0x0160, 0x013D, 0x00DD, 0x0158, 0x0165,  // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0148, 0x0147, 0x016E, 0x00D4,  // 0xA0
    0x0161, 0x0159, 0x0155, 0x0154, 0x00BC, 0x00A7, 0x00AB, 0x00BB,  // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 0xE8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
};

constexpr char32_t glyph(std::uint8_t b) { return b == 0 ? U' ' : kGlyphs[b]; }

// The byte of a Unicode character as text: printable ASCII and the high half
// of the code page. Control bytes are not text (they are not accepted in
// data files or typed input).
constexpr std::optional<std::uint8_t> textByte(char32_t c) {
    if (c >= 0x20 && c <= 0x7E) return static_cast<std::uint8_t>(c);
    for (int b = 0x80; b < 0x100; ++b)
        if (kGlyphs[b] == c) return static_cast<std::uint8_t>(b);
    return std::nullopt;
}

// The byte of a character as the screen shows it: like textByte(), and the
// glyphs of the control range as well (the arrows of the command bar).
constexpr std::optional<std::uint8_t> screenByte(char32_t c) {
    if (auto b = textByte(c)) return b;
    for (int b = 0x01; b < 0x20; ++b)
        if (kGlyphs[b] == c) return static_cast<std::uint8_t>(b);
    if (kGlyphs[0x7F] == c) return std::uint8_t{0x7F};
    return std::nullopt;
}

// Decodes one UTF-8 sequence starting at s[i]; advances i. Returns nullopt on
// a malformed sequence (i is then moved past the offending byte).
constexpr std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return std::nullopt;
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
        ++i;
    }
    constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

void appendUtf8(std::string& out, char32_t c);

// Thrown for a text that cannot be held in Kamenický.
class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// UTF-8 text to Kamenický bytes; throws EncodeError (naming the character and
// its place) for malformed UTF-8, control characters or a character that the
// code page lacks.
std::string fromUtf8(std::string_view utf8);

// Kamenický bytes to UTF-8 text (the glyphs of the screen for control bytes).
std::string toUtf8(std::string_view bytes);

namespace detail {

template <std::size_t N>
struct Utf8Literal {
    char text[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

template <std::size_t N>
struct Encoded {
    char bytes[N]{};
    std::size_t size = 0;
};

// Fails to compile ("not a constant expression") when a character has no
// Kamenický byte. With `lineBreaks`, "\n" stays the byte 10 between the
// lines of a paragraph (it is never written to the screen as it stands).
template <Utf8Literal L, bool lineBreaks = false>
consteval auto encodeLiteral() {
    constexpr std::size_t n = sizeof(L.text);
    Encoded<n> out{};
    std::string_view s(L.text, n - 1);
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = decodeUtf8(s, i);
        if (!c) throw "malformed UTF-8 in a game text";
        if (lineBreaks && *c == U'\n') {
            out.bytes[out.size++] = '\n';
            continue;
        }
        const auto b = screenByte(*c);
        if (!b) throw "a character of this game text has no Kamenický byte";
        out.bytes[out.size++] = static_cast<char>(*b);
    }
    return out;
}

template <Utf8Literal L, bool lineBreaks = false>
inline constexpr auto kEncoded = encodeLiteral<L, lineBreaks>();

}  // namespace detail

}  // namespace korvan::kam

namespace korvan {

// "Vidíš: "_k is the Kamenický byte string of the text.
template <kam::detail::Utf8Literal L>
constexpr std::string_view operator""_k() {
    return {kam::detail::kEncoded<L>.bytes, kam::detail::kEncoded<L>.size};
}

}  // namespace korvan
