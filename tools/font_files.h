// Readers of the bitmap fonts that the text screen's font is made from: the
// Linux console's PSF 1 fonts (Debian's console-setup-linux ships them
// gzip-compressed, with a Unicode table) and the .hex format of GNU Unifont
// and of our own glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvan::fontfile {

// A glyph of 8x16 pixels, one byte a row from the top, the leftmost pixel in
// the high bit.
using Glyph = std::array<std::uint8_t, 16>;

// A font file that cannot be read, or is not what it says it is. The
// message names the file.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A PSF 1 font: 256 or 512 glyphs 8 pixels wide and `height` rows high, and
// the characters that its Unicode table gives each glyph.
struct PsfFont {
    int height = 0;
    std::vector<std::vector<std::uint8_t>> glyphs;
    // The glyph of each character; a character that the table gives to
    // more than one glyph keeps the first. Sequences of characters (a
    // letter and its combining accent) are left out.
    std::map<char32_t, std::size_t> glyphOf;

    // The 8x16 glyph of `c`, or nullptr when the font has none for it.
    const std::vector<std::uint8_t>* find(char32_t c) const;
};

// Reads a PSF 1 font, gzip-compressed or not. A font without a Unicode table
// is refused: its glyphs would have no characters.
PsfFont readPsf(const std::string& path);

// A font in the .hex format: a line "XXXX:" (the code point in hex) and 32
// hex digits for a glyph 8 pixels wide, or 64 for one 16 wide.
struct HexFont {
    std::map<char32_t, Glyph> narrow;
    std::set<char32_t> wide;  // the characters it has only 16 pixels wide
};

// Reads a .hex font; any line of another form is refused.
HexFont readHex(const std::string& path);

}  // namespace korvan::fontfile
