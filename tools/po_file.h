// Translators' catalogues in gettext's PO format: reading them with the
// line of every entry (for messages in the "file:line: message" form), and
// writing them as msgmerge --no-wrap does, so that a catalogue written here
// and one merged by gettext's tools look alike.
//
// Only what our catalogues use is read: comments, flags, msgctxt, msgid and
// msgstr. Plural forms are read so that they can be refused by name;
// obsolete entries ("#~") and previous strings ("#|") are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::po {

// One quoted string of the file, its escapes resolved.
struct Piece {
    int line = 0;
    std::string text;
};

struct Entry {
    int line = 0;  // where the entry begins (its first comment or keyword)
    std::vector<std::string> translatorComments;  // "# ..."
    std::vector<std::string> extractedComments;   // "#. ..."
    std::vector<std::string> references;          // "#: ..."
    std::vector<std::string> flags;               // "#, fuzzy, ..." one flag each
    std::optional<std::string> context;           // msgctxt
    std::string id;                               // msgid
    bool plural = false;                          // has msgid_plural
    std::string translation;                      // msgstr (or msgstr[0])
    int translationLine = 0;                      // the line of the msgstr keyword
    std::vector<Piece> translationPieces;

    bool isHeader() const { return id.empty() && !context; }
    bool hasFlag(std::string_view flag) const;
    bool fuzzy() const { return hasFlag("fuzzy"); }
    // The line of the catalogue where line `n` (from 0) of the translation
    // begins; the msgstr keyword's line when it has no such line.
    int lineOfTranslationLine(std::size_t n) const;
    // The value of a header field ("Content-Type"), or nothing.
    std::optional<std::string> headerField(std::string_view name) const;
};

struct Catalogue {
    std::string name;  // as it is named in messages
    std::vector<Entry> entries;
    const Entry* header() const;
};

// Reads a catalogue. Problems are appended to `errors` as
// "name:line: message"; the entries that could be read are returned.
Catalogue parse(std::string_view text, const std::string& name, std::vector<std::string>& errors);

// Every problem of a catalogue that is not UTF-8, as "name:line: message".
void requireUtf8(const Catalogue& catalogue, std::vector<std::string>& errors);

// A keyword and its string as msgmerge --no-wrap writes them: on one line,
// or, when the text has a line break before its end, as "" followed by one
// line per text line.
std::string keywordLine(std::string_view keyword, std::string_view text);

// An entry written out (comments, flags, msgctxt, msgid, msgstr), with the
// blank line that ends it.
std::string write(const Entry& entry);

}  // namespace korvan::po
