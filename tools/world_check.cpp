/*
 * Checks the world's data files for what the game's loaders would misread, cut off or fail to
 * find, and compares a translated world with the original. A Checker scans each file's raw lines
 * for its record structure, then loads the records through the game's own readers and measures
 * their texts. Locations come first, then examine and use texts, and last checkMap works on the
 * report they have filled. Findings gather in one Report, which summary prints. compareWorlds
 * needs two such reports and adds the differences to the translation's.
 */
#include "world_check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>

#include "console/kamenicky.h"
#include "game/places.h"
#include "game/texts.h"
#include "world/text_file.h"

namespace korvan::worldcheck {

namespace {

namespace fs = std::filesystem;

struct Named {
    int number;
    std::string what;
};

// The locations the game's rules name.
const std::vector<Named> kNamedLocations = [] {
    std::vector<Named> table;
    for (const place::Named& p : place::kNamed) table.push_back({p.number, p.what});
    return table;
}();

// Examine texts: what each one describes.
const std::vector<Named> kExamineTexts = [] {
    std::vector<Named> table;
    // The thing is kept in Kamenický and the messages are UTF-8, hence the conversion; the rest of
    // the name is appended as it stands.
    for (const examineText::Entry& e : examineText::kTable)
        table.push_back({e.number, kam::toUtf8(e.thing) + e.where});
    return table;
}();

// Use texts: the rule that shows each one.
const std::vector<Named> kUseTexts = [] {
    std::vector<Named> table;
    for (const useText::Entry& e : useText::kTable) table.push_back({e.number, e.what});
    return table;
}();

// The pointer leads into the table's own string, so it lasts as long as the table does. A number
// that the table lacks gives null, which callers use as the test for "not named".
const char* whatOf(const std::vector<Named>& table, int n) {
    for (const Named& e : table)
        if (e.number == n) return e.what.c_str();
    return nullptr;
}

// The record structure of one data file as the game's loaders see it: a line
// whose third character is ":" starts a record (or, when it is no record's
// key, ends the one before it without starting another).
struct Scan {
    // Tells a file that could not be opened from one without records, so that callers don't report
    // every record as missing on top of it.
    bool opened = false;
    // A repeated key doesn't change the entry, in keeping with the game's lookup, which finds the
    // first such line.
    std::map<int, int> header;            // record number -> line of its first key
    std::map<int, std::string> firstRaw;  // that line
};

// Good for one run: run() moves the report out. The world is held by reference and must outlive
// the checker.
class Checker {
public:
    explicit Checker(const World& w) : world_(w) {
        // Maps a key's text back to its number for 0 to 99. scan looks up the first three
        // characters of a line here, so a key of another form counts as no record's key.
        for (int n = 0; n <= 99; ++n) keys_[*recordKey(n)] = n;
    }

    Report run();

private:
    void problem(std::string text) { report_.problems.push_back(std::move(text)); }
    void problem(const std::string& file, int line, const std::string& text) {
        report_.problem(file, line, text);
    }

    Scan scan(const fs::path& path, std::size_t maxLines, bool exitsFile);
    void checkExitsLine(int n, const std::string& raw, int line);
    bool load(const std::string& file, const std::function<void()>& loader);
    void checkLine(const std::string& file, int line, const std::string& text, std::size_t width,
                   const std::string& what, const char* where);
    void checkTexts(const fs::path& path, const std::vector<Named>& table, std::size_t maxLines,
                    std::size_t width, bool examine);
    void checkLocations();

    const World& world_;
    std::map<std::string, int> keys_;
    Report report_;
    Scan exits_, descriptions_;
};

// Walks the raw lines with `current` as the open record and `count` as its lines so far. It sees
// what the readers pass over in silence: repeated keys, stray lines and lines beyond the limit.
Scan Checker::scan(const fs::path& path, std::size_t maxLines, bool exitsFile) {
    const std::string file = path.filename().string();
    Scan s;
    TextFileReader in = readWorldFile(world_, path);
    if (!in.isOpen()) {
        problem(file, 0, std::string("cannot be opened: ") + std::strerror(in.error()));
        return s;
    }
    s.opened = true;
    int lineNo = 0;
    int current = -1;  // the record being read, -1 for none
    std::size_t count = 0;
    while (!in.atEnd()) {
        const std::string line = in.readLine();
        ++lineNo;
        // The bytes are taken as unsigned because accented letters lie above 0x7F; as negative
        // values they would pass for control characters.
        for (unsigned char c : line) {
            if (c < 0x20 || c == 0x7F) {
                char code[8];
                std::snprintf(code, sizeof code, "0x%02X", c);
                problem(file, lineNo, std::string("holds the control character ") + code);
                // One report for a line is enough, however many control characters it holds.
                break;
            }
        }
        if (line.size() >= 3 && line[2] == ':') {
            const auto key = keys_.find(line.substr(0, 3));
            if (key == keys_.end()) {
                problem(file, lineNo,
                        "its third character is \":\", so the game ends the record before it "
                        "here, but \"" +
                            kam::toUtf8(line.substr(0, 3)) + "\" is no record's key");
                // With no record open, the plain lines that follow are reported as belonging to
                // none, just as the game would lose them.
                current = -1;
                continue;
            }
            const int n = key->second;
            // emplace leaves an existing entry alone, so `first` gives the line of the earlier
            // record for the message.
            const auto [first, added] = s.header.emplace(n, lineNo);
            if (added) {
                s.firstRaw[n] = line;
            } else {
                problem(file, lineNo,
                        "begins with \"" + kam::toUtf8(key->first) + "\" like line " +
                            std::to_string(first->second) +
                            ": the game looks a record up by the first three characters of "
                            "every line and only ever finds line " +
                            std::to_string(first->second) + " for record " + std::to_string(n));
            }
            // A repeated record is opened too, so its further lines are measured against the limit
            // and not reported again as strays.
            current = n;
            // The key's own line holds the first line of the text. With a limit of 5, four plain
            // lines may follow before the next one is reported.
            count = 1;
            continue;
        }
        // An exits record is a single line with a key, so a line without one is wrong here
        // whatever the count.
        if (exitsFile) {
            problem(file, lineNo, "is not an exits line");
        } else if (current < 0) {
            problem(file, lineNo, "belongs to no record, so the game never shows it");
        } else if (count >= maxLines) {
            problem(file, lineNo,
                    "record " + std::to_string(current) + " already has " +
                        std::to_string(maxLines) +
                        " lines, the most the game reads, so this line is never shown");
        } else {
            ++count;
        }
    }
    if (in.failed()) problem(file, 0, "could not be read to its end");
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A field of the exits line: a digit and a blank, or two digits without a
// leading zero.
bool exitFieldOk(char a, char b) {
    // "0 ", "7 " and "12" pass; "07" and " 7" do not.
    return (isDigit(a) && b == ' ') || (a >= '1' && a <= '9' && isDigit(b));
}

void Checker::checkExitsLine(int n, const std::string& raw, int line) {
    // Three characters of key, four fields of two and three blanks make 14. The fields start at
    // columns 3, 6, 9 and 12, counted from 0. The length is tested first, so that the indexes
    // after it stay within the line.
    bool ok = raw.size() == 14 && raw[5] == ' ' && raw[8] == ' ' && raw[11] == ' ';
    for (std::size_t column = 3; ok && column < 14; column += 3)
        ok = exitFieldOk(raw[column], raw[column + 1]);
    if (!ok)
        problem("smery.dat", line,
                "location " + std::to_string(n) +
                    ": the exits must be four two-character numbers, left-aligned and "
                    "separated by blanks, as in \"12:13 0  11 99\"; the line reads \"" +
                    kam::toUtf8(raw) + "\"");
}

// Turns a DataError of the game's reader into a problem of the file, so that one bad record
// doesn't end the whole check. Other exceptions pass through.
bool Checker::load(const std::string& file, const std::function<void()>& loader) {
    try {
        loader();
        return true;
    } catch (const DataError& e) {
        problem(file, 0, e.what());
        return false;
    }
}

void Checker::checkLine(const std::string& file, int line, const std::string& text,
                        std::size_t width, const std::string& what, const char* where) {
    // A text of exactly `width` bytes still fits; in Kamenický a byte is a character.
    if (text.size() <= width) return;
    problem(file, line,
            what + " is " + std::to_string(text.size()) + " characters long; " + where + " holds " +
                std::to_string(width));
}

// Goes through the records twice: from the file's side, to find those that the game has no use
// for, and from the table's side, to find missing ones and to load and measure the rest.
void Checker::checkTexts(const fs::path& path, const std::vector<Named>& table,
                         std::size_t maxLines, std::size_t width, bool examine) {
    const std::string file = path.filename().string();
    const Scan s = scan(path, maxLines, false);
    if (!s.opened) return;
    // The references choose the report's fields once, so the code below serves both kinds of text.
    int& count = examine ? report_.examineTexts : report_.useTexts;
    std::set<int>& records = examine ? report_.examineRecords : report_.useRecords;
    // Records outside the table are kept as well, since compareWorlds compares what the files
    // hold. `count`, in contrast, grows for table entries found in the file.
    for (const auto& entry : s.header) records.insert(entry.first);
    for (const auto& [n, line] : s.header) {
        if (!whatOf(table, n))
            problem(file, line,
                    "record " + std::to_string(n) + " is never looked up by the game (" +
                        (examine ? "examine texts are 1-17 and 20-30"
                                 : "use texts are 1, 3, 4 and 7-19") +
                        ")");
    }
    for (const Named& t : table) {
        const std::string what = (examine ? "examine text " : "use text ") +
                                 std::to_string(t.number) + " (" + t.what + ")";
        const auto header = s.header.find(t.number);
        if (header == s.header.end()) {
            problem(file, 0, "no record of " + what);
            continue;
        }
        // Counted before loading, so a record that is present but can't be loaded is still in the
        // total.
        ++count;
        ObjectText record;
        if (!load(file, [&] {
                record =
                    examine ? readExamineText(world_, t.number) : readUseText(world_, t.number);
            }))
            continue;
        bool empty = true;
        for (std::size_t i = 0; i < maxLines; ++i) {
            const std::string& text = record.lines[i];
            if (!text.empty()) empty = false;
            const std::string lineWhat = what + ", line " + std::to_string(i + 1);
            const int at = header->second + static_cast<int>(i);
            if (examine) {
                checkLine(file, at, text, width, lineWhat,
                          "the examine box (76 columns, where a full row would wrap and the "
                          "next line end would scroll the box)");
                // kMoneyLine counts from 1 and i from 0. This line is measured a second time
                // against the smaller room, so one that is too long even for the whole box gets
                // two reports.
                if (t.number == examineText::Money && i + 1 == kMoneyLine) {
                    checkLine(file, at, text, width - kMoneyRoom, lineWhat,
                              "with the amount and \" SK.\" appended (up to 10 characters), "
                              "the examine box");
                    // The test for an empty text has to come first, because back() needs a
                    // character.
                    if (text.empty() || text.back() != ' ')
                        problem(file, at,
                                lineWhat +
                                    " must end in a blank: the game writes the amount "
                                    "right after it");
                }
            } else {
                checkLine(file, at, text, width, lineWhat, "the use text area (columns 3-78)");
            }
        }
        if (empty) problem(file, header->second, what + " is empty");
    }
}

// Runs in stages that build on each other: scan both files, match their records, load each
// location, mark the deadly ones, then follow the exits.
void Checker::checkLocations() {
    exits_ = scan(world_.exits, 1, true);
    descriptions_ = scan(world_.descriptions, kDescriptionLines, false);
    // With one file missing, the comparisons below would report every location of the other, which
    // would bury the real cause.
    if (!exits_.opened || !descriptions_.opened) return;

    for (const auto& [n, line] : descriptions_.header)
        if (!exits_.header.count(n))
            problem("popisy.dat", line,
                    "location " + std::to_string(n) +
                        " has a description but no exits line in smery.dat");
    for (const Named& named : kNamedLocations) {
        if (!exits_.header.count(named.number))
            problem("smery.dat", 0, "no record of location " + describe(named.number));
        if (!descriptions_.header.count(named.number))
            problem("popisy.dat", 0, "no record of location " + describe(named.number));
    }

    for (const auto& [n, line] : exits_.header) {
        // The raw line is checked before loading, so a badly spaced line is shown as written even
        // if the reader also refuses it.
        checkExitsLine(n, exits_.firstRaw[n], line);
        // Creates the location's entry before anything can fail. One without a description or with
        // an unreadable record therefore still counts as a place in the report.
        Place& place = report_.places[n];
        place.exitsLine = line;
        const auto description = descriptions_.header.find(n);
        if (description == descriptions_.header.end()) {
            problem("smery.dat", line,
                    "location " + std::to_string(n) + " has no description in popisy.dat");
            continue;
        }
        place.descriptionLine = description->second;
        LocationRecord record;
        if (!load("smery.dat", [&] { record = readLocation(world_, n); })) continue;
        // The order must match kDirectionNames, because the messages use the same index for the
        // exit and for its name.
        place.exits = {record.exitNorth, record.exitSouth, record.exitEast, record.exitWest};
        place.firstLine = record.descriptionLines[0];
        bool empty = true;
        for (std::size_t i = 0; i < kDescriptionLines; ++i) {
            const std::string& text = record.descriptionLines[i];
            if (!text.empty()) empty = false;
            checkLine("popisy.dat", description->second + static_cast<int>(i), text,
                      kDescriptionWidth,
                      "location " + std::to_string(n) + ", line " + std::to_string(i + 1),
                      "the frame (from column 3)");
        }
        if (empty)
            problem("popisy.dat", description->second,
                    "location " + std::to_string(n) + " has an empty description");
    }

    for (const auto& [n, place] : report_.places) {
        bool deadly = false;
        // One deadly exit marks the whole location, whatever the other three say.
        for (int e : place.exits) deadly = deadly || e == place::Deadly;
        if (deadly) report_.deadly.insert(n);
    }
    for (const auto& [n, place] : report_.places) {
        const bool deadly = report_.deadly.count(n) > 0;
        if (deadly && whatOf(kNamedLocations, n))
            problem("smery.dat", place.exitsLine,
                    "location " + describe(n) +
                        " is deadly (99), but the story needs the player to live there");
        for (std::size_t d = 0; d < 4; ++d) {
            const int to = place.exits[d];
            // 0 means no way in that direction, and the deadly mark is no destination, so neither
            // is followed.
            if (to == 0 || to == place::Deadly) continue;
            const std::string exit = "location " + std::to_string(n) + ": the exit to the " +
                                     kDirectionNames[d] + " (" + std::to_string(to) + ")";
            // The cases exclude one another, so an exit gives at most one problem. In a deadly
            // location its target isn't examined further, as the player can't take it.
            if (deadly) {
                problem("smery.dat", place.exitsLine,
                        exit +
                            " is never taken: the location is deadly (99), and the game ends "
                            "there before it shows its exits");
            } else if (to < 1 || to > 98) {
                problem("smery.dat", place.exitsLine, exit + " is no location (1-98)");
            } else if (!exits_.header.count(to)) {
                problem("smery.dat", place.exitsLine, exit + " has no record in smery.dat");
            } else if (!descriptions_.header.count(to)) {
                problem("smery.dat", place.exitsLine, exit + " has no record in popisy.dat");
            }
        }
    }
}

Report Checker::run() {
    // Fills report_.places and report_.deadly, which is why it comes before checkMap gets the
    // report.
    checkLocations();
    checkTexts(world_.examineTexts, kExamineTexts, kExamineLines, kExamineWidth, true);
    checkTexts(world_.useTexts, kUseTexts, kUseLines, kUseWidth, false);
    checkMap(report_);
    // A member isn't moved on return by itself; without std::move the whole report would be
    // copied.
    return std::move(report_);
}

// The map's order makes the list ascending: {0: 1, 1: 3} is written "0: 1, 1: 3".
std::string steps(const std::map<int, int>& s) {
    std::string out;
    for (const auto& [n, k] : s)
        out += (out.empty() ? "" : ", ") + std::to_string(n) + ": " + std::to_string(k);
    return out;
}

}  // namespace

std::string describe(int location) {
    const char* what = namedPlace(location);
    return std::to_string(location) + (what ? std::string(" (") + what + ")" : "");
}

// An empty list gives an empty string.
std::string listOf(const std::vector<int>& numbers) {
    std::string out;
    for (int n : numbers) out += (out.empty() ? "" : ", ") + std::to_string(n);
    return out;
}

const char* namedPlace(int location) { return whatOf(kNamedLocations, location); }
const char* useWhat(int text) { return whatOf(kUseTexts, text); }

// The checker lives for this call alone, and the report it returns is moved out of it.
Report checkWorld(const World& world) { return Checker(world).run(); }

namespace {

std::string exitsText(const std::array<int, 4>& exits) {
    std::string out;
    for (std::size_t d = 0; d < 4; ++d)
        out += std::string(d ? ", " : "") + kDirectionNames[d] + " " + std::to_string(exits[d]);
    return out;
}

void compareRecords(const char* file, const char* what, const std::set<int>& original,
                    const std::set<int>& translation, Report& report) {
    // Both directions are needed: the first loop finds records that the translation lost, the
    // second those that it added.
    for (int n : original)
        if (!translation.count(n))
            report.problem(
                file, 0,
                std::string(what) + " " + std::to_string(n) + " of the original is missing");
    for (int n : translation)
        if (!original.count(n))
            report.problem(file, 0,
                           std::string(what) + " " + std::to_string(n) + " is not in the original");
}

}  // namespace

// Both reports should come from checkWorld beforehand, since places, exits and record numbers are
// taken from them. Texts aren't compared, as a translation changes them; numbers and exits must
// stay the same.
void compareWorlds(const Report& original, Report& translation) {
    std::set<int> originalPlaces, translatedPlaces;
    for (const auto& [n, place] : original.places) originalPlaces.insert(n);
    for (const auto& [n, place] : translation.places) translatedPlaces.insert(n);
    compareRecords("smery.dat", "location", originalPlaces, translatedPlaces, translation);
    for (const auto& [n, place] : translation.places) {
        const auto same = original.places.find(n);
        // A location unknown to the original is passed over here, because compareRecords has
        // already reported it.
        if (same != original.places.end() && same->second.exits != place.exits)
            translation.problem("smery.dat", place.exitsLine,
                                "location " + std::to_string(n) + " has the exits " +
                                    exitsText(place.exits) + "; the original has " +
                                    exitsText(same->second.exits));
    }
    compareRecords("predmety.dat", "examine text", original.examineRecords,
                   translation.examineRecords, translation);
    compareRecords("pouzi.dat", "use text", original.useRecords, translation.useRecords,
                   translation);
}

void Report::problem(const std::string& file, int line, const std::string& text) {
    std::string entry = file;
    if (line > 0) {
        entry += ':';
        entry += std::to_string(line);
    }
    entry += ": ";
    entry += text;
    problems.push_back(std::move(entry));
}

std::string summary(const Report& r) {
    // Copied from the set because listOf takes a vector; the numbers stay ascending.
    std::vector<int> deadly(r.deadly.begin(), r.deadly.end());
    std::ostringstream out;
    out << "World: " << r.places.size() << " locations (Bratislava " << r.bratislava.size()
        << ", Moscow " << r.moscow.size() << "; " << deadly.size() << " deadly: " << listOf(deadly)
        << "), " << r.examineTexts << " examine texts, " << r.useTexts << " use texts.\n";
    out << "Steps from home (1): " << steps(r.stepsFromHome) << ".\n";
    out << "Steps from the hotel (72): " << steps(r.stepsFromHotel) << ".\n";
    if (r.ok())
        out << "World check passed.\n";
    else
        out << "World check failed: " << r.problems.size() << " problem(s).\n";
    return out.str();
}

}  // namespace korvan::worldcheck
