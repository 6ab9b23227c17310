// Keys typed on a terminal, turned into the bytes that the DOS keyboard
// reader delivered: an ordinary key as its character byte (Kamenický for the
// Slovak letters), an extended key as a zero byte followed by its scan code.
//
// The terminal sends a key as one byte (a letter, Enter, a control key), as a
// UTF-8 sequence (a Slovak letter) or as an escape sequence (arrows, function
// keys). KeyDecoder takes the raw input bytes as they come and gives back
// whole keys; it knows nothing of time, so the caller says when a lone Esc
// has waited long enough to be a key of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvan::keymap {

// The DOS bytes of an ncurses key code (KEY_UP, KEY_F(7), KEY_BACKSPACE,
// ...); empty for a key that the DOS keyboard did not have or that the game
// cannot see.
std::string forCursesKey(int code);

// The DOS bytes of the extended key with this scan code.
inline std::string extended(std::uint8_t scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

class KeyDecoder {
public:
    // Converts one input byte of a single-byte locale to its Unicode
    // character (nullopt: the byte means nothing).
    using ByteToChar = std::function<std::optional<char32_t>(unsigned char)>;

    // `utf8`: the terminal sends text as UTF-8. Otherwise bytes from 0x80 up
    // go through `convert` (if given) and are dropped without it.
    explicit KeyDecoder(bool utf8 = true, ByteToChar convert = {});

    // Teaches the decoder a sequence that this terminal sends for an ncurses
    // key (from the terminal's description). Sequences that do not start with
    // Esc, and keys the game does not know, are ignored.
    void addSequence(std::string_view sequence, int cursesKey);

    // Takes raw input bytes; every key completed by them is appended to
    // `keys`, one entry per key (an extended key is two bytes).
    void feed(std::string_view bytes, std::vector<std::string>& keys);

    // True while bytes are held back: a lone Esc or an unfinished sequence.
    bool pending() const { return !held_.empty(); }

    // Input has been quiet for the escape delay: what is held is taken as
    // typed, an Esc as the Esc key and the bytes after it as keys of their
    // own. An unfinished UTF-8 character is dropped.
    void flush(std::vector<std::string>& keys);

private:
    enum class Match { Key, Dropped, NeedMore, NotASequence };
    // Tries to read one escape sequence at the start of `s` (which starts
    // with Esc); on Key or Dropped, `length` is how many bytes it took.
    Match matchSequence(std::string_view s, std::size_t& length, std::string& key) const;
    // Decodes what is held, as far as it goes.
    void decode(std::vector<std::string>& keys, bool final);
    // One ordinary character at the start of `s`; returns the bytes used,
    // 0 when the character is unfinished.
    std::size_t decodeChar(std::string_view s, std::vector<std::string>& keys, bool final) const;

    bool utf8_;
    ByteToChar convert_;
    std::vector<std::pair<std::string, std::string>> sequences_;  // bytes -> DOS key
    std::string held_;
};

}  // namespace korvan::keymap
