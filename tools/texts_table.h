// The program's texts in another language: a gettext catalogue (msgid the
// Slovak text, msgstr its translation) made into a table that is compiled
// into the game, so that the game needs no gettext at run time and works
// the same in every front. Every entry passes the checks of translation.h
// with the rules its comments give (po/README.md).
#pragma once

#include <string>
#include <vector>

#include "po_file.h"
#include "translation.h"

namespace korvan::texts {

enum class Encoding {
    Kamenicky,  // the game's screen texts ("..."_k)
    Utf8,       // what the program prints to a terminal (--help, errors)
};

struct Text {
    std::string context;  // msgctxt, or empty
    std::string source;   // the original, in the table's encoding
    std::string translation;
};

// The table's texts, sorted by context and then by source, byte by byte;
// every problem is appended as "file:line: message".
std::vector<Text> tableOf(const po::Catalogue& catalogue, Encoding encoding, bool ascii,
                          std::vector<std::string>& errors);

struct Generated {
    std::string header;
    std::string source;
};

// The table as C++: a header declaring, in namespace `ns`,
//   std::optional<std::string_view> translate(std::string_view context,
//                                             std::string_view text);
//   inline constexpr std::size_t kTextCount;
// and a source defining them. `headerName` is how the source includes the
// header; `from` names the catalogue in the files' first line.
Generated generate(const std::vector<Text>& texts, const std::string& ns,
                   const std::string& headerName, const std::string& from);

}  // namespace korvan::texts
