// Saved games in the browser's storage: the game saves into a directory of
// the in-memory file system that is kept in the browser's IndexedDB, read
// back when the page opens and written back whenever a file in it changes.
#pragma once

#include <string>
#include <string_view>

namespace korvan {

class SaveStore {
public:
    // Mounts the browser's storage at `dir`, reads the games kept there and
    // makes `dir` the current directory, where the game reads and writes its
    // saved games. From then on the game finds no file outside `dir` and
    // `dataDir` (its world files): a saved game's name that leads elsewhere
    // ("../x", "/x") names a directory that is not there.
    SaveStore(std::string dir, const std::string& dataDir);

    // Writes the directory back to the browser's storage when a file in it
    // has been written, renamed or removed since the last time; returns once
    // the storage has it. True when there was something to write.
    bool syncIfChanged();

    // True when one of the saved games is exactly `bytes`.
    bool holds(std::string_view bytes) const;

private:
    // Names, file numbers, sizes, times and contents of the directory's
    // entries.
    std::string signature() const;

    std::string dir_;
    std::string synced_;
};

}  // namespace korvan
