#include "world_catalog.h"

#include <map>
#include <set>

#include "console/kamenicky.h"
#include "game/places.h"
#include "game/texts.h"
#include "world_check.h"

namespace korvan::worldsrc {

namespace {

using worldcheck::kDescriptionLines;
using worldcheck::kDescriptionWidth;
using worldcheck::kExamineLines;
using worldcheck::kExamineWidth;
using worldcheck::kMoneyLine;
using worldcheck::kMoneyRoom;
using worldcheck::kUseLines;
using worldcheck::kUseWidth;

enum class Kind { Place, Examine, Use };

struct KindRules {
    Kind kind;
    std::vector<Record> Sources::*records;  // its records among the sources
    const char* context;                    // "place", as in msgctxt "place 12"
    std::size_t lines;
    std::size_t room;
};

constexpr KindRules kKinds[] = {
    {Kind::Place, &Sources::places, "place", kDescriptionLines, kDescriptionWidth},
    {Kind::Examine, &Sources::examine, "examine", kExamineLines, kExamineWidth},
    {Kind::Use, &Sources::use, "use", kUseLines, kUseWidth},
};

std::string contextOf(const KindRules& k, const Record& r) {
    return std::string(k.context) + " " + std::to_string(r.number);
}

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line); }

std::string slovakText(const Record& r) {
    std::string text;
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += kam::toUtf8(r.lines[i]);
    }
    return text;
}

// A sentence broken into comment lines of at most 72 characters.
void addWrapped(std::vector<std::string>& comments, const std::string& text) {
    std::string line;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find(' ', from);
        if (to == std::string::npos) to = text.size();
        const std::string word = text.substr(from, to - from);
        if (!line.empty() && line.size() + 1 + word.size() > 72) {
            comments.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        from = to + 1;
    }
    if (!line.empty()) comments.push_back(line);
}

std::string placeComment(const Record& r) {
    std::string text = "Place " + std::to_string(r.number);
    if (const char* what = worldcheck::namedPlace(r.number)) text += std::string(" (") + what + ")";
    bool deadly = false;
    for (int e : r.exits) deadly = deadly || e == place::Deadly;
    if (deadly)
        return text +
               ", a deadly one: the player who walks in reads this inside the frame of the "
               "place's screen (from column 3), and then the game ends with the death screen.";
    text += ": its description, shown inside the frame of the place's screen from column 3.";
    std::string ways;
    for (std::size_t d = 0; d < 4; ++d) {
        if (r.exits[d] == 0) continue;
        ways += std::string(ways.empty() ? " Ways out: " : ", ") + worldcheck::kDirectionNames[d] +
                " to place " + std::to_string(r.exits[d]);
    }
    return text + (ways.empty() ? " No way out." : ways + ".");
}

std::string examineComment(const Record& r) {
    std::string text = "Examine text " + std::to_string(r.number);
    for (const examineText::Entry& e : examineText::kTable)
        if (e.number == r.number) text += " (\"" + kam::toUtf8(e.thing) + "\"" + e.where + ")";
    text +=
        ": what the player reads on examining the thing, in a box of 76 columns from column 3 "
        "(a row of all 76 would wrap).";
    if (r.number == examineText::Money)
        text +=
            " The third line is followed on the screen by the amount of money and \" SK.\" "
            "(up to " +
            std::to_string(kMoneyRoom) + " characters, \"5000 SK.\"): it ends in a blank " +
            "and holds at most " + std::to_string(kExamineWidth - kMoneyRoom) + " characters.";
    return text;
}

std::string useComment(const Record& r) {
    std::string text = "Use text " + std::to_string(r.number);
    if (const char* what = worldcheck::useWhat(r.number)) text += std::string(" (") + what + ")";
    return text +
           ": what the player reads on using a thing with success, on rows 17 to 21 from "
           "column 3 (up to column 78).";
}

}  // namespace

std::string catalogueTemplate(const Sources& world) {
    std::string out =
        "# The world of Organizácia Korvan 2 - Mestá bez zákonov: the descriptions of its\n"
        "# places and the texts of examining and using its things, in Slovak.\n"
        "# Made from data/*.txt by \"cmake --build build --target update-po\"; do not edit.\n";
    po::Entry header;
    header.flags = {"fuzzy"};
    header.translation =
        "Project-Id-Version: korvan2-world\n"
        "Report-Msgid-Bugs-To: \n"
        "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
        "Last-Translator: FULL NAME <EMAIL@ADDRESS>\n"
        "Language-Team: LANGUAGE <LL@li.org>\n"
        "Language: \n"
        "MIME-Version: 1.0\n"
        "Content-Type: text/plain; charset=UTF-8\n"
        "Content-Transfer-Encoding: 8bit\n";
    out += po::write(header);
    for (const KindRules& k : kKinds) {
        for (const Record& r : world.*k.records) {
            po::Entry e;
            addWrapped(e.extractedComments, k.kind == Kind::Place     ? placeComment(r)
                                            : k.kind == Kind::Examine ? examineComment(r)
                                                                      : useComment(r));
            e.extractedComments.push_back("lines: " + std::to_string(k.lines));
            e.extractedComments.push_back("room: " + std::to_string(k.room));
            e.references.push_back(where(r.file, r.line));
            e.context = contextOf(k, r);
            e.id = slovakText(r);
            out += po::write(e);
        }
    }
    out.pop_back();  // no blank line after the last entry
    return out;
}

void translate(Sources& world, const po::Catalogue& catalogue, const catalog::Options& options,
               std::vector<std::string>& errors) {
    po::requireUtf8(catalogue, errors);
    const std::string& file = catalogue.name;

    std::set<std::string> contexts;
    for (const KindRules& k : kKinds)
        for (const Record& r : world.*k.records) contexts.insert(contextOf(k, r));
    std::map<std::string, const po::Entry*> entries;
    for (const po::Entry& e : catalogue.entries) {
        if (e.isHeader()) continue;
        if (!e.context) {
            errors.push_back(where(file, e.line) +
                             ": an entry without msgctxt; the world's entries are "
                             "\"place N\", \"examine N\" and \"use N\"");
        } else if (!contexts.count(*e.context)) {
            errors.push_back(where(file, e.line) + ": msgctxt \"" + *e.context +
                             "\" names no record of the world; merge the catalogue with the "
                             "template (cmake --build build --target update-po)");
        } else {
            entries.emplace(*e.context, &e);
        }
    }

    for (const KindRules& k : kKinds) {
        for (Record& r : world.*k.records) {
            const std::string context = contextOf(k, r);
            const auto found = entries.find(context);
            if (found == entries.end()) {
                errors.push_back(file + ": " + context + " (" + where(r.file, r.line) +
                                 ") has no entry; merge the catalogue with the template "
                                 "(cmake --build build --target update-po) and translate it");
                continue;
            }
            const po::Entry& e = *found->second;
            if (e.id != slovakText(r)) {
                errors.push_back(where(file, e.line) + ": " + context +
                                 ": its msgid is no longer the text of " + where(r.file, r.line) +
                                 "; merge the catalogue with the template (cmake --build build "
                                 "--target update-po) and check what it marks fuzzy");
                continue;
            }
            const catalog::Rules rules{k.room, false, k.lines};
            auto lines = catalog::translatedLines(e, rules, options, file, context, errors);
            if (!lines) continue;
            bool sound = true;
            for (std::size_t n = 1; n < lines->size(); ++n) {
                const std::string& line = (*lines)[n];
                if (line.size() >= 3 && line[2] == ':') {
                    errors.push_back(where(file, e.lineOfTranslationLine(n)) + ": " + context +
                                     ", line " + std::to_string(n + 1) +
                                     ": its third character is \":\", so the game would take "
                                     "this line for the start of another record");
                    sound = false;
                }
            }
            if (k.kind == Kind::Examine && r.number == examineText::Money) {
                const std::size_t n = kMoneyLine - 1;
                const std::size_t room = kExamineWidth - kMoneyRoom;
                const std::string at = where(file, e.lineOfTranslationLine(n)) + ": " + context +
                                       ", line " + std::to_string(kMoneyLine);
                if (lines->size() <= n) {
                    errors.push_back(where(file, e.translationLine) + ": " + context +
                                     " needs a line " + std::to_string(kMoneyLine) +
                                     ": the game writes the amount of money after it");
                    sound = false;
                } else if ((*lines)[n].empty() || (*lines)[n].back() != ' ') {
                    errors.push_back(at +
                                     " must end in a blank: the game writes the amount right "
                                     "after it");
                    sound = false;
                } else if ((*lines)[n].size() > room) {
                    errors.push_back(at + " is " + std::to_string((*lines)[n].size()) +
                                     " characters long; with the amount and \" SK.\" after it, "
                                     "its room is " +
                                     std::to_string(room));
                    sound = false;
                }
            }
            if (sound) r.lines = std::move(*lines);
        }
    }
}

}  // namespace korvan::worldsrc
