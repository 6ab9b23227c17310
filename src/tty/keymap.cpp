#include "tty/keymap.h"

#include <curses.h>

#include <algorithm>

#include "console/kamenicky.h"
#include "console/keys.h"

namespace korvan::keymap {

namespace {

using pckey::Key;
using pckey::Mods;

constexpr char kEsc = '\x1b';

constexpr Mods kNone{};
constexpr Mods kShift{true, false, false};
constexpr Mods kCtrl{false, true, false};

// The key of an ncurses key code, with the modifiers that the code stands
// for.
std::optional<std::pair<Key, Mods>> cursesNamed(int code) {
    switch (code) {
        case KEY_UP: return {{Key::Up, kNone}};
        case KEY_DOWN: return {{Key::Down, kNone}};
        case KEY_LEFT: return {{Key::Left, kNone}};
        case KEY_RIGHT: return {{Key::Right, kNone}};
        case KEY_HOME:
        case KEY_A1: return {{Key::Home, kNone}};
        case KEY_END:
        case KEY_C1: return {{Key::End, kNone}};
        case KEY_PPAGE:
        case KEY_A3: return {{Key::PageUp, kNone}};
        case KEY_NPAGE:
        case KEY_C3: return {{Key::PageDown, kNone}};
        case KEY_IC: return {{Key::Insert, kNone}};
        case KEY_DC: return {{Key::Delete, kNone}};
        case KEY_SR: return {{Key::Up, kShift}};
        case KEY_SF: return {{Key::Down, kShift}};
        case KEY_SLEFT: return {{Key::Left, kShift}};
        case KEY_SRIGHT: return {{Key::Right, kShift}};
        case KEY_SHOME: return {{Key::Home, kShift}};
        case KEY_SEND: return {{Key::End, kShift}};
        case KEY_SPREVIOUS: return {{Key::PageUp, kShift}};
        case KEY_SNEXT: return {{Key::PageDown, kShift}};
        case KEY_SIC: return {{Key::Insert, kShift}};
        case KEY_SDC: return {{Key::Delete, kShift}};
        case KEY_BTAB: return {{Key::Tab, kShift}};
        case KEY_BACKSPACE: return {{Key::Backspace, kNone}};
        case KEY_ENTER: return {{Key::Enter, kNone}};
        default: break;
    }
    // F13 and up: the terminals do not agree which modified key they are.
    if (code >= KEY_F(1) && code <= KEY_F(12))
        return {{static_cast<Key>(static_cast<int>(Key::F1) + code - KEY_F(1)), kNone}};
    return std::nullopt;
}

// The standard key capabilities and their ncurses keys.
const std::pair<const char*, int> kStandardCapabilities[] = {
    {"kcuu1", KEY_UP},      {"kcud1", KEY_DOWN}, {"kcub1", KEY_LEFT}, {"kcuf1", KEY_RIGHT},
    {"khome", KEY_HOME},    {"kend", KEY_END},   {"kpp", KEY_PPAGE},  {"knp", KEY_NPAGE},
    {"kich1", KEY_IC},      {"kdch1", KEY_DC},   {"kcbt", KEY_BTAB},  {"kent", KEY_ENTER},
    {"ka1", KEY_A1},        {"ka3", KEY_A3},     {"kc1", KEY_C1},     {"kc3", KEY_C3},
    {"kf1", KEY_F(1)},      {"kf2", KEY_F(2)},   {"kf3", KEY_F(3)},   {"kf4", KEY_F(4)},
    {"kf5", KEY_F(5)},      {"kf6", KEY_F(6)},   {"kf7", KEY_F(7)},   {"kf8", KEY_F(8)},
    {"kf9", KEY_F(9)},      {"kf10", KEY_F(10)}, {"kf11", KEY_F(11)}, {"kf12", KEY_F(12)},
    {"kbs", KEY_BACKSPACE}, {"kri", KEY_SR},     {"kind", KEY_SF},    {"kLFT", KEY_SLEFT},
    {"kRIT", KEY_SRIGHT},   {"kHOM", KEY_SHOME}, {"kEND", KEY_SEND},  {"kPRV", KEY_SPREVIOUS},
    {"kNXT", KEY_SNEXT},    {"kIC", KEY_SIC},    {"kDC", KEY_SDC},
};

// The extended names of the modified keys: the name and a digit 2-8, the
// modifiers as xterm numbers them.
const std::pair<const char*, Key> kModifiedCapabilities[] = {
    {"kUP", Key::Up},     {"kDN", Key::Down},   {"kLFT", Key::Left},   {"kRIT", Key::Right},
    {"kHOM", Key::Home},  {"kEND", Key::End},   {"kPRV", Key::PageUp}, {"kNXT", Key::PageDown},
    {"kIC", Key::Insert}, {"kDC", Key::Delete},
};

// The modifiers of an xterm modifier parameter: 1 plus 1 for Shift, 2 for
// Alt, 4 for Ctrl, 8 for Meta (taken as Alt).
Mods modsOf(int parameter) {
    if (parameter < 2) return kNone;
    const int bits = parameter - 1;
    return Mods{(bits & 1) != 0, (bits & 4) != 0, (bits & 10) != 0};
}

Mods operator|(Mods a, Mods b) {
    return Mods{a.shift || b.shift, a.ctrl || b.ctrl, a.alt || b.alt};
}

// The numbers of a parameter string "1;5"; a missing one reads as 0, a huge
// one stops growing.
std::vector<int> numbers(std::string_view params) {
    std::vector<int> out{0};
    for (char c : params) {
        if (c == ';' || c == ':') {
            out.push_back(0);
        } else if (c >= '0' && c <= '9') {
            out.back() = std::min(out.back() * 10 + (c - '0'), 100'000);
        }
    }
    return out;
}

// The key of a VT-style "Esc [ n ~" sequence; the rxvt and Linux console
// numbers from 25 up are Shift with F3-F10.
std::optional<std::pair<Key, Mods>> tildeKey(int n) {
    auto f = [](int k, Mods m = kNone) {
        return std::optional<std::pair<Key, Mods>>{
            {static_cast<Key>(static_cast<int>(Key::F1) + k - 1), m}};
    };
    switch (n) {
        case 1:
        case 7: return {{Key::Home, kNone}};
        case 2: return {{Key::Insert, kNone}};
        case 3: return {{Key::Delete, kNone}};
        case 4:
        case 8: return {{Key::End, kNone}};
        case 5: return {{Key::PageUp, kNone}};
        case 6: return {{Key::PageDown, kNone}};
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return f(n - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return f(n - 11);
        case 23:
        case 24: return f(n - 12);
        case 25:
        case 26: return f(n - 22, kShift);
        case 28:
        case 29: return f(n - 23, kShift);
        case 31:
        case 32:
        case 33:
        case 34: return f(n - 24, kShift);
        default: return std::nullopt;
    }
}

// Arrows, Home, End and F1-F4: the final letter of "Esc [ 1 ; 5 A" and of
// "Esc O A".
std::optional<Key> letterKey(char c) {
    switch (c) {
        case 'A': return Key::Up;
        case 'B': return Key::Down;
        case 'C': return Key::Right;
        case 'D': return Key::Left;
        case 'H': return Key::Home;
        case 'F': return Key::End;
        case 'P': return Key::F1;
        case 'Q': return Key::F2;
        case 'R': return Key::F3;
        case 'S': return Key::F4;
        default: return std::nullopt;
    }
}

// rxvt's arrows with a modifier: a lower-case final letter.
std::optional<Key> rxvtArrow(char c) {
    switch (c) {
        case 'a': return Key::Up;
        case 'b': return Key::Down;
        case 'c': return Key::Right;
        case 'd': return Key::Left;
        default: return std::nullopt;
    }
}

// The length of the UTF-8 sequence that starts with `b`; 0 for a byte that
// cannot start one.
std::size_t utf8Length(unsigned char b) {
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    return 0;
}

bool isFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }
bool isParameter(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }

}  // namespace

std::string forCursesKey(int code) {
    const auto k = cursesNamed(code);
    return k ? pckey::named(k->first, k->second) : std::string{};
}

const std::vector<std::string>& capabilityNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, code] : kStandardCapabilities) out.emplace_back(name);
        for (const auto& [name, k] : kModifiedCapabilities)
            for (char digit = '2'; digit <= '8'; ++digit)
                out.push_back(name + std::string(1, digit));
        return out;
    }();
    return names;
}

std::string KeyDecoder::KeyRead::dos(bool alt) const {
    if (named) return pckey::named(*named, alt ? mods | Mods{false, false, true} : mods);
    if (!alt) return bytes;
    if (bytes.size() == 1 && bytes[0] >= 0x20 && bytes[0] < 0x7F)
        return pckey::altChar(static_cast<char32_t>(bytes[0]));
    return {};
}

KeyDecoder::Result KeyDecoder::done(std::size_t length, KeyRead key, bool alt) {
    Result r{Result::Done, length, std::move(key), {}};
    r.dos = r.key.dos(alt);
    return r;
}

KeyDecoder::Result KeyDecoder::status(Result::Kind kind, std::size_t length) {
    return Result{kind, length, {}, {}};
}

KeyDecoder::KeyDecoder(bool utf8, ByteToChar convert) : utf8_(utf8), convert_(std::move(convert)) {
    // The function keys of the Linux console, which the general rules below
    // do not cover.
    const char* const linuxF[] = {"\x1b[[A", "\x1b[[B", "\x1b[[C", "\x1b[[D", "\x1b[[E"};
    for (int i = 0; i < 5; ++i) addSequence(linuxF[i], KEY_F(1 + i));
}

void KeyDecoder::addSequence(std::string_view sequence, int cursesKey) {
    if (sequence.size() < 2 || sequence.size() > kMaxSequence || sequence[0] != kEsc) return;
    const auto k = cursesNamed(cursesKey);
    if (!k) return;
    KeyRead key{k->first, k->second, {}};
    for (auto& entry : learnt_) {
        if (entry.sequence == sequence) {
            entry.key = std::move(key);
            return;
        }
    }
    learnt_.push_back({std::string(sequence), std::move(key)});
}

void KeyDecoder::addCapability(std::string_view name, std::string_view sequence) {
    if (sequence.empty()) return;
    for (const auto& [n, code] : kStandardCapabilities) {
        if (name == n) return addSequence(sequence, code);
    }
    if (name.size() < 2) return;
    const char digit = name.back();
    if (digit < '2' || digit > '8') return;
    const std::string_view base = name.substr(0, name.size() - 1);
    for (const auto& [n, k] : kModifiedCapabilities) {
        if (base != n) continue;
        if (sequence.size() < 2 || sequence.size() > kMaxSequence || sequence[0] != kEsc) return;
        KeyRead key{k, modsOf(digit - '0'), {}};
        for (auto& entry : learnt_) {
            if (entry.sequence == sequence) {
                entry.key = std::move(key);
                return;
            }
        }
        learnt_.push_back({std::string(sequence), std::move(key)});
        return;
    }
}

void KeyDecoder::feed(std::string_view bytes, std::vector<std::string>& keys) {
    held_.append(bytes);
    decode(keys, false);
}

void KeyDecoder::flush(std::vector<std::string>& keys) {
    skipping_ = false;
    decode(keys, true);
}

KeyDecoder::Result KeyDecoder::matchLearnt(std::string_view s) const {
    // The longest learnt sequence that is there; wait while one could still
    // come.
    const Learnt* best = nullptr;
    bool prefix = false;
    for (const auto& entry : learnt_) {
        const std::string_view seq = entry.sequence;
        if (s.substr(0, seq.size()) == seq) {
            if (!best || seq.size() > best->sequence.size()) best = &entry;
        } else if (seq.size() > s.size() && seq.substr(0, s.size()) == s) {
            prefix = true;
        }
    }
    if (prefix) return status(Result::NeedMore);
    if (best) return done(best->sequence.size(), best->key);
    return status(Result::NotASequence);
}

KeyDecoder::Result KeyDecoder::matchControl(std::string_view s) const {
    // Control sequence: Esc [, parameters, intermediates, one final byte.
    std::size_t i = 2;
    while (i < s.size() && i < kMaxSequence && isParameter(s[i])) ++i;
    const std::size_t paramsEnd = i;
    // rxvt ends its shifted keys with '$', an intermediate elsewhere.
    if (i < s.size() && s[i] == '$') {
        const auto k = tildeKey(numbers(s.substr(2, paramsEnd - 2))[0]);
        if (!k) return done(i + 1, {});
        return done(i + 1, {k->first, k->second | kShift, {}});
    }
    while (i < s.size() && i < kMaxSequence && isIntermediate(s[i])) ++i;
    if (i >= kMaxSequence) return status(Result::Overlong, i);
    if (i >= s.size()) return status(Result::NeedMore);
    const char final = s[i];
    if (!isFinal(final)) return status(Result::NotASequence);
    const std::size_t length = i + 1;
    const std::string_view params = s.substr(2, paramsEnd - 2);
    // Private parameters (mouse reports and the like) and intermediates are
    // not keys.
    if (!params.empty() && (params[0] < '0' || params[0] > ';')) return done(length, {});
    if (i != paramsEnd) return done(length, {});
    const std::vector<int> p = numbers(params);
    const Mods mods = modsOf(p.size() > 1 ? p[1] : 0);
    auto withTilde = [&](Mods extra) -> Result {
        const auto k = tildeKey(p[0] == 0 ? 1 : p[0]);
        if (!k) return done(length, {});
        return done(length, {k->first, k->second | mods | extra, {}});
    };
    switch (final) {
        case '~': return withTilde(kNone);
        // rxvt: '^' with Ctrl, '@' with Ctrl and Shift.
        case '^': return withTilde(kCtrl);
        case '@': return withTilde(kCtrl | kShift);
        case 'Z': return done(length, {Key::Tab, mods | kShift, {}});
        default: break;
    }
    if (const auto k = letterKey(final)) return done(length, {*k, mods, {}});
    if (const auto k = rxvtArrow(final)) return done(length, {*k, kShift, {}});
    return done(length, {});
}

KeyDecoder::Result KeyDecoder::matchSingleShift(std::string_view s) const {
    // Single shift 3: one letter, maybe after a modifier number.
    std::size_t i = 2;
    while (i < s.size() && i < kMaxSequence && isParameter(s[i])) ++i;
    if (i >= kMaxSequence) return status(Result::Overlong, i);
    if (i >= s.size()) return status(Result::NeedMore);
    const char final = s[i];
    if (!isFinal(final)) return status(Result::NotASequence);
    const std::size_t length = i + 1;
    const std::vector<int> p = numbers(s.substr(2, i - 2));
    const Mods mods = modsOf(p.back());
    if (final == 'M') return done(length, {Key::Enter, mods, {}});
    // The keypad in application mode: "*+,-./" and the digits.
    if (final >= 'j' && final <= 'y')
        return done(length, {std::nullopt, {}, std::string(1, "*+,-./0123456789"[final - 'j'])});
    if (const auto k = letterKey(final)) return done(length, {*k, mods, {}});
    if (const auto k = rxvtArrow(final)) return done(length, {*k, kCtrl, {}});
    return done(length, {});
}

KeyDecoder::Result KeyDecoder::matchPlain(std::string_view s) const {
    if (s.size() < 2) return status(Result::NeedMore);
    Result r = matchLearnt(s);
    if (r.kind != Result::NotASequence) return r;
    if (s[1] == '[') return matchControl(s);
    if (s[1] == 'O') return matchSingleShift(s);
    return r;
}

KeyDecoder::Result KeyDecoder::match(std::string_view s, bool final) const {
    const Result esc = done(1, {Key::Esc, {}, {}});
    if (s.size() < 2) return final ? esc : status(Result::NeedMore);
    Result r = matchPlain(s);
    if (r.kind == Result::NotASequence && s[1] == kEsc) {
        // Esc before a key's sequence: Alt with that key; before anything
        // else the Esc key.
        r = matchPlain(s.substr(1));
        switch (r.kind) {
            case Result::Done: return done(r.length + 1, r.key, true);
            case Result::Overlong: return status(Result::Overlong, r.length + 1);
            case Result::NeedMore: return final ? esc : r;
            case Result::NotASequence: return esc;
        }
    }
    // Cut short by the quiet: Esc and the first character of a sequence
    // came together, as Alt with that character.
    if (r.kind == Result::NeedMore && final) r = status(Result::NotASequence);
    if (r.kind != Result::NotASequence) return r;

    // Esc with a character: Alt with it.
    std::vector<std::string> chars;
    const std::size_t used = decodeChar(s.substr(1), chars, final);
    if (used == 0) return final ? esc : status(Result::NeedMore);
    KeyRead key;
    const auto b = static_cast<unsigned char>(s[1]);
    if (b >= 0x20 && b < 0x7F) key.bytes = std::string(1, s[1]);
    return done(1 + used, key, true);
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

}  // namespace korvan::keymap
