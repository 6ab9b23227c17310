// Where the game reads its world from and keeps the saved games, as the
// command line and the environment say.
#pragma once

#include <filesystem>
#include <stdexcept>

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

// Where the world of a language lies within a directory of the game's data:
// the original (Slovak) in it, every other language in a subdirectory named
// by its code ("en").
std::filesystem::path worldSubdir(Language language);

// The world files in the language of the options: from --data-dir only,
// else the first of the current directory and the game's own data
// directories that holds them; in each directory, the language's own
// subdirectory (worldSubdir()). Throws DataError naming the missing file.
World worldFor(const Options& options);

}  // namespace korvan
