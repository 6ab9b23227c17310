// How the screen's characters are shown on a terminal whose character set
// lacks them (a locale that is not UTF-8): the line-drawing and shade
// characters from the terminal's own line-drawing set, the letters without
// their accents, everything else as a plain ASCII look-alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan::tty {

struct GlyphFallback {
    // A printable ASCII character that stands in for the glyph, for text
    // shown without the line-drawing set.
    char ascii;
    // The character of the terminal's line-drawing set (the VT100 letter:
    // 'q' for a horizontal line, 'a' for the shade), or 0 when the glyph is
    // not a drawing character.
    char drawing;
};

// The stand-in of the glyph of Kamenický byte `b`.
GlyphFallback glyphFallback(std::uint8_t b);

// Kamenický bytes as plain ASCII text.
std::string asciiText(std::string_view bytes);

// True when the locale's character set is UTF-8.
bool localeIsUtf8();

// Kamenický text as the locale shows it: UTF-8 in a UTF-8 locale (`utf8`);
// in any other, each character that the locale's character set has, a
// no-break space as a blank and the others as their ASCII stand-ins.
std::string forLocale(std::string_view kamenicky, bool utf8);

}  // namespace korvan::tty
