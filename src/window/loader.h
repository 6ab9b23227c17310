// Loading the window front, a module of its own, when a window is wanted:
// the other fronts never load SDL2 and what it brings.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/backend.h"
#include "window/window.h"

namespace korvan {

// The module's file name, and the name of the function it opens the window
// with: Backend* (const WindowSettings*), which throws std::runtime_error
// as openWindow does.
inline constexpr const char* kWindowModule = "korvan2-window.so";
inline constexpr const char* kWindowModuleEntry = "korvan2_open_window";

// Where the game at `exe` looks for the module: the executable's own
// directory (the build tree), then the private library directory of an
// installed game beside its bin/ or games/ directory: lib/korvan2 or
// lib/games/korvan2, the one that belongs to the binary's directory first.
std::vector<std::filesystem::path> windowModuleDirsBeside(const std::filesystem::path& exe);

// Why the module `file` found beside the program is not to be loaded (a
// Slovak clause), or nothing: a copy of the program anywhere would else run
// whatever module someone put beside it. The directory, the module and
// where a link of it leads must belong to the player or to root, and nobody
// else may write them (a group that is the owner's own is no one else).
std::optional<std::string> whyNotLoaded(const std::filesystem::path& dir,
                                        const std::filesystem::path& file);

// Where the module is looked for: beside the program, each place only if
// whyNotLoaded() lets it, then the directory the game was installed with.
struct WindowModulePlaces {
    std::vector<std::filesystem::path> beside;
    std::filesystem::path installed;
};

// Loads the module from the first place that holds it (and may) and opens
// the window. Throws std::runtime_error (a Slovak message) when there is no
// module, when a module was refused (where it looked, and why), when it
// cannot be loaded, or when the window cannot be opened.
std::unique_ptr<Backend> openWindowModule(const WindowSettings& settings,
                                          const WindowModulePlaces& places);
// The same from the directories beside the running executable, then the
// one the game was configured to install its module in.
std::unique_ptr<Backend> openWindowModule(const WindowSettings& settings);

}  // namespace korvan
