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

    // As the game's bytes: shown as UTF-8, they come back unless they hold
    // a control byte, which is never text.
    const std::string shown = kam::toUtf8(input);
    bool control = false;
    for (unsigned char b : input) control = control || isControl(b);
    try {
        const std::string back = kam::fromUtf8(shown);
        FUZZ_CHECK(!control);
        FUZZ_CHECK(back == input);
    } catch (const kam::EncodeError&) {
        FUZZ_CHECK(control);
    }
    return 0;
}
