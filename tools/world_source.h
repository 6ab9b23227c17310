// The authors' sources of the world data: UTF-8 text files that the build
// turns into the game's four Kamenický data files.
//
// Source layout, line by line:
//   # ...                          a comment (a "#" in the first column)
//   @12 sever=13 východ=11 západ=99
//                                  a location's header (locations files):
//                                  its number (1-99) and its exits; a
//                                  direction left out leads nowhere, 99 marks
//                                  the location as deadly
//   @3                             a text's header (text files): its number
//   any other line                 the next line of the record's text, as the
//                                  player sees it
// Blank lines at the end of a record are dropped, so records may be
// separated by blank lines; blank lines inside a record stay. Text lines are
// kept as they are, trailing blanks included (the money's text needs one).
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::worldsrc {

// Everything wrong with a set of sources, one "file:line: message" per line.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class SourceKind { Locations, Texts };

struct Record {
    int number = 0;
    std::string file;  // the source it came from
    int line = 0;      // its header's line in that source
    // North, south, east, west (locations only).
    std::array<int, 4> exits{};
    // The text lines in Kamenický bytes.
    std::vector<std::string> lines;
};

// Parses one source. Problems are appended to `errors` as
// "file:line: message"; the records that could be read are returned.
std::vector<Record> parseSource(std::string_view utf8, const std::string& fileName, SourceKind kind,
                                std::vector<std::string>& errors);

// Reports numbers that occur in more than one record.
void findDuplicates(const std::vector<Record>& records, std::vector<std::string>& errors);

// The contents of smery.dat for these locations, in number order.
std::string exitsFile(std::vector<Record> records);
// The contents of popisy.dat, predmety.dat or pouzi.dat, in number order.
std::string textFile(std::vector<Record> records);

}  // namespace korvan::worldsrc
