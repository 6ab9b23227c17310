// Keys typed on a terminal, turned into the bytes that the DOS keyboard
// reader delivered: an ordinary key as its character byte (Kamenický for the
// Slovak letters), an extended key as a zero byte followed by its scan code.
//
// The terminal sends a key as one byte (a letter, Enter, a control key), as a
// UTF-8 sequence (a Slovak letter) or as an escape sequence (arrows, function
// keys, and these with Shift, Ctrl or Alt). A key with Alt comes as Esc
// followed by the key, both at once. KeyDecoder takes the raw input bytes as
// they come and gives back whole keys; it knows nothing of time, so the
// caller says when a lone Esc has waited long enough to be a key of its own.
//
// A modified key becomes what the PC's reader gave for that combination
// (pckey::named, pckey::altChar), and the combinations that the reader did
// not deliver at all (Ctrl-Up, Alt with an arrow, F11, ...) become nothing,
// so they do in the game exactly what they did there.
//
// One key's way through, step by step:
//   tty/input.cpp          KeyReader::read: the bytes the terminal has sent
//                          (or plain/keys_in.cpp: those of a pipe), and the
//                          escape delay after a lone Esc
//   tty/key_decoder.cpp    KeyDecoder::feed, decode: a character, or an Esc
//                          that starts a sequence; flush when input is quiet
//   tty/key_sequences.cpp  KeyDecoder::match: the sequences learnt from the
//                          terminal's description first (longest first),
//                          then the rules of the terminal families, to a
//                          named key with its modifiers (KeyRead)
//   console/pc_keys.cpp    pckey::named, pckey::altChar: the DOS bytes the
//                          PC's reader gave for that key (KeyRead::dos)
// and the front hands the bytes to the game's keyboard buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/pc_keys.h"

namespace korvan::tty {

// The DOS bytes of the extended key with this scan code.
inline std::string extendedKey(std::uint8_t scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

// The names of the key capabilities of a terminal description that
// KeyDecoder::addCapability() knows: the standard ones ("kcuu1", "kf7",
// "kLFT", ...) and the modified keys of the extended names ("kUP5" is
// Ctrl-Up, "kRIT3" Alt-Right, "kDC2" Shift-Delete).
const std::vector<std::string>& keyCapabilityNames();

class KeyDecoder {
public:
    // Converts one input byte of a single-byte locale to its Unicode
    // character (nullopt: the byte means nothing).
    using ByteToChar = std::function<std::optional<char32_t>(unsigned char)>;

    // Longest escape sequence that is read as one; a longer one is dropped
    // up to its final byte, however it arrives.
    static constexpr std::size_t kMaxSequence = 32;

    // `utf8`: the terminal sends text as UTF-8. Otherwise bytes from 0x80 up
    // go through `convert` (if given) and are dropped without it.
    explicit KeyDecoder(bool utf8 = true, ByteToChar convert = {});

    // Teaches the decoder the sequence that this terminal sends for a key
    // capability of its description, by the capability's name (one of
    // keyCapabilityNames()). An empty sequence, one that does not start with Esc
    // and an unknown name are ignored.
    void addCapability(std::string_view name, std::string_view sequence);

    // Takes raw input bytes; every key completed by them is appended to
    // `keys`, one entry per key (an extended key is two bytes).
    void feed(std::string_view bytes, std::vector<std::string>& keys);

    // True while bytes are held back (a lone Esc or an unfinished sequence)
    // or an overlong sequence is being dropped.
    bool pending() const { return !held_.empty() || skipping_; }

    // Input has been quiet for the escape delay: what is held is taken as
    // typed, a lone Esc as the Esc key, Esc with the start of a sequence as
    // Alt with that character. An unfinished UTF-8 character is dropped, and
    // an overlong sequence being dropped has ended.
    void flush(std::vector<std::string>& keys);

private:
    // A key read from a sequence: a named key with its modifiers, or the
    // bytes of a character key (the keypad's digits).
    struct KeyRead {
        std::optional<pckey::Key> named;
        pckey::Mods mods;
        std::string bytes;
        // The DOS bytes, with Alt added or not; empty: not delivered.
        std::string dos(bool alt = false) const;
    };
    struct Learnt {
        std::string sequence;
        KeyRead key;
    };
    struct Result {
        enum Kind { Done, NeedMore, NotASequence, Overlong } kind;
        std::size_t length = 0;  // bytes taken, for Done and Overlong
        KeyRead key;
        std::string dos;  // for Done: what is delivered (maybe nothing)
    };
    static Result done(std::size_t length, KeyRead key, bool alt = false);
    static Result status(Result::Kind kind, std::size_t length = 0);
    // Learns (or learns anew) the key of a sequence that starts with Esc.
    void learn(std::string_view sequence, KeyRead key);

    // Reads one escape sequence (or Esc with a key) at the start of `s`,
    // which starts with Esc.
    Result match(std::string_view s, bool final) const;
    // A key's own sequence (no Alt) at the start of `s`; `final`: nothing
    // more is coming for now.
    Result matchPlain(std::string_view s, bool final) const;
    Result matchLearnt(std::string_view s, bool final) const;
    Result matchControl(std::string_view s) const;
    Result matchSingleShift(std::string_view s) const;
    // Decodes what is held, as far as it goes.
    void decode(std::vector<std::string>& keys, bool final);
    // One ordinary character at the start of `s`; returns the bytes used,
    // 0 when the character is unfinished.
    std::size_t decodeChar(std::string_view s, std::vector<std::string>& keys, bool final) const;

    bool utf8_;
    ByteToChar convert_;
    std::vector<Learnt> learnt_;
    std::string held_;
    bool skipping_ = false;  // inside an overlong sequence
};

}  // namespace korvan::tty
