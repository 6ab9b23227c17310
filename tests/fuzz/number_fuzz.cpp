// The number parser of the world files and the saved games, against a
// model of its rule written out step by step.
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz_check.h"
#include "world/number.h"

namespace {

// Leading blanks, one optional sign, decimal digits or "$" and hexadecimal
// digits up to the end; a value that fits in 32 bits (signed, for decimal)
// gives its low 16 bits; anything else 0.
std::int16_t model(std::string_view t) {
    std::size_t i = t.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    bool negative = false;
    if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
    const bool hex = i < t.size() && t[i] == '$';
    if (hex) ++i;
    if (i == t.size()) return 0;
    long double value = 0;  // exact for the values that matter
    for (; i < t.size(); ++i) {
        int d;
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (hex && ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')) {
            d = (c | 0x20) - 'a' + 10;
        } else {
            return 0;
        }
        value = value * (hex ? 16 : 10) + d;
        if (value > 4294967295.0L) return 0;
    }
    std::int64_t v = static_cast<std::int64_t>(value);
    if (!hex && v > (negative ? 2147483648LL : 2147483647LL)) return 0;
    if (negative) v = -v;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(v)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(korvan::parseNumber(text) == model(text));
    return 0;
}
