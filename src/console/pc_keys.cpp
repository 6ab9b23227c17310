/*
 * Translates a key and its modifiers into the byte string the game reads: one character byte, a
 * zero byte with a scan code, or an empty string for no key at all. Named keys that give
 * characters are settled first and the rest go through a table of scan codes, while character keys
 * with Alt or Ctrl have functions of their own.
 */
#include "console/pc_keys.h"

#include <array>
#include <string_view>

#include "console/keys.h"

namespace korvan::pckey {

namespace {

// Built from a list, since a C string would end at the leading zero.
std::string ext(std::uint8_t code) { return std::string{'\0', static_cast<char>(code)}; }
std::string byte(std::uint8_t b) { return std::string(1, static_cast<char>(b)); }

// Scan codes of the key, and of Shift, Ctrl and Alt with it; 0: not
// delivered.
struct Codes {
    std::uint8_t plain, shift, ctrl, alt;
};

Codes codes(Key k) {
    const int i = static_cast<int>(k);
    // Relies on F1 to F10 being the first ten enumerators: F3 has i = 2 and gives 0x3D, 0x56, 0x60
    // and 0x6A.
    if (k <= Key::F10) {
        return {std::uint8_t(0x3B + i), std::uint8_t(0x54 + i), std::uint8_t(0x5E + i),
                std::uint8_t(0x68 + i)};
    }
    switch (k) {
        case Key::Home: return {0x47, 0x47, 0x77, 0};
        case Key::Up: return {0x48, 0x48, 0, 0};
        case Key::PageUp: return {0x49, 0x49, 0x84, 0};
        case Key::Left: return {0x4B, 0x4B, 0x73, 0};
        case Key::Right: return {0x4D, 0x4D, 0x74, 0};
        case Key::End: return {0x4F, 0x4F, 0x75, 0};
        case Key::Down: return {0x50, 0x50, 0, 0};
        case Key::PageDown: return {0x51, 0x51, 0x76, 0};
        case Key::Insert: return {0x52, 0x52, 0, 0};
        case Key::Delete: return {0x53, 0x53, 0, 0};
        default: return {0, 0, 0, 0};
    }
}

}  // namespace

std::string named(Key k, Mods m) {
    switch (k) {
        case Key::F11:
        case Key::F12: return {};
        // Keys that the reader gave as character bytes.
        case Key::Enter:
            if (m.alt) return {};
            return byte(m.ctrl ? 10 : key::Enter);
        case Key::Esc:
            if (m.alt) return {};
            return byte(key::Esc);
        case Key::Backspace:
            if (m.alt) return {};
            return byte(m.ctrl ? 127 : key::Backspace);
        case Key::Tab:
            if (m.alt || m.ctrl) return {};
            return m.shift ? ext(0x0F) : byte(key::Tab);
        default: break;
    }
    const Codes c = codes(k);
    // Only the strongest modifier counts, and a 0 in its column does not fall back to a weaker
    // one: Ctrl+Shift+Up gives nothing.
    const std::uint8_t code = m.alt ? c.alt : m.ctrl ? c.ctrl : m.shift ? c.shift : c.plain;
    return code == 0 ? std::string{} : ext(code);
}

std::string altChar(char32_t c) {
    if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    // The letters' codes follow the rows of the keyboard.
    static constexpr std::string_view rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static constexpr std::uint8_t rowStart[] = {0x10, 0x1E, 0x2C};
    for (int r = 0; r < 3; ++r) {
        // Characters beyond ASCII are searched as 0, so narrowing to char cannot turn them into a
        // letter.
        const auto at = rows[r].find(static_cast<char>(c < 128 ? c : 0));
        // Alt+S is at index 1 of the second row, so its code is 0x1E + 1 = 0x1F.
        if (c < 128 && at != std::string_view::npos) return ext(std::uint8_t(rowStart[r] + at));
    }
    if (c >= '1' && c <= '9') return ext(std::uint8_t(0x78 + (c - '1')));
    if (c == '0') return ext(0x81);
    if (c == '-') return ext(0x82);
    if (c == '=') return ext(0x83);
    return {};
}

std::string ctrlChar(char32_t c) {
    if (c >= 'a' && c <= 'z') return byte(std::uint8_t(c - 'a' + 1));
    if (c >= 'A' && c <= 'Z') return byte(std::uint8_t(c - 'A' + 1));
    // The leading zero byte keeps this apart from Ctrl+C, which is the single byte 3.
    if (c == '2' || c == '@') return ext(0x03);
    return {};
}

}  // namespace korvan::pckey
