/*
 * Turns the translation of a catalogue entry into lines of Kamenický bytes, or into problems that
 * say where it breaks its rules. translatedLines does the main work: it looks at the entry's
 * state, compares placeholders and line breaks, splits the text, then encodes and measures line by
 * line. The limits come in as Rules, which rulesOf can read from the entry's comments. Nothing is
 * kept between calls; problems gather in the caller's vector, after whatever it already holds.
 */
#include "translation.h"

#include <algorithm>
#include <cstdio>

#include "console/kamenicky.h"

namespace korvan::catalog {

namespace {

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line); }

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The length of the placeholder at t[i] ("{thing}"), or 0.
std::size_t placeholderAt(std::string_view t, std::size_t i) {
    if (t[i] != '{') return 0;
    std::size_t j = i + 1;
    while (j < t.size() && isNameChar(t[j])) ++j;
    // For "{thing}" at 0, j stops at 6 and the length is 7. "{}" and an unclosed "{thing" give 0,
    // so their characters count as ordinary text.
    return j > i + 1 && j < t.size() && t[j] == '}' ? j + 1 - i : 0;
}

std::string codePoint(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// What to write instead of a typographic character that the game's code
// page, or plain ASCII, lacks.
const char* plainForm(char32_t c) {
    // A null result means that there is no substitute to suggest, and encode then leaves the hint
    // out of its message.
    switch (c) {
        case 0x2018:
        case 0x2019:
        case 0x201A:
        case 0x201B:
        case 0x2032: return "'";
        case 0x201C:
        case 0x201D:
        case 0x201E:
        case 0x00AB:
        case 0x00BB:
        case 0x2033: return "\"";
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2013:
        case 0x2014:
        case 0x2212: return "-";
        case 0x2026: return "...";
        case 0x00A0:
        case 0x202F: return " ";
        default: return nullptr;
    }
}

// A byte that plain ASCII text may hold: printable ASCII, and the screen's
// frames, shades and arrows.
bool plainByte(std::uint8_t b) { return b < 0x80 || (b >= 0xB0 && b <= 0xDF); }

std::string joined(const std::vector<std::string>& names) {
    if (names.empty()) return "none";
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

}  // namespace

// An empty text gives one empty line, and "a\n" gives "a" and an empty line. A caller that doesn't
// want the closing break counted must take it off first.
std::vector<std::string> splitLines(std::string_view t) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t nl = t.find('\n', from);
        lines.emplace_back(t.substr(from, nl == std::string_view::npos ? t.npos : nl - from));
        if (nl == std::string_view::npos) break;
        from = nl + 1;
    }
    return lines;
}

std::vector<std::string> placeholders(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (const std::size_t n = placeholderAt(text, i)) {
            found.emplace_back(text.substr(i, n));
            // Stops on the closing brace; the loop's own step then moves past it.
            i += n - 1;
        }
    // Sorting lets a translation put its placeholders in another order. Repeats stay in the list,
    // so using one twice differs from using it once.
    std::sort(found.begin(), found.end());
    return found;
}

// Counts bytes, which equals characters once the text is in Kamenický; in UTF-8 an accented letter
// would count twice. "Hi {name}!" is 4 wide.
std::size_t width(std::string_view text) {
    std::size_t w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const std::size_t n = placeholderAt(text, i))
            i += n - 1;
        else
            ++w;
    }
    return w;
}

std::optional<std::string> encode(std::string_view utf8, const Options& options,
                                  std::string& error) {
    std::string out;
    std::size_t i = 0;
    // The column counts decoded characters, while i is the byte position that decodeUtf8 moves on.
    for (std::size_t column = 1; i < utf8.size(); ++column) {
        const auto c = kam::decodeUtf8(utf8, i);
        if (!c) {
            error = "malformed UTF-8 at column " + std::to_string(column);
            return std::nullopt;
        }
        const auto b = options.screenGlyphs ? kam::screenByte(*c) : kam::textByte(*c);
        // The missing byte is tested first, since plainByte needs a value to look at.
        if (!b || (options.ascii && !plainByte(*b))) {
            std::string shown;
            kam::appendUtf8(shown, *c);
            error = "character '" + shown + "' (" + codePoint(*c) + ") at column " +
                    std::to_string(column) +
                    (!b ? " has no Kamenický byte" : " is not plain ASCII");
            if (const char* plain = plainForm(*c)) error += std::string("; write '") + plain + "'";
            return std::nullopt;
        }
        out += static_cast<char>(*b);
    }
    return out;
}

Rules rulesOf(const po::Entry& entry, const std::string& file, std::vector<std::string>& errors) {
    Rules rules;
    for (const std::string& comment : entry.extractedComments) {
        const std::size_t colon = comment.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = comment.substr(0, colon);
        if (key != "room" && key != "width" && key != "lines") continue;
        std::size_t value = 0;
        std::size_t i = colon + 1;
        while (i < comment.size() && comment[i] == ' ') ++i;
        const std::size_t digits = i;
        // The bound on value prevents overflow: "12345" stops at 1234 with the 5 unread, and the
        // test for the comment's end then refuses it.
        while (i < comment.size() && comment[i] >= '0' && comment[i] <= '9' && value < 1000)
            value = value * 10 + static_cast<std::size_t>(comment[i++] - '0');
        if (i == digits || i != comment.size() || value == 0) {
            errors.push_back(where(file, entry.line) + ": \"#. " + comment +
                             "\" must give a whole number from 1 up, as in \"#. " + key + ": 76\"");
            continue;
        }
        if (key == "lines") {
            rules.maxLines = value;
        } else {
            // Room and width share one field, so the later of the two comments wins: "room: 76"
            // followed by "width: 78" leaves 78, exact.
            rules.room = value;
            rules.exact = key == "width";
        }
    }
    return rules;
}

std::optional<std::vector<std::string>> translatedLines(const po::Entry& entry, const Rules& rules,
                                                        const Options& options,
                                                        const std::string& file,
                                                        const std::string& what,
                                                        std::vector<std::string>& errors) {
    // The caller's list may already hold problems of other entries, so success is judged by
    // whether it has grown.
    const std::size_t before = errors.size();
    const auto problem = [&](int line, const std::string& message) {
        errors.push_back(where(file, line) + ": " + what + message);
    };
    if (entry.plural) {
        problem(entry.line, " has plural forms, which the game does not use; write one text");
        return std::nullopt;
    }
    // Besides reporting, this return guarantees that text.back() below has a character to look at.
    if (entry.translation.empty()) {
        problem(entry.translationLine, " is not translated");
        return std::nullopt;
    }
    if (entry.fuzzy()) {
        problem(entry.line,
                " is fuzzy: its translation was made for another original text; check it "
                "against the original and remove the flag \"fuzzy\"");
        return std::nullopt;
    }
    const auto wanted = placeholders(entry.id), given = placeholders(entry.translation);
    if (wanted != given)
        problem(entry.translationLine,
                " has the placeholders " + joined(given) + "; the original has " + joined(wanted));

    std::string text = entry.translation;
    const bool breakAtEnd = !entry.id.empty() && entry.id.back() == '\n';
    if ((text.back() == '\n') != breakAtEnd)
        problem(entry.translationLine, breakAtEnd ? " must end in a line break, as the original"
                                                  : " ends in a line break; the original does not");
    // The closing break is taken off both texts before splitting; otherwise "a\nb\n" would count
    // as three lines.
    if (breakAtEnd && text.back() == '\n') text.pop_back();
    std::string original = entry.id;
    if (breakAtEnd) original.pop_back();

    std::vector<std::string> lines = splitLines(text);
    const std::size_t originalLines = splitLines(original).size();
    // lineOfTranslationLine counts from 0, so with a limit of 3 the index 3 points at the fourth
    // line, the first one too many.
    if (rules.maxLines && lines.size() > rules.maxLines)
        problem(entry.lineOfTranslationLine(rules.maxLines),
                " has " + std::to_string(lines.size()) + " lines; it may have at most " +
                    std::to_string(rules.maxLines));
    else if (!rules.maxLines && lines.size() != originalLines)
        problem(entry.translationLine, " has " + std::to_string(lines.size()) +
                                           " lines; it must have " + std::to_string(originalLines) +
                                           ", as the original");

    // A bad line doesn't end the loop, so the translator sees the problems of the other lines in
    // the same run.
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int at = entry.lineOfTranslationLine(n);
        const std::string line = lines.size() > 1 ? ", line " + std::to_string(n + 1) : "";
        std::string error;
        const auto bytes = encode(lines[n], options, error);
        if (!bytes) {
            problem(at, line + ": " + error);
            continue;
        }
        // The bytes replace the UTF-8 before measuring, because width expects one byte for a
        // character.
        lines[n] = *bytes;
        const std::size_t w = width(lines[n]);
        if (rules.exact && w != rules.room)
            problem(at, line + " is " + std::to_string(w) + " characters wide; it must be " +
                            std::to_string(rules.room) + " exactly (pad it with blanks)");
        else if (rules.room && w > rules.room)
            problem(at, line + " is " + std::to_string(w) + " characters long; its room is " +
                            std::to_string(rules.room));
    }
    // Earlier checks let the work go on after a problem, so lines may be partly encoded here; they
    // are handed out when nothing was reported.
    if (errors.size() != before) return std::nullopt;
    return lines;
}

}  // namespace korvan::catalog
