// The world checker: proves that the four built data files hold what the
// game requires of them, reading them the way the game does.
#pragma once

#include <array>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "world/world.h"

namespace korvan::worldcheck {

// Where description lines, examine texts and use texts are shown.
inline constexpr std::size_t kDescriptionWidth = 77;  // column 3 up to the frame
inline constexpr std::size_t kDescriptionLines = 9;
inline constexpr std::size_t kExamineWidth = 75;  // a full 76-column row wraps
inline constexpr std::size_t kExamineLines = 4;
inline constexpr std::size_t kMoneyLine = 3;
inline constexpr std::size_t kMoneyRoom = 10;  // up to "-32768" and " SK."
inline constexpr std::size_t kUseWidth = 76;   // columns 3 to 78
inline constexpr std::size_t kUseLines = 5;

struct Place {
    std::array<int, 4> exits{};  // north, south, east, west
    std::string firstLine;       // Kamenický
    int exitsLine = 0;           // its line in smery.dat
    int descriptionLine = 0;     // its header's line in popisy.dat
};

struct Report {
    // "file:line: message" (or "file: message"), UTF-8.
    std::vector<std::string> problems;
    std::map<int, Place> places;  // every location with an exits line
    std::set<int> bratislava;     // reached on foot from home
    std::set<int> moscow;         // reached on foot from the hotel
    std::set<int> deadly;
    std::map<int, int> stepsFromHome;   // the story's places in Bratislava
    std::map<int, int> stepsFromHotel;  // and in Moscow
    int examineTexts = 0;
    int useTexts = 0;

    bool ok() const { return problems.empty(); }
};

Report checkWorld(const World& world);

// A few lines for the build log: what the world holds and whether it passed.
std::string summary(const Report& report);

// The map as a Graphviz graph: one node per location (deadly ones red, the
// ones the rules name drawn bold), one edge per way between two locations,
// each end labelled with the direction that leads along it.
void writeMap(const Report& report, std::ostream& out);

}  // namespace korvan::worldcheck
