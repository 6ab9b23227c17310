// The escape sequences of a terminal's keys: the capabilities of its
// description, the sequences learnt from them and the general rules of the
// xterm, VT, rxvt and Linux console families.
#include <algorithm>

#include "tty/key_decoder.h"
#include "tty/sequence_bytes.h"

namespace korvan::tty {

namespace {

using pckey::Key;
using pckey::Mods;

constexpr Mods kNone{};
constexpr Mods kShift{true, false, false};
constexpr Mods kCtrl{false, true, false};

// The standard key capabilities and their keys.
const std::pair<const char*, std::pair<Key, Mods>> kStandardCapabilities[] = {
    {"kcuu1", {Key::Up, kNone}},       {"kcud1", {Key::Down, kNone}},
    {"kcub1", {Key::Left, kNone}},     {"kcuf1", {Key::Right, kNone}},
    {"khome", {Key::Home, kNone}},     {"kend", {Key::End, kNone}},
    {"kpp", {Key::PageUp, kNone}},     {"knp", {Key::PageDown, kNone}},
    {"kich1", {Key::Insert, kNone}},   {"kdch1", {Key::Delete, kNone}},
    {"kcbt", {Key::Tab, kShift}},      {"kent", {Key::Enter, kNone}},
    {"ka1", {Key::Home, kNone}},       {"ka3", {Key::PageUp, kNone}},
    {"kc1", {Key::End, kNone}},        {"kc3", {Key::PageDown, kNone}},
    {"kf1", {Key::F1, kNone}},         {"kf2", {Key::F2, kNone}},
    {"kf3", {Key::F3, kNone}},         {"kf4", {Key::F4, kNone}},
    {"kf5", {Key::F5, kNone}},         {"kf6", {Key::F6, kNone}},
    {"kf7", {Key::F7, kNone}},         {"kf8", {Key::F8, kNone}},
    {"kf9", {Key::F9, kNone}},         {"kf10", {Key::F10, kNone}},
    {"kf11", {Key::F11, kNone}},       {"kf12", {Key::F12, kNone}},
    {"kbs", {Key::Backspace, kNone}},  {"kri", {Key::Up, kShift}},
    {"kind", {Key::Down, kShift}},     {"kLFT", {Key::Left, kShift}},
    {"kRIT", {Key::Right, kShift}},    {"kHOM", {Key::Home, kShift}},
    {"kEND", {Key::End, kShift}},      {"kPRV", {Key::PageUp, kShift}},
    {"kNXT", {Key::PageDown, kShift}}, {"kIC", {Key::Insert, kShift}},
    {"kDC", {Key::Delete, kShift}},
};
// (F13 and up are left out: the terminals do not agree which modified key
// they are.)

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

}  // namespace

const std::vector<std::string>& keyCapabilityNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, key] : kStandardCapabilities) out.emplace_back(name);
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

void KeyDecoder::learn(std::string_view sequence, KeyRead key) {
    if (sequence.size() < 2 || sequence.size() > kMaxSequence || sequence[0] != kEsc) return;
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
    for (const auto& [n, key] : kStandardCapabilities) {
        if (name == n) return learn(sequence, KeyRead{key.first, key.second, {}});
    }
    if (name.size() < 2) return;
    const char digit = name.back();
    if (digit < '2' || digit > '8') return;
    const std::string_view base = name.substr(0, name.size() - 1);
    for (const auto& [n, k] : kModifiedCapabilities) {
        if (base == n) return learn(sequence, KeyRead{k, modsOf(digit - '0'), {}});
    }
}

KeyDecoder::Result KeyDecoder::matchLearnt(std::string_view s, bool final) const {
    // The longest learnt sequence that is there; wait while a longer one
    // could still come, unless the input has gone quiet.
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
    if (prefix && !(final && best)) return status(Result::NeedMore);
    if (best) return done(best->sequence.size(), best->key);
    return status(Result::NotASequence);
}

KeyDecoder::Result KeyDecoder::matchControl(std::string_view s) const {
    // Control sequence: Esc [, parameters, intermediates, one final byte.
    std::size_t i = 2;
    while (i < s.size() && i < kMaxSequence && isParameter(s[i])) ++i;
    // Overlong as soon as the parameters fill the longest sequence, whatever
    // byte comes next and whether it has come yet.
    if (i >= kMaxSequence) return status(Result::Overlong, i);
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

KeyDecoder::Result KeyDecoder::matchPlain(std::string_view s, bool final) const {
    if (s.size() < 2) return status(Result::NeedMore);
    Result r = matchLearnt(s, final);
    if (r.kind != Result::NotASequence) return r;
    if (s[1] == '[') return matchControl(s);
    if (s[1] == 'O') return matchSingleShift(s);
    return r;
}

KeyDecoder::Result KeyDecoder::match(std::string_view s, bool final) const {
    const Result esc = done(1, {Key::Esc, {}, {}});
    if (s.size() < 2) return final ? esc : status(Result::NeedMore);
    Result r = matchPlain(s, final);
    if (r.kind == Result::NotASequence && s[1] == kEsc) {
        // Esc before a key's sequence: Alt with that key; before anything
        // else the Esc key.
        r = matchPlain(s.substr(1), final);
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

}  // namespace korvan::tty
