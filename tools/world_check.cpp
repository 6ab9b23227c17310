#include "world_check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <sstream>

#include "console/kamenicky.h"
#include "game/places.h"
#include "game/texts.h"
#include "world/text_file.h"

namespace korvan::worldcheck {

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 4> kDirectionNames = {"north", "south", "east", "west"};
constexpr std::array<const char*, 4> kDirectionLetters = {"S", "J", "V", "Z"};  // sever, juh, ...
constexpr std::array<int, 4> kOpposite = {1, 0, 3, 2};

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

// The Bratislava places of the story, each to be reached from home.
constexpr int kBratislavaStory[] = {place::Shop,         place::Toilet,         place::FiveSkPlace,
                                    place::PhoneBooth,   place::Dump,           place::CashMachine,
                                    place::Smuggler,     place::Chronicle,      place::BurialPlace,
                                    place::TicketOffice, place::SlovakPoliceman};
// The Moscow places of the story, each to be reached from the hotel.
constexpr int kMoscowStory[] = {place::RussianPoliceman, place::WayOut, place::BossOffice};

// Examine texts: what each one describes.
const std::vector<Named> kExamineTexts = [] {
    std::vector<Named> table;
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

const char* whatOf(const std::vector<Named>& table, int n) {
    for (const Named& e : table)
        if (e.number == n) return e.what.c_str();
    return nullptr;
}

std::string describe(int location) {
    const char* what = whatOf(kNamedLocations, location);
    return std::to_string(location) + (what ? std::string(" (") + what + ")" : "");
}

std::string listOf(const std::vector<int>& numbers) {
    std::string out;
    for (int n : numbers) out += (out.empty() ? "" : ", ") + std::to_string(n);
    return out;
}

// The record structure of one data file as the game's loaders see it: a line
// whose third character is ":" starts a record (or, when it is no record's
// key, ends the one before it without starting another).
struct Scan {
    bool opened = false;
    std::map<int, int> header;            // record number -> line of its first key
    std::map<int, std::string> firstRaw;  // that line
};

class Checker {
public:
    explicit Checker(const World& w) : world_(w) {
        for (int n = 0; n <= 99; ++n) keys_[*recordKey(n)] = n;
    }

    Report run();

private:
    void problem(std::string text) { report_.problems.push_back(std::move(text)); }
    void problem(const std::string& file, int line, const std::string& text) {
        problem(file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + text);
    }

    Scan scan(const fs::path& path, std::size_t maxLines, bool exitsFile);
    void checkExitsLine(int n, const std::string& raw, int line);
    bool load(const std::string& file, const std::function<void()>& loader);
    void checkLine(const std::string& file, int line, const std::string& text, std::size_t width,
                   const std::string& what, const char* where);
    void checkTexts(const fs::path& path, const std::vector<Named>& table, std::size_t maxLines,
                    std::size_t width, bool examine);
    void checkLocations();
    void checkMap();
    std::map<int, int> walk(int from) const;

    const World& world_;
    std::map<std::string, int> keys_;
    Report report_;
    Scan exits_, descriptions_;
};

Scan Checker::scan(const fs::path& path, std::size_t maxLines, bool exitsFile) {
    const std::string file = path.filename().string();
    Scan s;
    TextFileReader in(path);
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
        for (unsigned char c : line) {
            if (c < 0x20 || c == 0x7F) {
                char code[8];
                std::snprintf(code, sizeof code, "0x%02X", c);
                problem(file, lineNo, std::string("holds the control character ") + code);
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
                current = -1;
                continue;
            }
            const int n = key->second;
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
            current = n;
            count = 1;
            continue;
        }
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

// An exit that leads to a location: not 0 (none) and not the deadly mark.
bool leadsTo(int exit) { return exit > 0 && exit < place::Deadly; }

// A field of the exits line: a digit and a blank, or two digits without a
// leading zero.
bool exitFieldOk(char a, char b) {
    return (isDigit(a) && b == ' ') || (a >= '1' && a <= '9' && isDigit(b));
}

void Checker::checkExitsLine(int n, const std::string& raw, int line) {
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
    if (text.size() <= width) return;
    problem(file, line,
            what + " is " + std::to_string(text.size()) + " characters long; " + where + " holds " +
                std::to_string(width));
}

void Checker::checkTexts(const fs::path& path, const std::vector<Named>& table,
                         std::size_t maxLines, std::size_t width, bool examine) {
    const std::string file = path.filename().string();
    const Scan s = scan(path, maxLines, false);
    if (!s.opened) return;
    int& count = examine ? report_.examineTexts : report_.useTexts;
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
                if (t.number == examineText::Money && i + 1 == kMoneyLine) {
                    checkLine(file, at, text, width - kMoneyRoom, lineWhat,
                              "with the amount and \" SK.\" appended (up to 10 characters), "
                              "the examine box");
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

void Checker::checkLocations() {
    exits_ = scan(world_.exits, 1, true);
    descriptions_ = scan(world_.descriptions, kDescriptionLines, false);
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
        checkExitsLine(n, exits_.firstRaw[n], line);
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
            if (to == 0 || to == place::Deadly) continue;
            const std::string exit = "location " + std::to_string(n) + ": the exit to the " +
                                     kDirectionNames[d] + " (" + std::to_string(to) + ")";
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

// Steps from `from` to every location a walk can reach. A deadly location is
// reached but not left.
std::map<int, int> Checker::walk(int from) const {
    std::map<int, int> steps;
    if (!report_.places.count(from)) return steps;
    std::deque<int> queue{from};
    steps[from] = 0;
    while (!queue.empty()) {
        const int n = queue.front();
        queue.pop_front();
        if (report_.deadly.count(n)) continue;
        for (int to : report_.places.at(n).exits) {
            if (!leadsTo(to) || !report_.places.count(to) || steps.count(to)) continue;
            steps[to] = steps[n] + 1;
            queue.push_back(to);
        }
    }
    return steps;
}

void Checker::checkMap() {
    const auto fromHome = walk(place::Home);
    const auto fromHotel = walk(place::Hotel);
    for (const auto& [n, s] : fromHome) report_.bratislava.insert(n);
    for (const auto& [n, s] : fromHotel) report_.moscow.insert(n);

    auto checkCity = [&](const std::map<int, int>& reached, int start, const char* startName,
                         const auto& story, std::map<int, int>& steps) {
        if (!report_.places.count(start)) return;
        for (int n : story) {
            const auto it = reached.find(n);
            if (it == reached.end()) {
                problem("smery.dat", 0,
                        "location " + describe(n) + " cannot be reached on foot from " + startName +
                            " (" + std::to_string(start) + ")");
            } else {
                steps[n] = it->second;
            }
        }
        std::vector<int> traps;
        for (const auto& [n, s] : reached)
            if (!report_.deadly.count(n) && !walk(n).count(start)) traps.push_back(n);
        if (!traps.empty())
            problem("smery.dat", 0,
                    "no walk leads back to " + std::string(startName) + " (" +
                        std::to_string(start) + ") from location(s) " + listOf(traps));
    };
    checkCity(fromHome, place::Home, "home", kBratislavaStory, report_.stepsFromHome);
    checkCity(fromHotel, place::Hotel, "the hotel", kMoscowStory, report_.stepsFromHotel);

    std::vector<int> both, nowhere;
    for (const auto& [n, place] : report_.places) {
        const bool b = report_.bratislava.count(n) > 0, m = report_.moscow.count(n) > 0;
        if (b && m) both.push_back(n);
        if (!b && !m) nowhere.push_back(n);
    }
    if (!both.empty())
        problem("smery.dat", 0,
                "location(s) " + listOf(both) +
                    " can be reached on foot both from home (1) and from the hotel (72); "
                    "Bratislava and Moscow must be apart, the flight is the only way between");
    for (int n : nowhere)
        problem("smery.dat", report_.places.at(n).exitsLine,
                "location " + std::to_string(n) +
                    " cannot be reached on foot, neither from home (1) nor from the hotel (72)");

    if (const auto office = report_.places.find(place::BossOffice);
        office != report_.places.end()) {
        bool out = false;
        for (std::size_t d = 0; d < 4; ++d) {
            const int to = office->second.exits[d];
            if (to == place::WayOut) out = true;
            if (to != 0 && to != place::WayOut)
                problem("smery.dat", office->second.exitsLine,
                        std::string("the boss's office (69) must be left only through the way "
                                    "out (68), but its exit to the ") +
                            kDirectionNames[d] + " leads to " + std::to_string(to));
        }
        if (!out)
            problem("smery.dat", office->second.exitsLine,
                    "the boss's office (69) has no exit to the way out (68)");
    }
}

Report Checker::run() {
    checkLocations();
    checkTexts(world_.examineTexts, kExamineTexts, kExamineLines, kExamineWidth, true);
    checkTexts(world_.useTexts, kUseTexts, kUseLines, kUseWidth, false);
    checkMap();
    return std::move(report_);
}

std::string steps(const std::map<int, int>& s) {
    std::string out;
    for (const auto& [n, k] : s)
        out += (out.empty() ? "" : ", ") + std::to_string(n) + ": " + std::to_string(k);
    return out;
}

// Graphviz text: quotes and backslashes escaped.
std::string quoted(const std::string& utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A node's label: the first sentence of the description, or its first words
// when the sentence is long.
std::string shortLabel(const std::string& kamenicky) {
    constexpr std::size_t kMax = 32;
    std::string text = kamenicky;
    // A sentence ends at ". " after a word of two letters or more ("M. R."
    // are initials).
    for (std::size_t stop = text.find(". "); stop != std::string::npos && stop < kMax;
         stop = text.find(". ", stop + 1)) {
        if (stop >= 2 && text[stop - 2] != ' ') {
            text.resize(stop + 1);
            break;
        }
    }
    if (text.size() > kMax) {
        std::size_t cut = text.rfind(' ', kMax);
        if (cut == std::string::npos || cut < kMax / 2) cut = kMax;
        text = text.substr(0, cut) + "...";
    }
    return kam::toUtf8(text);
}

}  // namespace

Report checkWorld(const World& world) { return Checker(world).run(); }

std::string summary(const Report& r) {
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

void writeMap(const Report& r, std::ostream& out) {
    out << "// The world of Organizácia Korvan 2: render with \"dot -Tsvg\".\n"
           "// Each end of an edge names the direction that leads along it from there:\n"
           "// S sever, J juh, V východ, Z západ. Red edges lead to death, dashed ones\n"
           "// lead one way only.\n";
    out << "digraph korvan2 {\n"
           "  graph [fontname=\"DejaVu Sans\", rankdir=LR];\n"
           "  node [shape=box, fontname=\"DejaVu Sans\", fontsize=10];\n"
           "  edge [fontname=\"DejaVu Sans\", fontsize=9, arrowsize=0.6];\n";
    auto node = [&](int n, const Place& p) {
        out << "    " << n
            << " [label=" << quoted(std::to_string(n) + "\n" + shortLabel(p.firstLine));
        if (r.deadly.count(n)) out << ", shape=octagon, color=red, fontcolor=red";
        if (whatOf(kNamedLocations, n)) out << ", penwidth=2.5";
        out << "];\n";
    };
    auto cluster = [&](const char* id, const char* label, const std::set<int>& members) {
        out << "  subgraph " << id << " {\n    label=" << quoted(label) << ";\n";
        for (int n : members)
            if (r.places.count(n)) node(n, r.places.at(n));
        out << "  }\n";
    };
    cluster("cluster_bratislava", "Bratislava", r.bratislava);
    cluster("cluster_moskva", "Moskva", r.moscow);
    for (const auto& [n, p] : r.places)
        if (!r.bratislava.count(n) && !r.moscow.count(n)) node(n, p);

    for (const auto& [n, p] : r.places) {
        for (std::size_t d = 0; d < 4; ++d) {
            const int to = p.exits[d];
            if (!leadsTo(to) || !r.places.count(to)) continue;
            const auto back = r.places.at(to).exits;
            const bool twoWay = back[static_cast<std::size_t>(kOpposite[d])] == n;
            if (twoWay && to < n) continue;  // drawn from the other end
            out << "  " << n << " -> " << to << " [taillabel=" << quoted(kDirectionLetters[d]);
            if (twoWay)
                out << ", headlabel="
                    << quoted(kDirectionLetters[static_cast<std::size_t>(kOpposite[d])])
                    << ", dir=none";
            else if (r.deadly.count(to))
                out << ", color=red";
            else
                out << ", style=dashed";
            out << "];\n";
        }
    }
    out << "}\n";
}

}  // namespace korvan::worldcheck
