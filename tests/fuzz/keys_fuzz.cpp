// The terminal's key decoder: the same bytes give the same keys whether they
// come in one read, in two reads split at any of a few places (around the
// escape bytes, where sequences begin, and a spread of others), or byte by
// byte, and every key is a DOS key (one byte that is not zero, or zero and a
// scan code). The decoder is made once for each input and copied.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "tty/key_decoder.h"

namespace {

using korvan::tty::KeyDecoder;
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

Keys split(const KeyDecoder& fresh, std::string_view bytes, std::size_t cut) {
    KeyDecoder d = fresh;
    Keys keys;
    keys.reserve(bytes.size());
    d.feed(bytes.substr(0, cut), keys);
    d.feed(bytes.substr(cut), keys);
    d.flush(keys);
    FUZZ_CHECK(!d.pending());
    return keys;
}

// At most this many two-read splits for each input.
constexpr std::size_t kCuts = 4;

// The places to split `bytes` at: before and after the first few escape
// bytes, then places spread over the input.
std::vector<std::size_t> cutsOf(std::string_view bytes) {
    std::vector<std::size_t> cuts;
    const auto add = [&](std::size_t at) {
        if (at > 0 && at < bytes.size() && cuts.size() < kCuts &&
            std::find(cuts.begin(), cuts.end(), at) == cuts.end())
            cuts.push_back(at);
    };
    for (std::size_t i = bytes.find('\x1b'); i != std::string_view::npos && cuts.size() < kCuts / 2;
         i = bytes.find('\x1b', i + 1)) {
        add(i);
        add(i + 1);
        add(i + 2);
    }
    for (std::size_t step = 1; cuts.size() < kCuts && step < kCuts; ++step)
        add(bytes.size() * step / kCuts);
    return cuts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Room for a few sequences, an overlong one (past 32 bytes) among them.
    if (size == 0 || size > 65) return 0;
    const std::uint8_t mode = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const KeyDecoder fresh = decoder(mode);

    const Keys whole = split(fresh, bytes, bytes.size());
    for (const auto& k : whole) {
        FUZZ_CHECK(k.size() == 1 || k.size() == 2);
        if (k.size() == 1) FUZZ_CHECK(k[0] != '\0');
        if (k.size() == 2) FUZZ_CHECK(k[0] == '\0');
    }
    for (const std::size_t cut : cutsOf(bytes)) FUZZ_CHECK(split(fresh, bytes, cut) == whole);

    KeyDecoder d = fresh;
    Keys one;
    one.reserve(bytes.size());
    for (char c : bytes) d.feed(std::string_view(&c, 1), one);
    d.flush(one);
    FUZZ_CHECK(one == whole);
    return 0;
}
