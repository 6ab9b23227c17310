/*
 * Turns PO text into entries and entries back into PO text. Reading goes line by line with one
 * entry under construction: comments and keywords fill it, quoted lines extend the field named
 * last, and the next entry's first line or the end of the text closes it. Each string has its
 * escapes resolved on its own and is kept with its line, so that a line of the finished
 * translation can be traced back to the catalogue. A problem is recorded and reading goes on, so
 * callers must look at the error list before they rely on the entries.
 */
#include "po_file.h"

#include <algorithm>
#include <map>
#include <utility>

namespace korvan::po {

namespace {

std::string where(const std::string& name, int line) { return name + ":" + std::to_string(line); }

// The result is a view into the caller's characters, which must outlive it. Only blanks and tabs
// go; a CR would stay, which is why parse takes it off first.
std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 characters pass through
// untouched.
std::string lower(std::string_view t) {
    std::string out(t);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool isOctal(char c) { return c >= '0' && c <= '7'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A quoted string with C escapes and nothing after it but blanks; false
// with a message when it is not one.
bool unquote(std::string_view t, std::string& out, std::string& error) {
    // Text is appended to `out` as it is read, so after a failure `out` may hold the part before
    // the fault.
    t = trimmed(t);
    if (t.empty() || t.front() != '"') {
        error = "a quoted string is expected here";
        return false;
    }
    // Starts behind the opening quote; when the loop breaks, `i` stands on the closing one, which
    // the check after the loop relies on.
    std::size_t i = 1;
    for (;; ++i) {
        if (i >= t.size()) {
            error = "the string has no closing quote";
            return false;
        }
        const char c = t[i];
        if (c == '"') break;
        if (c != '\\') {
            out += c;
            continue;
        }
        // The character after a backslash is consumed here, so an escaped quote can't end the
        // string: "abc\" is reported as unclosed.
        if (++i >= t.size()) {
            error = "the string has no closing quote";
            return false;
        }
        switch (const char e = t[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case '"':
            case '\\':
            case '\'':
            case '?': out += e; break;
            case 'x': {
                int value = 0, digits = 0;
                // Looks one character ahead, because the outer loop's ++i steps past the last
                // digit taken. At most two digits belong to the escape: \x414 gives the byte 0x41
                // and then the character 4.
                while (i + 1 < t.size() && hexValue(t[i + 1]) >= 0 && digits < 2) {
                    value = value * 16 + hexValue(t[++i]);
                    ++digits;
                }
                if (digits == 0) {
                    error = "\\x without hexadecimal digits";
                    return false;
                }
                out += static_cast<char>(value);
                break;
            }
            default:
                if (!isOctal(e)) {
                    error = std::string("unknown escape \\") + e;
                    return false;
                }
                int value = e - '0';
                // One to three octal digits: \101 goes 1, 8, 65, which is "A". A fourth digit is
                // ordinary text.
                for (int digits = 1; digits < 3 && i + 1 < t.size() && isOctal(t[i + 1]); ++digits)
                    value = value * 8 + (t[++i] - '0');
                out += static_cast<char>(value);
        }
    }
    if (!trimmed(t.substr(i + 1)).empty()) {
        error = "there is something after the closing quote";
        return false;
    }
    return true;
}

// The reverse of unquote for one line's string: what is written here reads back as the same bytes.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                // Compared as unsigned, since where char is signed the bytes of UTF-8 characters
                // are negative and would be escaped too.
                if (static_cast<unsigned char>(c) < 0x20) {
                    const auto b = static_cast<unsigned char>(c);
                    // Three digits every time, so that a digit following in the text isn't read as
                    // part of the escape: byte 27 becomes \033.
                    out += '\\';
                    out += static_cast<char>('0' + (b >> 6));
                    out += static_cast<char>('0' + ((b >> 3) & 7));
                    out += static_cast<char>('0' + (b & 7));
                } else {
                    out += c;
                }
        }
    }
    return out;
}

}  // namespace

bool Entry::hasFlag(std::string_view flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

int Entry::lineOfTranslationLine(std::size_t n) const {
    std::size_t textLine = 0;
    for (const Piece& p : translationPieces) {
        for (char c : p.text) {
            // Tested before the break is counted, so a line break still belongs to the line it
            // ends and an empty text line is found too.
            if (textLine == n) return p.line;
            if (c == '\n') ++textLine;
        }
    }
    return translationLine;
}

std::optional<std::string> Entry::headerField(std::string_view name) const {
    // The colon is part of the comparison, so a name that is only the beginning of a longer field
    // name doesn't match.
    const std::string wanted = lower(name) + ":";
    std::size_t start = 0;
    while (start < translation.size()) {
        std::size_t end = translation.find('\n', start);
        if (end == std::string::npos) end = translation.size();
        const std::string_view line = std::string_view(translation).substr(start, end - start);
        // On a line shorter than the name substr just returns less, and the comparison fails; the
        // value is cut out only after a match. The first matching line wins.
        if (lower(line.substr(0, wanted.size())) == wanted)
            return std::string(trimmed(line.substr(wanted.size())));
        start = end + 1;
    }
    return std::nullopt;
}

// The pointer leads into `entries` and is good only while that vector is left unchanged.
const Entry* Catalogue::header() const {
    for (const Entry& e : entries)
        if (e.isHeader()) return &e;
    return nullptr;
}

Catalogue parse(std::string_view text, const std::string& name, std::vector<std::string>& errors) {
    Catalogue catalogue;
    catalogue.name = name;
    // Where a continuation string goes. IdPlural and OtherForm accept strings and drop them; None
    // makes a string an error.
    enum class Field { None, Context, Id, IdPlural, Translation, OtherForm };
    Entry entry;
    // Kept apart from the entry's contents because an empty msgid is valid (the header) and so is
    // an empty msgstr.
    bool started = false, haveId = false, haveTranslation = false;
    Field field = Field::None;
    // Maps context and msgid to the line of their first entry. The context stays optional, so an
    // entry without msgctxt and one with msgctxt "" are different.
    std::map<std::pair<std::optional<std::string>, std::string>, int> seen;

    const auto problem = [&](int line, const std::string& message) {
        errors.push_back(where(name, line) + ": " + message);
    };
    // Closes the current entry: a sound one is stored, a faulty or repeated one is reported and
    // dropped. Either way the state is reset, so the next entry starts clean; with nothing started
    // it does no harm.
    const auto finish = [&] {
        if (started) {
            if (!haveId) {
                problem(entry.line, "an entry without msgid");
            } else if (!haveTranslation) {
                problem(entry.line, "an entry without msgstr");
            } else {
                // The key is a copy, so the entry can still be moved into the catalogue
                // afterwards.
                const auto [it, added] =
                    seen.emplace(std::pair(entry.context, entry.id), entry.line);
                if (added)
                    catalogue.entries.push_back(std::move(entry));
                else
                    problem(entry.line, "the same msgctxt and msgid as the entry at line " +
                                            std::to_string(it->second));
            }
        }
        entry = Entry{};
        started = haveId = haveTranslation = false;
        field = Field::None;
    };
    const auto start = [&](int line) {
        if (haveTranslation) finish();
        if (!started) {
            started = true;
            entry.line = line;
        }
    };

    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trimmed(line);
        // A blank line doesn't end an entry, and the current field stays open across it.
        if (line.empty()) continue;

        if (line.front() == '#') {
            if (line.starts_with("#~") || line.starts_with("#|")) {
                // An obsolete entry, or the text an entry had before a merge.
                if (line.starts_with("#~") && haveTranslation) finish();
                field = Field::None;
                continue;
            }
            start(lineNo);
            const char kind = line.size() > 1 ? line[1] : ' ';
            // A bare "#" counts as a translator's comment with empty text.
            const std::string rest(trimmed(line.substr(kind == ' ' ? 1 : 2)));
            if (kind == '.') {
                entry.extractedComments.push_back(rest);
            } else if (kind == ':') {
                entry.references.push_back(rest);
            } else if (kind == ',') {
                std::size_t from = 0;
                // "<=" lets an empty list run once and yield an empty flag, which is dropped;
                // after the last flag `from` is past the end and the loop stops.
                while (from <= rest.size()) {
                    std::size_t comma = rest.find(',', from);
                    if (comma == std::string::npos) comma = rest.size();
                    const std::string_view flag =
                        trimmed(std::string_view(rest).substr(from, comma - from));
                    if (!flag.empty()) entry.flags.emplace_back(flag);
                    from = comma + 1;
                }
            } else {
                entry.translatorComments.emplace_back(trimmed(line.substr(1)));
            }
            field = Field::None;
            continue;
        }

        std::string value, error;
        if (line.front() == '"') {
            if (field == Field::None) {
                problem(lineNo, "a string that follows no keyword");
                continue;
            }
            if (!unquote(line, value, error)) {
                problem(lineNo, error);
                continue;
            }
        } else {
            const std::size_t space = line.find_first_of(" \t");
            const std::string_view keyword = line.substr(0, space);
            // A keyword whose string is broken still counts, so that one
            // fault is reported once.
            if (space == std::string_view::npos)
                problem(lineNo, "a keyword without its string");
            else if (!unquote(line.substr(space), value, error))
                problem(lineNo, error);
            if (keyword == "msgctxt") {
                start(lineNo);
                if (entry.context || haveId) problem(lineNo, "msgctxt must come before msgid");
                // Sets the optional even if the string is empty or broken; the append below
                // dereferences it.
                entry.context = "";
                field = Field::Context;
            } else if (keyword == "msgid") {
                start(lineNo);
                if (haveId) problem(lineNo, "a second msgid in one entry");
                haveId = true;
                field = Field::Id;
            } else if (keyword == "msgid_plural" && haveId && !haveTranslation) {
                // From here on a plain msgstr is refused for this entry and only the msgstr[...]
                // forms are taken.
                entry.plural = true;
                field = Field::IdPlural;
            } else if (keyword == "msgstr" && haveId && !haveTranslation && !entry.plural) {
                haveTranslation = true;
                entry.translationLine = lineNo;
                field = Field::Translation;
            } else if (keyword.starts_with("msgstr[") && haveId && entry.plural) {
                if (keyword == "msgstr[0]") {
                    haveTranslation = true;
                    entry.translationLine = lineNo;
                    field = Field::Translation;
                } else {
                    field = Field::OtherForm;
                }
            } else {
                problem(lineNo, "\"" + std::string(keyword) + "\" is not expected here");
                field = Field::None;
                continue;
            }
        }
        // Keyword lines and continuation lines both arrive here, so a string split over several
        // lines is joined in order. The pieces together equal the translation, which
        // lineOfTranslationLine depends on.
        switch (field) {
            case Field::Context: *entry.context += value; break;
            case Field::Id: entry.id += value; break;
            case Field::Translation:
                entry.translation += value;
                entry.translationPieces.push_back({lineNo, value});
                break;
            default: break;
        }
    }
    // No further line closes the last entry, so the end of the text must.
    finish();
    return catalogue;
}

void requireUtf8(const Catalogue& catalogue, std::vector<std::string>& errors) {
    const Entry* header = catalogue.header();
    if (!header) {
        errors.push_back(catalogue.name +
                         ": has no header entry (msgid \"\") naming its charset, UTF-8");
        return;
    }
    const auto type = header->headerField("Content-Type");
    // A missing field becomes an empty string and fails the same test; lowering the value accepts
    // "UTF-8" and "utf-8" alike.
    const std::string charset = type ? lower(*type) : "";
    if (charset.find("charset=utf-8") == std::string::npos)
        errors.push_back(where(catalogue.name, header->line) +
                         ": the header must give \"Content-Type: text/plain; charset=UTF-8\"");
}

std::string keywordLine(std::string_view keyword, std::string_view text) {
    std::string out(keyword);
    const std::size_t nl = text.find('\n');
    // "a\n" stays on one line, since its only break is the last character; "a\nb" becomes ""
    // followed by "a\n" and "b".
    if (nl == std::string_view::npos || nl + 1 == text.size())
        return out + " \"" + escaped(text) + "\"\n";
    out += " \"\"\n";
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find('\n', from);
        // Each piece keeps its line break, and a text that ends with one gets no empty piece after
        // it.
        to = to == std::string_view::npos ? text.size() : to + 1;
        out += "\"" + escaped(text.substr(from, to - from)) + "\"\n";
        from = to;
    }
    return out;
}

std::string write(const Entry& entry) {
    std::string out;
    const auto comment = [&out](const char* mark, const std::string& text) {
        out += mark;
        if (!text.empty()) out += " " + text;
        out += '\n';
    };
    for (const std::string& c : entry.translatorComments) comment("#", c);
    for (const std::string& c : entry.extractedComments) comment("#.", c);
    for (const std::string& r : entry.references) comment("#:", r);
    if (!entry.flags.empty()) {
        std::string flags;
        for (const std::string& f : entry.flags) flags += (flags.empty() ? "" : ", ") + f;
        comment("#,", flags);
    }
    // A context that is present but empty is still written, since parse would otherwise read back
    // a different entry.
    if (entry.context) out += keywordLine("msgctxt", *entry.context);
    out += keywordLine("msgid", entry.id);
    out += keywordLine("msgstr", entry.translation);
    out += '\n';
    return out;
}

}  // namespace korvan::po
