// The four world data files and their loaders.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/state.h"

namespace korvan {

// Missing or damaged world data. The message (UTF-8, in Slovak) names the
// file and the record.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The three characters that start record n: "5 :" for 5, "12:" for 12.
// Numbers outside 0-99 have no key.
std::optional<std::string> recordKey(int n);

class WorldCache;

struct World {
    std::filesystem::path exits;         // smery.dat
    std::filesystem::path descriptions;  // popisy.dat
    std::filesystem::path examineTexts;  // predmety.dat
    std::filesystem::path useTexts;      // pouzi.dat
    // The files' bytes between lookups, shared by the copies of this world;
    // without it every lookup reads its file anew.
    std::shared_ptr<WorldCache> cache;

    // The four files as these bytes, under their own names.
    static World ofBytes(std::string exits, std::string descriptions, std::string examineTexts,
                         std::string useTexts);

    // The four files of one directory.
    static World inDirectory(const std::filesystem::path& dir);
    // Each file from the current directory if it is there, else from the
    // first of `dataDirs` that holds it. Throws DataError naming the first
    // file found nowhere.
    static World locate(const std::vector<std::filesystem::path>& dataDirs);
    // The four files of `dir` and no other place. Throws DataError naming
    // the first file that `dir` lacks.
    static World onlyFrom(const std::filesystem::path& dir);
};

// Where the game at `exe` keeps its data: the executable's own directory
// (the build tree), then the data directory of an installed game beside
// its bin/ or games/ directory: share/korvan2 or share/games/korvan2, the
// one that belongs to the binary's directory first.
std::vector<std::filesystem::path> dataDirsBeside(const std::filesystem::path& exe);

// The directories the game's own data may live in: those beside the running
// executable, then the data directory configured when it was built.
std::vector<std::filesystem::path> defaultDataDirs();

// Fills the exits and the nine description lines of s.location.
void loadLocation(const World& w, GameState& s);
// Fills objectTextLines 1-4 from predmety.dat for s.textId.
void loadExamineText(const World& w, GameState& s);
// Fills objectTextLines 1-5 from pouzi.dat for s.textId.
void loadUseText(const World& w, GameState& s);

}  // namespace korvan
