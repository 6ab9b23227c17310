/*
 * Turns UTF-8 source text into numbered records and writes records out as the bytes of the game's
 * data files. parseSource splits the text into lines, has parseHeader read those that start a
 * record and converts the others to Kamenický. Problems are appended to the caller's error list
 * and reading goes on, so one run can report many. findDuplicates then compares the record
 * numbers, and exitsFile or textFile sorts the records and writes them; neither writer reports
 * errors, so the list has to be looked at before their output is used.
 */
#include "world_source.h"

#include <algorithm>
#include <map>

#include "console/kamenicky.h"
#include "world/world.h"

namespace korvan::worldsrc {

namespace {

// The position here is the index into a record's exits, and exitsFile writes them in the same
// order, so the words cannot be rearranged alone.
constexpr std::array<std::string_view, 4> kDirections = {"sever", "juh", "východ", "západ"};

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line); }

// A whole decimal number without sign, or -1.
int wholeNumber(std::string_view t) {
    // Three digits at most keep the sum within 999, so it cannot overflow: "012" gives 12, "1000"
    // gives -1.
    if (t.empty() || t.size() > 3) return -1;
    int n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A word of the source in double quotes, for a message.
std::string quoted(std::string_view word) {
    std::string q(1, '"');
    q += word;
    q += '"';
    return q;
}

// The words are views into the given text and last only as long as it does. Only spaces separate,
// and a run of them yields no empty word.
std::vector<std::string_view> words(std::string_view t) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && t[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < t.size() && t[i] != ' ') ++i;
        if (i > start) out.push_back(t.substr(start, i - start));
    }
    return out;
}

// Reads a header line ("@12 sever=13 ..."); false when it is malformed.
bool parseHeader(std::string_view text, SourceKind kind, Record& r, std::string& error) {
    // A comment needs a space before its "#": "@12#x" is not cut, and "12#x" is then refused as a
    // number.
    const std::size_t comment = text.find(" #");
    if (comment != std::string_view::npos) text = text.substr(0, comment);
    const auto parts = words(text.substr(1));
    if (parts.empty()) {
        error = "a header needs the record's number after \"@\"";
        return false;
    }
    r.number = wholeNumber(parts[0]);
    const int highest = kind == SourceKind::Locations ? 98 : 99;
    // The -1 that wholeNumber returns for an unreadable word is caught by the lower bound.
    if (r.number < 1 || r.number > highest) {
        error = quoted(parts[0]) + " is not a record number from 1 to " + std::to_string(highest);
        if (kind == SourceKind::Locations)
            error += " (99 as an exit marks a deadly location, so no location can be 99)";
        return false;
    }
    if (kind == SourceKind::Texts) {
        if (parts.size() > 1) {
            error = "a text's header holds only its number";
            return false;
        }
        return true;
    }
    // A value of 0 is a legal exit, so the values alone could not show that a direction was
    // already given.
    std::array<bool, 4> seen{};
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const std::size_t eq = part.find('=');
        const auto dir = std::find(kDirections.begin(), kDirections.end(), part.substr(0, eq));
        // A bare "sever" does match a direction, since the whole word is compared when there is no
        // "="; hence the separate test for it.
        if (eq == std::string_view::npos || dir == kDirections.end()) {
            error = quoted(part) + " is not an exit; write sever=N, juh=N, východ=N or západ=N";
            return false;
        }
        const auto d = static_cast<std::size_t>(dir - kDirections.begin());
        if (seen[d]) {
            error = "the exit " + std::string(*dir) + " is given twice";
            return false;
        }
        seen[d] = true;
        // "sever= 13" fails here: the space splits it, and the empty rest after "=" reads as -1.
        const int value = wholeNumber(part.substr(eq + 1));
        if (value < 0 || value > 99) {
            error = "the exit " + std::string(*dir) + " must be a location from 1 to 98, " +
                    "0 for none or 99 for death";
            return false;
        }
        r.exits[d] = value;
    }
    return true;
}

}  // namespace

// Returns the records in source order. A line that cannot be converted is dropped while its record
// is kept, so a filled result does not mean that there were no errors.
std::vector<Record> parseSource(std::string_view utf8, const std::string& fileName, SourceKind kind,
                                std::vector<std::string>& errors) {
    std::vector<Record> records;
    bool inRecord = false;  // false also after a header that could not be read
    bool skipping = false;
    int lineNo = 0;
    // Works on the last record, so it must run before the next one is added and once more after
    // the last line. Blank lines at the end of a record are removed, those inside it stay.
    auto closeRecord = [&] {
        if (!inRecord) return;
        Record& r = records.back();
        while (!r.lines.empty() && r.lines.back().find_first_not_of(' ') == std::string::npos)
            r.lines.pop_back();
        if (r.lines.empty()) {
            errors.push_back(where(r.file, r.line) + ": record " + std::to_string(r.number) +
                             " has no text");
            records.pop_back();
        }
        inRecord = false;
    };

    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // Skipped inside a record too, but already counted, so the line numbers in messages stay
        // right.
        if (!line.empty() && line[0] == '#') continue;
        if (!line.empty() && line[0] == '@') {
            while (line.back() == ' ') line.remove_suffix(1);
            closeRecord();
            Record r;
            r.file = fileName;
            r.line = lineNo;
            std::string error;
            if (!parseHeader(line, kind, r, error)) {
                errors.push_back(where(fileName, lineNo) + ": " + error);
                // Text under an unreadable header is dropped without further messages; the
                // header's own error already covers it.
                skipping = true;
                continue;
            }
            records.push_back(std::move(r));
            inRecord = true;
            skipping = false;
            continue;
        }
        if (!inRecord) {
            if (!skipping && !line.empty())
                errors.push_back(where(fileName, lineNo) +
                                 ": text before the first record header (\"@number\")");
            continue;
        }
        std::string bytes;
        try {
            bytes = kam::fromUtf8(line);
        } catch (const kam::EncodeError& e) {
            errors.push_back(where(fileName, lineNo) + ": " + e.what());
            continue;
        }
        Record& r = records.back();
        // Tested on the converted bytes, where "áb:" has its colon third; in UTF-8 it would be
        // fourth. The first line is exempt because textFile puts it behind the record's key.
        if (!r.lines.empty() && bytes.size() >= 3 && bytes[2] == ':')
            errors.push_back(where(fileName, lineNo) +
                             ": the third character is \":\", so the game would take this line "
                             "for the start of another record");
        r.lines.push_back(std::move(bytes));
    }
    closeRecord();
    return records;
}

// The first record with a number stays the reference: of three with number 5, the second and third
// are both reported against the first. Nothing is removed.
void findDuplicates(const std::vector<Record>& records, std::vector<std::string>& errors) {
    std::map<int, const Record*> first;
    for (const Record& r : records) {
        const auto [it, added] = first.emplace(r.number, &r);
        if (!added)
            errors.push_back(where(r.file, r.line) + ": record " + std::to_string(r.number) +
                             " is already defined at " + where(it->second->file, it->second->line));
    }
}

namespace {

// Stable, so records with the same number keep their source order.
void sortByNumber(std::vector<Record>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.number < b.number; });
}

// An exit as the game reads it: two characters, left-aligned.
std::string exitField(int n) {
    std::string s = std::to_string(n);
    if (s.size() == 1) s += ' ';
    return s;
}

}  // namespace

// Sorts its own copy, so the caller's order is untouched. The padding keeps the columns fixed:
// exits 13, 0, 5 and 99 become "13 0  5  99" after the key.
std::string exitsFile(std::vector<Record> records) {
    sortByNumber(records);
    std::string out;
    for (const Record& r : records) {
        out += *recordKey(r.number);
        for (std::size_t d = 0; d < 4; ++d) {
            if (d > 0) out += ' ';
            out += exitField(r.exits[d]);
        }
        out += "\r\n";
    }
    return out;
}

// The key stands directly before the first text line, on the same row; the lines after it carry
// none.
std::string textFile(std::vector<Record> records) {
    sortByNumber(records);
    std::string out;
    for (const Record& r : records) {
        out += *recordKey(r.number);
        for (std::size_t i = 0; i < r.lines.size(); ++i) {
            out += r.lines[i];
            out += "\r\n";
        }
    }
    return out;
}

}  // namespace korvan::worldsrc
