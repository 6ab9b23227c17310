// The world checker: proves that the four built data files hold what the
// game requires of them, reading them the way the game does.
#pragma once

#include <array>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/places.h"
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
    std::set<int> examineRecords;  // every record of predmety.dat
    std::set<int> useRecords;      // and of pouzi.dat

    bool ok() const { return problems.empty(); }
    // Adds "file:line: text", or "file: text" for a line of 0.
    void problem(const std::string& file, int line, const std::string& text);
};

Report checkWorld(const World& world);

// A world in another language beside the original: adds to `translation`
// a problem for every location, exit, examine text and use text in which
// the two differ. (Each is held to the game's limits by checkWorld.)
void compareWorlds(const Report& original, Report& translation);

// A few lines for the build log: what the world holds and whether it passed.
std::string summary(const Report& report);

// The map analysis (world_map.cpp): fills the cities and the steps of
// `report` from its places, and adds the problems of the ways between them.
void checkMap(Report& report);

// What the rules make of a location (UTF-8), or null for one they do not
// name; "69 (the boss's office)" and "12"; numbers joined by ", ".
const char* namedPlace(int location);
// The rule that shows a use text ("buying the shovel"), UTF-8, or null for
// a number the game never looks up.
const char* useWhat(int text);
std::string describe(int location);
std::string listOf(const std::vector<int>& numbers);

// The four directions of an exits line, in its order.
inline constexpr std::array<const char*, 4> kDirectionNames = {"north", "south", "east", "west"};
inline constexpr std::array<const char*, 4> kDirectionLetters = {"S", "J", "V",
                                                                 "Z"};  // sever, juh, ...
inline constexpr std::array<int, 4> kOpposite = {1, 0, 3, 2};

// An exit that leads to a location: not 0 (none) and not the deadly mark.
inline bool leadsTo(int exit) { return exit > 0 && exit < place::Deadly; }

// The map as a Graphviz graph: one node per location (deadly ones red, the
// ones the rules name drawn bold), one edge per way between two locations,
// each end labelled with the direction that leads along it.
void writeMap(const Report& report, std::ostream& out);

}  // namespace korvan::worldcheck
