// The checks that every translated text passes on its way into the game:
// translated and not fuzzy, the same placeholders as the original, every
// character one of Kamenický's (and plain ASCII where asked), and no line
// wider than its room or more lines than it has. The rules of a text come
// from its catalogue entry's comments for translators (po/README.md):
//
//   #. room: 76     every line of the translation at most 76 characters
//   #. width: 78    every line exactly 78 characters (a row of a box)
//   #. lines: 3     at most 3 lines; without it, as many as the original
//
// A placeholder such as "{thing}" counts as no characters: the room is
// what the text has beside the longest value the game puts there.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "po_file.h"

namespace korvan::catalog {

struct Rules {
    std::size_t room = 0;      // 0: no limit
    bool exact = false;        // every line exactly `room` characters
    std::size_t maxLines = 0;  // 0: as many lines as the original
};

struct Options {
    // English and other languages written without accents: plain ASCII,
    // besides the screen's frames, shades and arrows.
    bool ascii = false;
    // The characters of the screen's control range (the arrows of the
    // command bar) may stand in a text, as in the game's own literals.
    bool screenGlyphs = false;
};

// The rules given in an entry's comments; a malformed one is a problem.
Rules rulesOf(const po::Entry& entry, const std::string& file, std::vector<std::string>& errors);

// The translation of an entry as lines of Kamenický bytes, when it passes
// every check; otherwise nothing, with each problem appended as
// "file:line: what: message" (`what` names the entry, "place 12").
std::optional<std::vector<std::string>> translatedLines(const po::Entry& entry, const Rules& rules,
                                                        const Options& options,
                                                        const std::string& file,
                                                        const std::string& what,
                                                        std::vector<std::string>& errors);

// The text in Kamenický bytes, or nothing with a problem in `error`.
std::optional<std::string> encode(std::string_view utf8, const Options& options,
                                  std::string& error);

// The names of the placeholders ("{thing}") of a text, sorted.
std::vector<std::string> placeholders(std::string_view text);

// The width of a line on screen: its characters, placeholders left out.
std::size_t width(std::string_view kamenicky);

// The lines of a text, split at its line breaks: one more than it has.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace korvan::catalog
