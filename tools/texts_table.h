// The program's texts in another language: a gettext catalogue (msgid the
// Slovak text, msgstr its translation) made into a table that is compiled
// into the game, so that the game needs no gettext at run time and works
// the same in every front. Every entry passes the checks of translation.h
// with the rules its comments give (po/README.md).
//
// An entry is a text of the game's screen, kept as Kamenický bytes, unless
// its comments say "#. kind: message": a message of the program (the
// terminal, the error output, what a listener hears), kept as UTF-8; or
// "#. kind: page": a text of the web page around the game (its context
// "page KEY" or "manifest KEY"), which goes to the page's own table.
#pragma once

#include <string>
#include <vector>

#include "po_file.h"
#include "translation.h"

namespace korvan::texts {

enum class Encoding {
    Kamenicky,  // the game's screen texts ("..."_k)
    Utf8,       // every entry kept as UTF-8, as messages are
};

struct Text {
    bool message = false;  // a message (UTF-8), not a text of the screen
    bool page = false;     // a text of the web page (UTF-8)
    std::string context;   // msgctxt, or empty
    std::string source;    // the original, in the table's encoding
    std::string translation;
};

// The table's texts, the screen's first and then the messages, each sorted
// by context and then by source, byte by byte; every problem is appended as
// "file:line: message".
std::vector<Text> tableOf(const po::Catalogue& catalogue, Encoding encoding, bool ascii,
                          std::vector<std::string>& errors);

// Every problem of a catalogue against the template it was merged with:
// a text of the template that it lacks, and one that the template no longer
// holds (msgmerge keeps such an entry as obsolete, "#~").
void compareWithTemplate(const po::Catalogue& catalogue, const po::Catalogue& pot,
                         std::vector<std::string>& errors);

struct Generated {
    std::string header;
    std::string source;
};

// The table as C++: a header declaring, in namespace `ns`,
//   std::optional<std::string_view> translate(std::string_view context,
//                                             std::string_view text);
//   std::optional<std::string_view> message(std::string_view text);
//   inline constexpr std::size_t kTextCount;     // the screen's texts
//   inline constexpr std::size_t kMessageCount;  // the messages
// and a source defining them. `headerName` is how the source includes the
// header; `from` names the catalogue in the files' first line.
Generated generate(const std::vector<Text>& texts, const std::string& ns,
                   const std::string& headerName, const std::string& from);

// The web page's texts of the table as JSON for the page's build:
//   {"lang": "en", "texts": {"KEY": "...", ...}, "manifest": {"KEY": "...", ...}}
// with the keys of the entries' contexts ("page saves" gives "saves").
std::string pageTexts(const std::vector<Text>& texts, const std::string& language);

}  // namespace korvan::texts
