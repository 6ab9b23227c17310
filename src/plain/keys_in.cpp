/*
 * Turns input bytes into whole keys and queues them until next() takes them one at a time. For a
 * script, feed() sends plain stretches to the decoder, while a name in angle brackets goes through
 * namedKey() into the same queue. The decoder's held bytes and a half-read name both outlive a
 * call, so input may be cut anywhere, even inside "<Up>". flush() settles what the decoder holds
 * when nothing follows for now, and end() also closes an unfinished name. Complaints gather apart
 * from the keys until they are taken.
 */
#include "plain/keys_in.h"

#include <cctype>
#include <utility>

#include "console/keys.h"
#include "language/texts.h"

namespace korvan::plain {

namespace {

// Longer than any name: a "<" followed by more letters is no name.
constexpr std::size_t kLongestName = 32;

std::string lower(std::string_view s) {
    std::string out;
    // The cast matters: tolower() is undefined for a negative char other than EOF, and UTF-8 bytes
    // may be negative.
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<std::string> namedKey(std::string_view name) {
    using namespace key::scan;
    const std::string n = lower(name);
    auto one = [](std::uint8_t b) { return std::string(1, static_cast<char>(b)); };
    if (n == "up") return tty::extendedKey(Up);
    if (n == "down") return tty::extendedKey(Down);
    if (n == "left") return tty::extendedKey(Left);
    if (n == "right") return tty::extendedKey(Right);
    if (n == "home") return tty::extendedKey(Home);
    if (n == "end") return tty::extendedKey(End);
    if (n == "pgup") return tty::extendedKey(PageUp);
    if (n == "pgdn") return tty::extendedKey(PageDown);
    if (n == "insert") return tty::extendedKey(Insert);
    if (n == "delete") return tty::extendedKey(Delete);
    if (n == "enter") return one(key::Enter);
    if (n == "esc") return one(key::Esc);
    if (n == "space") return one(' ');
    if (n == "tab") return one(key::Tab);
    if (n == "backspace") return one(key::Backspace);
    // One or two digits after the "f": "f10" gives 1 * 10 + 0 = 10. "f0" and "f01" fail on the
    // leading zero and "f11" on the range, so they end as no key.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
        int f = 0;
        for (std::size_t i = 1; i < n.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return std::nullopt;
            f = f * 10 + (n[i] - '0');
        }
        if (n[1] != '0' && f >= 1 && f <= 10) return tty::extendedKey(key::scan::f(f));
    }
    return std::nullopt;
}

KeyInput::KeyInput(bool script, tty::KeyDecoder decoder)
    : script_(script), decoder_(std::move(decoder)) {}

void KeyInput::pushDecoded(std::vector<std::string>& decoded) {
    for (std::string& k : decoded) keys_.push_back(std::move(k));
    decoded.clear();
}

void KeyInput::decodeText(std::string_view bytes) {
    if (bytes.empty()) return;
    std::vector<std::string> decoded;
    decoder_.feed(bytes, decoded);
    pushDecoded(decoded);
}

void KeyInput::feed(std::string_view bytes) {
    if (!script_) {
        decodeText(bytes);
        return;
    }
    std::size_t textStart = 0;  // the start of plain bytes not yet decoded
    // With "ab<Up>c", "ab" is decoded at the "<", the arrow is queued at the ">", and "c" is
    // decoded after the loop.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inName_) {
            // Only directly after the opening "<" does a second one mean the character itself; in
            // "<a<" it ends the failed name and then opens a new one.
            if (c == '<' && name_.empty()) {
                inName_ = false;
                decodeText("<");
                textStart = i + 1;
            } else if (c == '>') {
                inName_ = false;
                if (auto k = namedKey(name_)) {
                    // What came before the key is complete: a lone Esc
                    // before "<Up>" is the Esc key.
                    flush();
                    keys_.push_back(std::move(*k));
                } else {
                    complaints_.push_back(
                        fill("neznámy kláves <{name}>, vynechaný"_m, {{"name", name_}}));
                }
                textStart = i + 1;
            } else if (std::isalnum(static_cast<unsigned char>(c)) && name_.size() < kLongestName) {
                name_ += c;
                textStart = i + 1;
            } else {
                // Not a name after all: the "<" and what followed it are
                // skipped, this byte is read again as text.
                inName_ = false;
                complaints_.push_back(
                    fill("znak < bez mena klávesu (<< je samotný <), vynechaný: <{name}"_m,
                         {{"name", name_}}));
                textStart = i;
                // Undoes the loop's increment. At i == 0 the unsigned index wraps round and the
                // increment brings it back to 0. With inName_ already false, the byte cannot come
                // back here.
                --i;
            }
            continue;
        }
        // The text before either byte is decoded first, which keeps the keys in order; the line
        // end itself is dropped.
        if (c == '<' || c == '\n') {
            decodeText(bytes.substr(textStart, i - textStart));
            textStart = i + 1;
            if (c == '<') {
                inName_ = true;
                name_.clear();
            }
        }
    }
    if (!inName_) decodeText(bytes.substr(textStart));
}

void KeyInput::flush() {
    std::vector<std::string> decoded;
    decoder_.flush(decoded);
    pushDecoded(decoded);
}

void KeyInput::end() {
    // An open name is in name_, not in the decoder, so flush() alone would lose it silently.
    if (inName_) {
        inName_ = false;
        complaints_.push_back(
            fill("nedokončený kláves <{name} na konci vstupu, vynechaný"_m, {{"name", name_}}));
    }
    flush();
}

std::optional<std::string> KeyInput::next() {
    if (keys_.empty()) return std::nullopt;
    std::string k = std::move(keys_.front());
    keys_.pop_front();
    return k;
}

std::vector<std::string> KeyInput::takeComplaints() { return std::exchange(complaints_, {}); }

}  // namespace korvan::plain
