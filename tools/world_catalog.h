// The world's texts for translators: a gettext catalogue with one entry per
// record of the world sources (msgctxt "place 12", "examine 3", "use 8";
// msgid the Slovak text, its lines joined by line breaks; a comment giving
// the record's rules), and the translated world made from a translated
// catalogue: the same records and exits, each text in the translation.
#pragma once

#include <string>
#include <vector>

#include "po_file.h"
#include "translation.h"
#include "world_source.h"

namespace korvan::worldsrc {

struct Sources {
    std::vector<Record> places;
    std::vector<Record> examine;
    std::vector<Record> use;
};

// The catalogue template (.pot) of the world, its entries in the order of
// the sources.
std::string catalogueTemplate(const Sources& world);

// Replaces the text of every record with its translation from the
// catalogue. Each problem is appended as "file:line: message": a record the
// catalogue lacks, an entry for an older Slovak text or for no record, an
// untranslated or fuzzy entry, and a translation that breaks the record's
// rules (its lines and their room, the characters, a line the game would
// take for a record's key, the money's line for the amount).
void translate(Sources& world, const po::Catalogue& catalogue, const catalog::Options& options,
               std::vector<std::string>& errors);

}  // namespace korvan::worldsrc
