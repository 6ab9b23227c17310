// The world files' bytes, kept in memory between lookups.
//
// A lookup reads a file the first time and again only when the file has
// changed since (its inode, size or times); else it costs one stat. So a
// data file edited while the game runs counts from the next lookup on, and
// a file that is gone or cannot be read gives its error at the lookup that
// needs it, as a fresh reading would. A file changed in the last seconds
// before its reading is read again at every lookup until it has been left
// alone for a while: the file system's clock is coarse, and a second change
// within its tick would keep the times.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "world/text_file.h"

namespace korvan {

class WorldCache {
public:
    // A reader of the file at `path` from its first line.
    TextFileReader reader(const std::filesystem::path& path);

    // Files that are not on disk: `path` reads as `bytes` from now on.
    void keep(const std::filesystem::path& path, std::string bytes);

private:
    struct Stamp {
        unsigned long long device = 0, inode = 0;
        long long size = 0, modified = 0, changed = 0;  // times in ns
        bool operator==(const Stamp&) const = default;
    };
    struct Kept {
        Stamp stamp;
        bool fixed = false;    // kept by keep(), never read from disk
        bool settled = false;  // unchanged for a while when it was read
        std::shared_ptr<const std::string> bytes;
    };
    std::map<std::filesystem::path, Kept> files_;
};

}  // namespace korvan
