// The layer check: every include of a file under src/ that names a folder
// ("world/world.h") must be one that the table of layers allows.
#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvan::layers {

// The table: each folder with the folders it may use, in the table's order
// (from the ground up).
struct Table {
    std::vector<std::string> order;
    std::map<std::string, std::set<std::string>> uses;

    // The folders that `folder` may include: itself, those it uses and,
    // through them, theirs.
    std::set<std::string> allowed(const std::string& folder) const;
};

// Reads "folder: used used ..." lines; "#" starts a comment. A folder that
// uses one not listed before it, or is listed twice, goes to `problems`.
Table readTable(std::istream& in, std::vector<std::string>& problems);

// Every include below `src` that the table does not allow, as
// "path:line: message" with the path relative to `src`'s parent. A program's
// main.cpp may include any folder; a folder that the table lacks is a
// problem of its own.
std::vector<std::string> checkTree(const std::filesystem::path& src, const Table& table);

// Where the table that the build links by (`linked`, as the build wrote out
// its reading of layers.txt) differs from the check's own reading of it, as
// "layers.linked: message": the folders in another order, or a folder
// linked to other folders than it may use.
std::vector<std::string> compareTables(const Table& linked, const Table& checked);

}  // namespace korvan::layers
