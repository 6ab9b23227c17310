// Where the game reads its world from and keeps the saved games, as the
// command line and the environment say.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "app/options.h"
#include "world/world.h"

namespace korvan {

// A save directory that cannot be used. The message (UTF-8, in Slovak)
// names the directory.
class PlaceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The variables that place the user's own data.
struct Environment {
    const char* xdgDataHome = nullptr;  // $XDG_DATA_HOME
    const char* home = nullptr;         // $HOME, else the home of the user's account
    static Environment ofProcess();
};

// $XDG_DATA_HOME/korvan2, or ~/.local/share/korvan2 when XDG_DATA_HOME is
// unset, empty or not an absolute path (such a value is to be ignored).
// Throws PlaceError when there is no absolute home either.
std::filesystem::path xdgSaveDir(const Environment& env);

// The directory the options keep the saved games in, ready for use:
// --save-dir's, which must exist; --save-dir-xdg's, created with its
// missing parents (mode 0700: saved games are the user's own) when needed;
// else the empty path, the current directory. Throws PlaceError.
std::filesystem::path prepareSaveDir(const Options& options, const Environment& env);

// Where the game at `exe` keeps its data: the executable's own directory
// (the build tree), then the data directory of an installed game beside
// its bin/ or games/ directory: share/korvan2 or share/games/korvan2, the
// one that belongs to the binary's directory first.
std::vector<std::filesystem::path> dataDirsBeside(const std::filesystem::path& exe);

// The directories the game's own data may live in: those beside the running
// executable, then the data directory configured when it was built.
std::vector<std::filesystem::path> defaultDataDirs();

// The four files of the current directory if it holds any of them, else
// of the first of `dataDirs` that does: always of one directory, so that a
// stray file is never mixed with another world's; with `subdir` (the world
// of another language, "en"), of that subdirectory of each. Throws
// DataError naming the first file that the chosen directory lacks, or the
// first file found nowhere.
World locateWorld(const std::vector<std::filesystem::path>& dataDirs,
                  const std::filesystem::path& subdir = {});

// Where the world of a language lies within a directory of the game's data:
// the original (Slovak) in it, every other language in a subdirectory named
// by its code ("en").
std::filesystem::path worldSubdir(Language language);

// The world files in the language of the options: from --data-dir only,
// else as locateWorld finds them in the game's own data directories; in
// each directory, the language's own subdirectory (worldSubdir()). Throws
// DataError naming the missing file.
World worldFor(const Options& options);

}  // namespace korvan
