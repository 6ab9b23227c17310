// The Kamenický codec both ways: UTF-8 in, and the game's bytes out.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/kamenicky.h"
#include "fuzz_check.h"

namespace {

bool isControl(unsigned char b) { return b < 0x20 || b == 0x7F; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvan;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // As UTF-8: either refused, or text bytes that show as the same text.
    try {
        const std::string bytes = kam::fromUtf8(input);
        for (unsigned char b : bytes) FUZZ_CHECK(!isControl(b));
        FUZZ_CHECK(kam::toUtf8(bytes) == input);
    } catch (const kam::EncodeError&) {
    }

    // As the game's bytes: shown as UTF-8, text bytes come back as they
    // were. Of the control bytes, 0 shows as a blank and 0x15 as the letter
    // § (whose byte is 0xAD); the others are never text.
    const std::string shown = kam::toUtf8(input);
    std::string expected(input);
    bool control = false;
    for (char& c : expected) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x00) {
            c = ' ';
        } else if (b == 0x15) {
            c = '\xAD';
        } else if (isControl(b)) {
            control = true;
        }
    }
    try {
        const std::string back = kam::fromUtf8(shown);
        FUZZ_CHECK(!control);
        FUZZ_CHECK(back == expected);
    } catch (const kam::EncodeError&) {
        FUZZ_CHECK(control);
    }
    return 0;
}
