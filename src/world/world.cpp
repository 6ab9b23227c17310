/*
 * Finds numbered records in four text files and turns them into exits and lines of text. A World
 * holds just the paths and a cache; each lookup asks readWorldFile for a reader at the first line,
 * findRecord moves it to the record's header, and the lines that follow are taken from the same
 * reader. So findRecord has to run before readRecordLines. Problems with a file or a record end in
 * a DataError whose sentence is ready to show, and no half-filled record is returned.
 */
#include "world/world.h"

#include <cerrno>
#include <string_view>
#include <system_error>

#include "language/system_reason.h"
#include "language/texts.h"
#include "world/number.h"
#include "world/text_file.h"
#include "world/world_cache.h"

namespace korvan {

namespace fs = std::filesystem;

// A number below ten is padded on the right, so each key has three characters with the colon
// third. startsWith and endsRecord rely on that width.
std::optional<std::string> recordKey(int n) {
    if (n < 0 || n > 99) return std::nullopt;
    if (n < 10) return std::string{static_cast<char>('0' + n), ' ', ':'};
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10), ':'};
}

World World::inDirectory(const fs::path& dir) {
    // The current directory's files by their bare names, as the game has
    // always named them.
    const auto in = [&](const char* name) { return dir == "." ? fs::path(name) : dir / name; };
    return World{in(kExitsFile), in(kDescriptionsFile), in(kExamineFile), in(kUseFile),
                 std::make_shared<WorldCache>()};
}

// The names serve only as keys here: keep() stores the bytes as fixed, and the cache then answers
// for those paths without looking at the disk. Copies of the World share these bytes through the
// cache pointer.
World World::ofBytes(std::string exits, std::string descriptions, std::string examineTexts,
                     std::string useTexts) {
    World w{kExitsFile, kDescriptionsFile, kExamineFile, kUseFile, std::make_shared<WorldCache>()};
    w.cache->keep(w.exits, std::move(exits));
    w.cache->keep(w.descriptions, std::move(descriptions));
    w.cache->keep(w.examineTexts, std::move(examineTexts));
    w.cache->keep(w.useTexts, std::move(useTexts));
    return w;
}

namespace {

constexpr const char* kWorldFiles[] = {kExitsFile, kDescriptionsFile, kExamineFile, kUseFile};

// The first of the four files that `dir` lacks, or none; `any` tells
// whether it holds at least one of them.
const char* firstMissing(const fs::path& dir, bool& any) {
    std::error_code ec;
    const char* missing = nullptr;
    any = false;
    for (const char* name : kWorldFiles) {
        // The error code overload does not throw, so a file that cannot be examined counts as
        // lacking, as does a directory of that name. The loop goes on after the first gap because
        // `any` needs the later files too.
        if (fs::is_regular_file(dir / name, ec))
            any = true;
        else if (!missing)
            missing = name;
    }
    return missing;
}

[[noreturn]] void missingIn(const fs::path& dir, const char* name) {
    throw DataError(dir == "."
                        ? fill("Nenašiel som súbor s dátami hry: {file} (v aktuálnom adresári)."_m,
                               {{"file", name}})
                        : fill("Nenašiel som súbor s dátami hry: {file} (v {dir})."_m,
                               {{"file", name}, {"dir", dir.string()}}));
}

}  // namespace

// Checks only that the files are there. They are opened at the first lookup, so one that cannot be
// read or has since gone is reported by findRecord.
World World::onlyFrom(const fs::path& dir) {
    bool any = false;
    if (const char* missing = firstMissing(dir, any)) missingIn(dir, missing);
    return inDirectory(dir);
}

// Only `any` matters here; the name of the missing file is dropped.
bool holdsWorldFiles(const fs::path& dir) {
    bool any = false;
    firstMissing(dir, any);
    return any;
}

namespace {

std::string fileName(const fs::path& p) { return p.filename().string(); }

[[noreturn]] void missingFile(const fs::path& p) {
    throw DataError(fill("Nenašiel som súbor s dátami hry: {file}."_m, {{"file", fileName(p)}}));
}

// A file that is there but cannot be read says why.
[[noreturn]] void cannotOpen(const fs::path& p, const FileStatus& status) {
    switch (status.failure()) {
        case FileStatus::Failure::NotRegular:
            throw DataError(fill("Súbor {file} nie je obyčajný súbor."_m, {{"file", fileName(p)}}));
        case FileStatus::Failure::TooLarge:
            throw DataError(fill("Súbor {file} je príliš veľký na súbor s dátami hry."_m,
                                 {{"file", fileName(p)}}));
        case FileStatus::Failure::None:
        case FileStatus::Failure::System: break;
    }
    // A file that has gone gets the plain sentence that it was not found; other errors carry the
    // system's reason.
    if (status.errnum() == ENOENT) missingFile(p);
    throw DataError(withReason(fill("Súbor {file} sa nedá otvoriť"_m, {{"file", fileName(p)}}),
                               status.errnum()));
}

// `what` says which record is missing: {file} and {number} are filled in.
[[noreturn]] void missingRecord(const fs::path& p, std::string_view what, int n) {
    throw DataError(fill(what, {{"file", fileName(p)}, {"number", std::to_string(n)}}));
}

// `key` comes from recordKey and is three characters long; a shorter line cannot match.
bool startsWith(std::string_view line, const std::string& key) {
    return line.size() >= 3 && line.compare(0, 3, key) == 0;
}

// Any line with a colon as its third character counts as a header, whatever stands before it.
bool endsRecord(std::string_view line) { return line.size() >= 3 && line[2] == ':'; }

// Reads `in` up to the line that starts with `key`; that line is returned.
// Throws DataError when the file or the record is missing.
std::string findRecord(TextFileReader& in, const fs::path& path,
                       const std::optional<std::string>& key, bool needColon, std::string_view what,
                       int n) {
    if (!in.isOpen()) cannotOpen(path, in.status());
    // A number outside 0 to 99 has no key, so the search is skipped and the record is reported as
    // missing. Otherwise the first match wins, and `in` is left at the line after it.
    if (key) {
        while (!in.atEnd()) {
            const std::string_view line = in.nextLine();
            if (startsWith(line, *key) && (!needColon || endsRecord(line)))
                return std::string(line);
        }
    }
    // Asked before the record is called missing: after a broken read it may have been in the part
    // that was lost. A record found in the part that did arrive is still used.
    if (in.failed())
        throw DataError(fill("Súbor {file} sa nedá prečítať."_m, {{"file", fileName(path)}}));
    missingRecord(path, what, n);
}

// The header text (characters 4 to 82) and the lines after it, up to
// `total` lines in all or the next record's header.
template <std::size_t N>
void readRecordLines(TextFileReader& in, const std::string& header,
                     std::array<std::string, N>& lines, std::size_t total) {
    // Skips the three characters of the key: "12:Hall" gives "Hall". A header with nothing after
    // its key gives an empty first line.
    lines[0] = header.size() > 3 ? header.substr(3, 79) : std::string();
    // `total` counts the header's text too and must not exceed N. Lines the record does not have
    // stay empty, and an empty line within it is kept in its place.
    for (std::size_t i = 1; i < total && !in.atEnd(); ++i) {
        const std::string_view line = in.nextLine();
        if (endsRecord(line)) break;
        lines[i] = line;
    }
}

// `column` counts from 1. In "12:5  13" column 4 gives "5 " and column 7 gives "13"; column 10 is
// past the end and gives an empty text, which parseNumber turns into 0.
std::int16_t exitField(const std::string& line, std::size_t column) {
    std::string field = line.size() >= column ? line.substr(column - 1, 2) : std::string();
    // parseNumber wants digits up to the end of the text, so "5 " would give 0 without this cut. A
    // leading blank, as in " 5", is allowed there and stays.
    if (field.size() == 2 && field[1] == ' ') field.resize(1);
    return parseNumber(field);
}

// Shared by the two kinds of object text, which differ only in their file and in how many lines
// they may have.
ObjectText readObjectText(const World& w, const fs::path& path, int textId, std::size_t total) {
    ObjectText text;
    TextFileReader in = readWorldFile(w, path);
    const std::string header = findRecord(in, path, recordKey(textId), false,
                                          "V súbore {file} chýba záznam textu {number}."_m, textId);
    readRecordLines(in, header, text.lines, total);
    return text;
}

}  // namespace

// Each call gives a new reader at the first line, so a search never depends on where an earlier
// one stopped.
TextFileReader readWorldFile(const World& w, const fs::path& file) {
    return w.cache ? w.cache->reader(file) : TextFileReader(file);
}

// Needs the location in both files; the message is the same for either, and {file} tells which one
// lacks it.
LocationRecord readLocation(const World& w, int location) {
    LocationRecord r;
    const auto key = recordKey(location);
    {
        // The block ends this reader's life before the second file is read.
        TextFileReader in = readWorldFile(w, w.exits);
        const std::string line = findRecord(
            in, w.exits, key, true, "V súbore {file} chýba záznam miesta {number}."_m, location);
        // The fields are two characters wide with one between them, hence the steps of three from
        // column 4, just after the key.
        r.exitNorth = exitField(line, 4);
        r.exitSouth = exitField(line, 7);
        r.exitEast = exitField(line, 10);
        r.exitWest = exitField(line, 13);
    }
    TextFileReader in = readWorldFile(w, w.descriptions);
    const std::string header =
        findRecord(in, w.descriptions, key, false,
                   "V súbore {file} chýba záznam miesta {number}."_m, location);
    readRecordLines(in, header, r.descriptionLines, r.descriptionLines.size());
    return r;
}

// The limit is 4, so the fifth line of the shared ObjectText stays empty.
ObjectText readExamineText(const World& w, int textId) {
    return readObjectText(w, w.examineTexts, textId, 4);
}

// Fills up to all five lines; a larger limit would need a larger array in ObjectText.
ObjectText readUseText(const World& w, int textId) {
    return readObjectText(w, w.useTexts, textId, 5);
}

}  // namespace korvan
