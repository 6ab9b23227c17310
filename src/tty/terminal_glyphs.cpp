/*
 * Finds replacements for Kamenický screen bytes on terminals that cannot show them directly. Each
 * byte gets an ASCII character and, where one exists, a code of the terminal's line-drawing set,
 * both chosen by glyphFallback. asciiText uses just the ASCII half, while forLocale tries the
 * locale's own encoding first and falls back to that half. The locale queries and conversions
 * follow the LC_CTYPE in force at the time of the call, which is "C" until the program calls
 * setlocale.
 */
#include "tty/terminal_glyphs.h"

#include <langinfo.h>

#include <climits>
#include <cstring>
#include <cwchar>

#include "console/kamenicky.h"

namespace korvan::tty {

namespace {

// The letters 0x80-0xAF without their accents, in code page order.
constexpr std::string_view kLetters =
    "CuedaDTc"   // Č ü é ď ä Ď Ť č
    "eELIllAA"   // ě Ě Ĺ Í ľ ĺ Ä Á
    "EzZooOuU"   // É ž Ž ô ö Ó ů Ú
    "yOUSLYRt"   // ý Ö Ü Š Ľ Ý Ř ť
    "aiounNUO"   // á í ó ú ň Ň Ů Ô
    "srrR?S<>";  // š ř ŕ Ŕ ¼ § « »

// The second value is the character that draws the glyph once the line-drawing set is switched on,
// or 0 if the ASCII one must do. That set has single lines only, so double and mixed frames share
// the single code: both ┌ and ╔ give 'l'. A glyph without a case becomes '?'.
GlyphFallback forGlyph(char32_t c) {
    switch (c) {
        case U'─':
        case U'═': return {'-', 'q'};
        case U'│':
        case U'║': return {'|', 'x'};
        case U'┌':
        case U'╒':
        case U'╓':
        case U'╔': return {'+', 'l'};
        case U'┐':
        case U'╕':
        case U'╖':
        case U'╗': return {'+', 'k'};
        case U'└':
        case U'╘':
        case U'╙':
        case U'╚': return {'+', 'm'};
        case U'┘':
        case U'╛':
        case U'╜':
        case U'╝': return {'+', 'j'};
        case U'├':
        case U'╞':
        case U'╟':
        case U'╠': return {'+', 't'};
        case U'┤':
        case U'╡':
        case U'╢':
        case U'╣': return {'+', 'u'};
        case U'┬':
        case U'╤':
        case U'╥':
        case U'╦': return {'+', 'w'};
        case U'┴':
        case U'╧':
        case U'╨':
        case U'╩': return {'+', 'v'};
        case U'┼':
        case U'╪':
        case U'╫':
        case U'╬': return {'+', 'n'};
        case U'░':
        case U'▒':
        case U'▓': return {'#', 'a'};
        case U'█':
        case U'▄':
        case U'▌':
        case U'▐':
        case U'▀':
        case U'■': return {'#', '0'};
        case U'↑':
        case U'▲': return {'^', '-'};
        case U'↓':
        case U'▼': return {'v', '.'};
        case U'→':
        case U'►': return {'>', '+'};
        case U'←':
        case U'◄': return {'<', ','};
        case U'♦': return {'*', '`'};
        case U'•':
        case U'∙':
        case U'·': return {'.', '~'};
        case U'°': return {'o', 'f'};
        case U'±': return {'+', 'g'};
        case U'≤': return {'<', 'y'};
        case U'≥': return {'>', 'z'};
        case U'π': return {'p', '{'};
        case U'↕':
        case U'↨':
        case U'⌠':
        case U'⌡': return {'|', 0};
        case U'↔':
        case U'▬': return {'-', 0};
        case U'☺':
        case U'☻':
        case U'○':
        case U'◘':
        case U'◙':
        case U'♂':
        case U'♀': return {'o', 0};
        case U'♥':
        case U'♣':
        case U'♠':
        case U'☼': return {'*', 0};
        case U'♪':
        case U'♫': return {'d', 0};
        case U'‼': return {'!', 0};
        case U'¶': return {'P', 0};
        case U'§': return {'S', 0};
        case U'∟': return {'L', 0};
        case U'⌂': return {'^', 0};
        case U'ß': return {'s', 0};
        case U'α': return {'a', 0};
        case U'Γ': return {'G', 0};
        case U'Σ':
        case U'σ': return {'s', 0};
        case U'µ': return {'u', 0};
        case U'τ': return {'t', 0};
        case U'Φ':
        case U'φ': return {'f', 0};
        case U'Θ':
        case U'Ω': return {'O', 0};
        case U'δ': return {'d', 0};
        case U'ε': return {'e', 0};
        case U'∩': return {'n', 0};
        case U'∞': return {'8', 0};
        case U'≡': return {'=', 0};
        case U'÷': return {'/', 0};
        case U'≈': return {'~', 0};
        case U'√': return {'v', 0};
        case U'ⁿ': return {'n', 0};
        case U'²': return {'2', 0};
        case U'\u00A0': return {' ', 0};
        default: return {'?', 0};
    }
}

}  // namespace

// Printable ASCII stands for itself and 0x80-0xAF index kLetters, so 0x87 (č) takes entry 7, 'c'.
// The upper bound must match the table's 48 entries. The remaining bytes, control codes and 0x7F
// included, are looked up by their glyph.
GlyphFallback glyphFallback(std::uint8_t b) {
    if (b == 0) return {' ', 0};
    if (b >= 0x20 && b < 0x7F) return {static_cast<char>(b), 0};
    if (b >= 0x80 && b < 0xB0) return {kLetters[b - 0x80], 0};
    return forGlyph(kam::glyph(b));
}

// Writes one character for each byte, so columns stay aligned. Control bytes count as glyphs too:
// a line feed does not come out as a line break, and text has to be split into lines before.
std::string asciiText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) out += glyphFallback(static_cast<std::uint8_t>(c)).ascii;
    return out;
}

bool localeIsUtf8() {
    const char* codeset = ::nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// The caller passes utf8 in, normally from localeIsUtf8(). Without it the result can be longer
// than the input, since a multibyte locale may need several bytes for one glyph.
std::string forLocale(std::string_view kamenicky, bool utf8) {
    if (utf8) return kam::toUtf8(kamenicky);
    std::string out;
    std::mbstate_t state{};
    for (const char c : kamenicky) {
        const auto b = static_cast<std::uint8_t>(c);
        char32_t g = kam::glyph(b);
        // Made a plain space before the conversion, or a locale that has a no-break space would
        // get its own byte for it.
        if (g == U'\u00A0') g = U' ';
        if (g < 0x80) {
            out += static_cast<char>(g);
            continue;
        }
        char mb[MB_LEN_MAX];
        const std::size_t n = std::wcrtomb(mb, static_cast<wchar_t>(g), &state);
        if (n != static_cast<std::size_t>(-1) && n > 0) {
            out.append(mb, n);
        } else {
            // After a failure the conversion state is unspecified, so it starts afresh for the
            // next glyph. In a Latin-1 locale č fails here and comes out as 'c', while á is
            // converted above and keeps its accent.
            state = {};
            out += glyphFallback(b).ascii;
        }
    }
    return out;
}

}  // namespace korvan::tty
