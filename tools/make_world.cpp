// korvan2-data: turns the authors' UTF-8 sources into the game's four world
// data files (Kamenický, CR LF), in the original or in a translation, and
// writes the catalogue template that translators start from.
//
//   korvan2-data --out DIR [--translation FILE.po [--ascii]] SOURCES
//   korvan2-data --template FILE.pot SOURCES
//   SOURCES: --locations FILE... --examine FILE --use FILE
//
// With --translation every text comes from the catalogue (po/world/*.po),
// the exits from the sources; --ascii holds the translation to plain ASCII.
// Nothing is written unless every source and every translation is sound;
// every problem is reported as "file:line: message".
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "po_file.h"
#include "tool_files.h"
#include "world_catalog.h"
#include "world_source.h"

namespace {

namespace fs = std::filesystem;
using namespace korvan::worldsrc;
namespace po = korvan::po;
namespace toolfiles = korvan::toolfiles;

int usage() {
    std::fprintf(stderr,
                 "usage: korvan2-data --out DIR [--translation FILE.po [--ascii]] SOURCES\n"
                 "       korvan2-data --template FILE.pot SOURCES\n"
                 "SOURCES: --locations FILE... --examine FILE --use FILE\n");
    return 2;
}

std::vector<Record> parseAll(const std::vector<std::string>& paths, SourceKind kind,
                             std::vector<std::string>& errors) {
    std::vector<Record> all;
    for (const std::string& path : paths) {
        std::string text;
        if (!toolfiles::read(path, text, errors)) continue;
        auto records = parseSource(text, path, kind, errors);
        all.insert(all.end(), records.begin(), records.end());
    }
    findDuplicates(all, errors);
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, templateFile, translationFile;
    bool ascii = false;
    std::vector<std::string> locations, examine, use;
    std::vector<std::string>* list = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string* value = arg == "--out"           ? &outDir
                             : arg == "--template"    ? &templateFile
                             : arg == "--translation" ? &translationFile
                                                      : nullptr;
        if (value) {
            if (++i == argc) return usage();
            *value = argv[i];
            list = nullptr;
        } else if (arg == "--ascii") {
            ascii = true;
            list = nullptr;
        } else if (arg == "--locations") {
            list = &locations;
        } else if (arg == "--examine") {
            list = &examine;
        } else if (arg == "--use") {
            list = &use;
        } else if (list && !arg.starts_with("--")) {
            list->push_back(arg);
        } else {
            return usage();
        }
    }
    if ((outDir.empty() && templateFile.empty()) || (outDir.empty() && !translationFile.empty()) ||
        (ascii && translationFile.empty()) || locations.empty() || examine.empty() || use.empty())
        return usage();

    std::vector<std::string> errors;
    Sources world;
    world.places = parseAll(locations, SourceKind::Locations, errors);
    world.examine = parseAll(examine, SourceKind::Texts, errors);
    world.use = parseAll(use, SourceKind::Texts, errors);
    if (errors.empty() && !translationFile.empty()) {
        std::string text;
        if (toolfiles::read(translationFile, text, errors)) {
            const po::Catalogue catalogue = po::parse(text, translationFile, errors);
            korvan::catalog::Options options;
            options.ascii = ascii;
            if (errors.empty()) translate(world, catalogue, options, errors);
        }
    }
    if (!errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "korvan2-data: %zu problem(s); no data file written\n", errors.size());
        return 1;
    }

    const auto writeFile = [](const fs::path& path, const std::string& bytes) {
        return toolfiles::write(path, bytes, "korvan2-data");
    };
    if (!templateFile.empty() && !writeFile(templateFile, catalogueTemplate(world))) return 1;
    if (outDir.empty()) return 0;
    const fs::path dir(outDir);
    const bool ok = writeFile(dir / "smery.dat", exitsFile(world.places)) &&
                    writeFile(dir / "popisy.dat", textFile(world.places)) &&
                    writeFile(dir / "predmety.dat", textFile(world.examine)) &&
                    writeFile(dir / "pouzi.dat", textFile(world.use));
    return ok ? 0 : 1;
}
