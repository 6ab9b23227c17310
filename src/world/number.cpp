/*
 * Reads one number in a single pass: it consumes blanks, a sign and a "$", gathers the digits in
 * 64 bits, then applies the sign in 32 bits. Bad input and a real zero both give 0, so callers
 * cannot tell them apart.
 */
#include "world/number.h"

#include <cstdint>
#include <limits>

namespace korvan {

std::int16_t parseNumber(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    bool hex = false;
    if (i < t.size() && t[i] == '$') {
        hex = true;
        ++i;
    }
    if (i == t.size()) return 0;
    std::uint64_t value = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return 0;
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so value is below 2^32 before the next multiplication and
        // cannot wrap.
        if (value > 0xFFFFFFFFull) return 0;
    }
    std::uint32_t bits;
    if (hex) {
        bits = static_cast<std::uint32_t>(value);
        if (negative) bits = 0u - bits;
    } else {
        const std::uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
        if (value > limit) return 0;
        bits = static_cast<std::uint32_t>(value);
        if (negative) bits = 0u - bits;
    }
    // "40000" gives -25536; "-$FFFF" becomes 0xFFFF0001 and gives 1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits & 0xFFFFu));
}

}  // namespace korvan
