// The four world data files and their loaders.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "world/text_file.h"

namespace korvan {

// The four world data files.
inline constexpr const char* kExitsFile = "smery.dat";
inline constexpr const char* kDescriptionsFile = "popisy.dat";
inline constexpr const char* kExamineFile = "predmety.dat";
inline constexpr const char* kUseFile = "pouzi.dat";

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

    // The four files of one directory (the current one: "."), as they are.
    static World inDirectory(const std::filesystem::path& dir);
    // The four files of `dir` and no other place. Throws DataError naming
    // the first file that `dir` lacks.
    static World onlyFrom(const std::filesystem::path& dir);
};

// Whether `dir` holds any of the four files.
bool holdsWorldFiles(const std::filesystem::path& dir);

// A location: its line of smery.dat and its record of popisy.dat. Texts are
// Kamenický byte strings; unused lines are empty.
struct LocationRecord {
    std::int16_t exitNorth = 0;
    std::int16_t exitSouth = 0;
    std::int16_t exitEast = 0;
    std::int16_t exitWest = 0;
    std::array<std::string, 9> descriptionLines{};  // index 0 is line 1
};

// A text of predmety.dat (four lines at most) or of pouzi.dat (five).
struct ObjectText {
    std::array<std::string, 5> lines{};  // index 0 is line 1
};

// A reader of one of the world's files from its first line: its bytes as
// they are now, from memory while the file stays as it was.
TextFileReader readWorldFile(const World& w, const std::filesystem::path& file);

// The records of location n and of text n. Each throws DataError when its
// file or its record is missing.
LocationRecord readLocation(const World& w, int location);
ObjectText readExamineText(const World& w, int textId);
ObjectText readUseText(const World& w, int textId);

}  // namespace korvan
