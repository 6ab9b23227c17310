/*
 * Parses the table of folder dependencies, tests the source tree's includes against it, and
 * compares two readings of it. The checks rely on readTable filling `order` and `uses` together,
 * so both hold the same folders. checkTree judges by everything reachable through the table, while
 * compareTables looks at the direct entries alone. Broken rules are collected as strings rather
 * than thrown, so one run can report many.
 */
#include "layer_check.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace korvan::layers {

namespace fs = std::filesystem;

// Walks the table from `folder` with a stack. `seen` is both the result and the guard against
// queuing a name twice, so even a cycle ends. If a uses b and b uses c, a gets {a, b, c}.
std::set<std::string> Table::allowed(const std::string& folder) const {
    std::set<std::string> seen{folder};
    std::vector<std::string> todo{folder};
    while (!todo.empty()) {
        const std::string f = todo.back();
        todo.pop_back();
        const auto it = uses.find(f);
        // A name without a line of its own stays in the result but leads no further.
        if (it == uses.end()) continue;
        for (const std::string& used : it->second)
            if (seen.insert(used).second) todo.push_back(used);
    }
    return seen;
}

Table readTable(std::istream& in, std::vector<std::string>& problems) {
    Table table;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        const auto colon = line.find(':');
        // Blank and comment-only lines pass silently; other text without a colon is a problem.
        if (colon == std::string::npos) {
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                problems.push_back("layers.txt:" + std::to_string(number) + ": no colon");
            continue;
        }
        const std::string folder = line.substr(0, colon);
        // The first line for a folder stands; the repeated one is dropped whole.
        if (table.uses.count(folder)) {
            problems.push_back("layers.txt:" + std::to_string(number) + ": " + folder +
                               " is listed twice");
            continue;
        }
        std::set<std::string> used;
        std::istringstream words(line.substr(colon + 1));
        for (std::string w; words >> w;) {
            // The folder's own entry is added only after this loop, so one that names itself is
            // reported too, and no cycle can get through without a problem. The name is still kept
            // in `used`.
            if (!table.uses.count(w))
                problems.push_back("layers.txt:" + std::to_string(number) + ": " + folder +
                                   " uses " + w + ", which is not listed before it");
            used.insert(w);
        }
        table.order.push_back(folder);
        table.uses[folder] = std::move(used);
    }
    return table;
}

namespace {

std::string joined(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
    return out.empty() ? "nothing" : out;
}

}  // namespace

std::vector<std::string> checkTree(const fs::path& src, const Table& table) {
    // Captures the first folder of a quoted path: "world/world.h" gives world. Includes in angle
    // brackets, or without a slash, do not match.
    static const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z0-9_]+)/)");
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(entry.path());
    }
    // Directory iteration has no set order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());

    std::vector<std::string> problems;
    for (const fs::path& file : files) {
        const fs::path rel = fs::relative(file, src);
        // With src ending in "src", the file world/a.cpp is shown as src/world/a.cpp.
        const std::string shown = (fs::path(src.filename()) / rel).generic_string();
        // A program sits above every layer.
        if (file.filename() == "main.cpp") continue;
        const std::string folder = rel.begin()->string();
        // A single path component means that the file lies directly in `src`.
        if (rel.begin() == std::prev(rel.end())) {
            problems.push_back(shown + ":1: a file of no folder other than a main.cpp");
            continue;
        }
        if (!table.uses.count(folder)) {
            problems.push_back(shown + ":1: the folder " + folder + " has no line in layers.txt");
            continue;
        }
        const std::set<std::string> allowed = table.allowed(folder);
        std::ifstream in(file);
        std::string line;
        int number = 0;
        std::smatch m;
        while (std::getline(in, line)) {
            ++number;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            // A target that is no directory under `src` belongs to no layer, so such an include
            // passes.
            if (!fs::is_directory(src / target) || allowed.count(target)) continue;
            // The folder itself is taken out for the message only; including from it is allowed.
            std::set<std::string> own = allowed;
            own.erase(folder);
            problems.push_back(shown + ":" + std::to_string(number) + ": " + folder +
                               "/ may not include " + target + "/ (it may use " + joined(own) +
                               ")");
        }
    }
    return problems;
}

std::vector<std::string> compareTables(const Table& linked, const Table& checked) {
    std::vector<std::string> problems;
    const auto list = [](const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
        return out;
    };
    // This also catches a folder present in just one table, and so the loop below can skip those
    // that `linked` lacks.
    if (linked.order != checked.order)
        problems.push_back("layers.linked: the build has the folders " + list(linked.order) +
                           ", layers.txt " + list(checked.order));
    for (const std::string& folder : checked.order) {
        const auto it = linked.uses.find(folder);
        if (it == linked.uses.end()) continue;
        const std::set<std::string>& uses = checked.uses.at(folder);
        // Direct uses must match exactly: a folder linked straight to one that it should reach
        // only through another is reported.
        if (it->second != uses)
            problems.push_back("layers.linked: the build links " + folder + " to " +
                               joined(it->second) + ", layers.txt lets it use " + joined(uses));
    }
    return problems;
}

}  // namespace korvan::layers
