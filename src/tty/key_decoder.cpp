#include "tty/key_decoder.h"

#include <algorithm>

#include "console/kamenicky.h"
#include "console/keys.h"
#include "tty/sequence_bytes.h"

namespace korvan::tty {

namespace {

using pckey::Key;

// The length of the UTF-8 sequence that starts with `b`; 0 for a byte that
// cannot start one.
std::size_t utf8Length(unsigned char b) {
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

KeyDecoder::KeyDecoder(bool utf8, ByteToChar convert) : utf8_(utf8), convert_(std::move(convert)) {
    // The function keys of the Linux console, which the general rules below
    // do not cover.
    const char* const linuxF[] = {"\x1b[[A", "\x1b[[B", "\x1b[[C", "\x1b[[D", "\x1b[[E"};
    for (int i = 0; i < 5; ++i)
        learn(linuxF[i], KeyRead{static_cast<Key>(static_cast<int>(Key::F1) + i), {}, {}});
}

void KeyDecoder::feed(std::string_view bytes, std::vector<std::string>& keys) {
    held_.append(bytes);
    decode(keys, false);
}

void KeyDecoder::flush(std::vector<std::string>& keys) {
    skipping_ = false;
    decode(keys, true);
}

std::size_t KeyDecoder::decodeChar(std::string_view s, std::vector<std::string>& keys,
                                   bool final) const {
    const auto b = static_cast<unsigned char>(s[0]);
    if (b == 0) {
        keys.push_back(pckey::ctrlChar(U'@'));
        return 1;
    }
    // Enter as a line feed (some terminals and pastes), Backspace as DEL.
    if (b == '\n') {
        keys.emplace_back(1, static_cast<char>(key::Enter));
        return 1;
    }
    if (b == 0x7F) {
        keys.emplace_back(1, static_cast<char>(key::Backspace));
        return 1;
    }
    if (b < 0x80) {
        keys.emplace_back(1, static_cast<char>(b));
        return 1;
    }
    std::optional<char32_t> c;
    std::size_t used = 1;
    if (utf8_) {
        const std::size_t len = utf8Length(b);
        if (len == 0) return 1;
        std::size_t have = 1;
        while (have < len && have < s.size() &&
               (static_cast<unsigned char>(s[have]) & 0xC0) == 0x80)
            ++have;
        if (have < len) {
            // Cut short: by the end of the input so far (wait for the rest)
            // or by a byte that cannot continue it (drop what came).
            if (have == s.size() && !final) return 0;
            return have;
        }
        std::size_t i = 0;
        c = kam::decodeUtf8(s.substr(0, len), i);
        used = len;
    } else if (convert_) {
        c = convert_(b);
    }
    if (c) {
        if (const auto byte = kam::textByte(*c)) keys.emplace_back(1, static_cast<char>(*byte));
    }
    return used;
}

void KeyDecoder::decode(std::vector<std::string>& keys, bool final) {
    std::size_t pos = 0;
    while (pos < held_.size()) {
        const auto b = static_cast<unsigned char>(held_[pos]);
        if (skipping_) {
            // The rest of an overlong sequence, up to its final byte; any
            // other byte ends it and counts.
            if (isParameter(b) || isIntermediate(b)) {
                ++pos;
                continue;
            }
            skipping_ = false;
            if (isFinal(b)) ++pos;
            continue;
        }
        const std::string_view rest = std::string_view(held_).substr(pos);
        if (b == kEsc) {
            const Result r = match(rest, final);
            if (r.kind == Result::NeedMore) break;
            if (r.kind == Result::Overlong) skipping_ = true;
            if (r.kind == Result::Done && !r.dos.empty()) keys.push_back(r.dos);
            pos += r.length;
            continue;
        }
        const std::size_t used = decodeChar(rest, keys, final);
        if (used == 0) break;
        pos += used;
    }
    held_.erase(0, pos);
}

}  // namespace korvan::tty
