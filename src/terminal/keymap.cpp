/*
 * Turns the bytes a terminal sends into the game's DOS-style keys, each a short string. feed
 * appends to held_ and runs decode, which hands escape sequences to matchSequence and other bytes
 * to decodeChar. An unfinished sequence or character stays in held_ until the next feed completes
 * it or flush forces it out. Registered sequences and the general rules both go through
 * forCursesKey, so a key gives the same result however the terminal spells it.
 */
#include "terminal/keymap.h"

#include <curses.h>

#include <algorithm>

#include "console/kamenicky.h"
#include "console/keys.h"

namespace korvan::keymap {

namespace {

constexpr char kEsc = '\x1b';

// The F11 and F12 keys of the enhanced keyboard.
constexpr std::uint8_t kScanF11 = 133;
constexpr std::uint8_t kScanF12 = 134;
// Shift-Tab.
constexpr std::uint8_t kScanBackTab = 15;
// Ctrl-@ (Ctrl-2): the DOS reader gave it as an extended key.
constexpr std::uint8_t kScanCtrlAt = 3;

// Sequences that the general rules below do not cover: the function keys of
// the Linux console.
const std::pair<const char*, int> kBuiltIn[] = {
    {"\x1b[[A", KEY_F(1)}, {"\x1b[[B", KEY_F(2)}, {"\x1b[[C", KEY_F(3)},
    {"\x1b[[D", KEY_F(4)}, {"\x1b[[E", KEY_F(5)},
};

// The key of a VT-style "Esc [ n ~" sequence.
int tildeKey(int n) {
    switch (n) {
        case 1:
        case 7: return KEY_HOME;
        case 2: return KEY_IC;
        case 3: return KEY_DC;
        case 4:
        case 8: return KEY_END;
        case 5: return KEY_PPAGE;
        case 6: return KEY_NPAGE;
        case 11:
        case 12:
        case 13:
        case 14:
        // 15 gives F5. The numbers 16 and 22 are not used, so the offset grows after each gap: 17
        // - 11 is F6, 21 - 11 is F10, 23 - 12 is F11.
        case 15: return KEY_F(n - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return KEY_F(n - 11);
        case 23:
        case 24: return KEY_F(n - 12);
        default: return 0;
    }
}

// Arrows, Home and End: the final letter of "Esc [ A" and of "Esc O A".
int letterKey(char c) {
    switch (c) {
        case 'A': return KEY_UP;
        case 'B': return KEY_DOWN;
        case 'C': return KEY_RIGHT;
        case 'D': return KEY_LEFT;
        case 'H': return KEY_HOME;
        case 'F': return KEY_END;
        case 'P': return KEY_F(1);
        case 'Q': return KEY_F(2);
        case 'R': return KEY_F(3);
        case 'S': return KEY_F(4);
        case 'Z': return KEY_BTAB;
        default: return 0;
    }
}

// The length of the UTF-8 sequence that starts with `b`; 0 for a byte that
// cannot start one.
std::size_t utf8Length(unsigned char b) {
    // Continuation bytes, 0x80 to 0xBF, match none of the tests and give 0. 0xC4, the first byte
    // of "č", gives 2.
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

// An empty result means that the game has no such key: addSequence then ignores the sequence, and
// matchSequence reports it as Dropped.
std::string forCursesKey(int code) {
    using namespace key::scan;
    switch (code) {
        case KEY_UP: return extended(Up);
        case KEY_DOWN: return extended(Down);
        case KEY_LEFT: return extended(Left);
        case KEY_RIGHT: return extended(Right);
        case KEY_HOME:
        case KEY_A1: return extended(Home);
        case KEY_END:
        case KEY_C1: return extended(End);
        case KEY_PPAGE:
        case KEY_A3: return extended(PageUp);
        case KEY_NPAGE:
        case KEY_C3: return extended(PageDown);
        case KEY_IC: return extended(Insert);
        case KEY_DC: return extended(Delete);
        case KEY_BTAB: return extended(kScanBackTab);
        case KEY_BACKSPACE: return std::string(1, static_cast<char>(key::Backspace));
        case KEY_ENTER: return std::string(1, static_cast<char>(key::Enter));
        default: break;
    }
    if (code >= KEY_F(1) && code <= KEY_F(10)) return extended(f(code - KEY_F0));
    if (code == KEY_F(11)) return extended(kScanF11);
    if (code == KEY_F(12)) return extended(kScanF12);
    return {};
}

// The built-in sequences go in first, so a later addSequence with the same bytes replaces them.
KeyDecoder::KeyDecoder(bool utf8, ByteToChar convert) : utf8_(utf8), convert_(std::move(convert)) {
    for (const auto& [seq, code] : kBuiltIn) addSequence(seq, code);
}

void KeyDecoder::addSequence(std::string_view sequence, int cursesKey) {
    // A single byte is refused, even if the terminal's description names it for a key; such bytes
    // are left to decodeChar.
    if (sequence.size() < 2 || sequence[0] != kEsc) return;
    std::string dos = forCursesKey(cursesKey);
    if (dos.empty()) return;
    for (auto& entry : sequences_) {
        if (entry.first == sequence) {
            entry.second = std::move(dos);
            return;
        }
    }
    sequences_.emplace_back(std::string(sequence), std::move(dos));
}

void KeyDecoder::feed(std::string_view bytes, std::vector<std::string>& keys) {
    held_.append(bytes);
    decode(keys, false);
}

// Gives up waiting: a held "Esc [" comes out as the two keys Esc and "[".
void KeyDecoder::flush(std::vector<std::string>& keys) { decode(keys, true); }

// For Key and Dropped, `length` is the number of bytes to consume; for the other two results the
// caller must not use it. Registered sequences win over the general rules.
KeyDecoder::Match KeyDecoder::matchSequence(std::string_view s, std::size_t& length,
                                            std::string& key) const {
    // A lone Esc may be the key itself or the start of a sequence; only more input or a flush
    // decides.
    if (s.size() < 2) return Match::NeedMore;

    // The terminal's own sequences first: the longest one that is there.
    std::size_t best = 0;
    bool prefix = false;
    for (const auto& [seq, dos] : sequences_) {
        if (s.substr(0, seq.size()) == seq) {
            if (seq.size() > best) {
                best = seq.size();
                key = dos;
            }
        } else if (seq.size() > s.size() && std::string_view(seq).substr(0, s.size()) == s) {
            prefix = true;
        }
    }
    if (best > 0) {
        length = best;
        return Match::Key;
    }
    // Must come before the general rules. "Esc [ [" is the start of the Linux console's F1, but
    // those rules would take the second "[" as a final byte, drop the three bytes and leave the
    // "A" to be typed as a letter.
    if (prefix) return Match::NeedMore;

    auto found = [&](std::size_t len, int cursesKey) {
        length = len;
        key = forCursesKey(cursesKey);
        return key.empty() ? Match::Dropped : Match::Key;
    };

    if (s[1] == '[') {
        // Control sequence: parameters, intermediates, one final byte.
        std::size_t i = 2;
        while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
        const std::size_t paramsEnd = i;
        // rxvt ends its shifted keys with '$', an intermediate elsewhere.
        if (i < s.size() && s[i] == '$') return found(i + 1, tildeKey(std::atoi(&s[2])));
        while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
        if (i >= s.size()) {
            // An unfinished sequence longer than 32 bytes is thrown away, so that endless
            // parameters cannot hold up the input.
            if (i > 32) {
                length = i;
                return Match::Dropped;
            }
            return Match::NeedMore;
        }
        const char final = s[i];
        // A control character or a byte above 0x7E cannot end a sequence, so Esc is taken as a key
        // and the rest is decoded anew.
        if (final < 0x40 || final > 0x7E) return Match::NotASequence;
        const std::string params(s.substr(2, paramsEnd - 2));
        // Private parameters (mouse reports and the like) are not keys.
        if (!params.empty() && (params[0] < '0' || params[0] > ';')) return found(i + 1, 0);
        if (i != paramsEnd) return found(i + 1, 0);
        // atoi stops at the ";", so modifiers are ignored: "5;2" gives 5, and Shift-PageUp acts as
        // PageUp.
        const int first = params.empty() ? 1 : std::atoi(params.c_str());
        switch (final) {
            case '~':
            case '^':
            case '@': return found(i + 1, tildeKey(first));
            case 'a': return found(i + 1, KEY_UP);
            case 'b': return found(i + 1, KEY_DOWN);
            case 'c': return found(i + 1, KEY_RIGHT);
            case 'd': return found(i + 1, KEY_LEFT);
            default: return found(i + 1, letterKey(final));
        }
    }

    if (s[1] == 'O') {
        // Single shift 3: one letter, maybe after a modifier number.
        std::size_t i = 2;
        while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
        if (i >= s.size()) return Match::NeedMore;
        const char final = s[i];
        if (final < 0x40 || final > 0x7E) return Match::NotASequence;
        if (final == 'M') {
            length = i + 1;
            key = std::string(1, static_cast<char>(key::Enter));
            return Match::Key;
        }
        // The keypad in application mode: "*+,-./" and the digits.
        if (final >= 'j' && final <= 'y') {
            length = i + 1;
            // "j" is index 0 and gives "*"; "p" is index 6 and gives "0"; "y" is index 15 and
            // gives "9".
            key = std::string(1, "*+,-./0123456789"[final - 'j']);
            return Match::Key;
        }
        return found(i + 1, letterKey(final));
    }

    return Match::NotASequence;
}

// Returns the number of bytes used, which may be more than 0 without a key being added. 0 means
// that a UTF-8 character is incomplete and decode must wait; with `final` set that does not
// happen. `s` must not be empty.
std::size_t KeyDecoder::decodeChar(std::string_view s, std::vector<std::string>& keys,
                                   bool final) const {
    const auto b = static_cast<unsigned char>(s[0]);
    if (b == 0) {
        keys.push_back(extended(kScanCtrlAt));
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
            // The byte that broke the character off is not counted: for 0xC4 followed by "A" one
            // byte is dropped and "A" is still read as a key.
            return have;
        }
        std::size_t i = 0;
        c = kam::decodeUtf8(s.substr(0, len), i);
        used = len;
    } else if (convert_) {
        c = convert_(b);
    }
    if (c) {
        // A character for which textByte has no byte is used up without giving a key.
        if (const auto byte = kam::textByte(*c)) keys.emplace_back(1, static_cast<char>(*byte));
    }
    return used;
}

void KeyDecoder::decode(std::vector<std::string>& keys, bool final) {
    std::size_t pos = 0;
    while (pos < held_.size()) {
        const std::string_view rest = std::string_view(held_).substr(pos);
        if (rest[0] == kEsc) {
            std::size_t length = 0;
            std::string key;
            // In a flush no sequence is tried, so NeedMore cannot occur and each Esc becomes a
            // key.
            const Match m = final ? Match::NotASequence : matchSequence(rest, length, key);
            if (m == Match::NeedMore) break;
            if (m == Match::NotASequence) {
                keys.emplace_back(1, kEsc);
                // Only the Esc is passed over; the bytes after it are decoded as keys of their
                // own.
                ++pos;
                continue;
            }
            if (m == Match::Key) keys.push_back(std::move(key));
            pos += length;
            continue;
        }
        const std::size_t used = decodeChar(rest, keys, final);
        if (used == 0) break;
        pos += used;
    }
    // Removes what was used in one step at the end. `rest` points into held_, so held_ must not
    // change inside the loop.
    held_.erase(0, pos);
}

}  // namespace korvan::keymap
