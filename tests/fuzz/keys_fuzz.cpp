// The terminal's key decoder: the same bytes give the same keys whether they
// come in one read, in two reads split anywhere, or byte by byte, and every
// key is a DOS key (one byte that is not zero, or zero and a scan code).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "tty/keymap.h"

namespace {

using korvan::keymap::KeyDecoder;
using Keys = std::vector<std::string>;

// The first byte picks the decoder: UTF-8 or a single-byte locale, with or
// without the sequences of a terminal's description.
KeyDecoder decoder(std::uint8_t mode) {
    KeyDecoder::ByteToChar latin;
    if (mode & 1) latin = [](unsigned char b) -> std::optional<char32_t> { return b; };
    KeyDecoder d(!(mode & 1), latin);
    if (mode & 2) {
        d.addCapability("kf1", "\x1b[M");
        d.addCapability("kcuu1", "\x1bOw");
        d.addCapability("kLFT5", "\x1b[Od");
        d.addCapability("kUP5", "\x1b[1;5A");
        d.addCapability("kRIT3", "\x1b\x1b[C");
    }
    return d;
}

Keys split(std::uint8_t mode, std::string_view bytes, std::size_t cut) {
    KeyDecoder d = decoder(mode);
    Keys keys;
    d.feed(bytes.substr(0, cut), keys);
    d.feed(bytes.substr(cut), keys);
    d.flush(keys);
    FUZZ_CHECK(!d.pending());
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 300) return 0;
    const std::uint8_t mode = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const Keys whole = split(mode, bytes, bytes.size());
    for (const auto& k : whole) {
        FUZZ_CHECK(k.size() == 1 || k.size() == 2);
        if (k.size() == 1) FUZZ_CHECK(k[0] != '\0');
        if (k.size() == 2) FUZZ_CHECK(k[0] == '\0');
    }
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        FUZZ_CHECK(split(mode, bytes, cut) == whole);

    KeyDecoder d = decoder(mode);
    Keys one;
    for (char c : bytes) d.feed(std::string_view(&c, 1), one);
    d.flush(one);
    FUZZ_CHECK(one == whole);
    return 0;
}
