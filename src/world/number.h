// The number conversion of the world data files and the saved games.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvan {

// Converts a text to a signed 16-bit number: leading blanks, one optional
// "+" or "-", then decimal digits or "$" and hexadecimal digits, up to the
// end of the text. A value that fits in 32 bits (signed, for decimal) gives
// its low 16 bits as a signed number; anything else gives 0.
std::int16_t parseNumber(std::string_view text);

}  // namespace korvan
