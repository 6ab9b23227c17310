// korvan2-texts: turns a translators' catalogue of the program's texts
// (msgid the Slovak text, msgstr its translation) into a C++ table that
// the build compiles into the game.
//
//   korvan2-texts --po FILE.po --out BASE --namespace NS [--template FILE.pot]
//                 [--page FILE.json --language CODE] [--ascii] [--utf8]
//
// writes BASE.h and BASE.cpp (see texts_table.h). The texts of the screen
// are Kamenický bytes, as the game's "..."_t literals, and the messages
// UTF-8; with --utf8 every text stays UTF-8. --ascii holds the
// translations to plain ASCII. With --template the catalogue must hold
// every text of the template and none besides. Nothing is written unless
// every entry is translated, not fuzzy, and fits its room; every problem is
// reported as "file:line: message". With --page the web page's texts go to
// FILE.json, as the page's build reads them, under the language's CODE.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "po_file.h"
#include "texts_table.h"
#include "tool_files.h"

namespace {

namespace fs = std::filesystem;
using namespace korvan;
namespace toolfiles = korvan::toolfiles;

int usage() {
    std::fprintf(stderr,
                 "usage: korvan2-texts --po FILE.po --out BASE --namespace NS "
                 "[--template FILE.pot] [--page FILE.json --language CODE] [--ascii] "
                 "[--utf8]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string poFile, out, ns, potFile, pageFile, language;
    bool ascii = false, utf8 = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string* value = arg == "--po"          ? &poFile
                             : arg == "--out"       ? &out
                             : arg == "--namespace" ? &ns
                             : arg == "--template"  ? &potFile
                             : arg == "--page"      ? &pageFile
                             : arg == "--language"  ? &language
                                                    : nullptr;
        if (value) {
            if (++i == argc) return usage();
            *value = argv[i];
        } else if (arg == "--ascii") {
            ascii = true;
        } else if (arg == "--utf8") {
            utf8 = true;
        } else {
            return usage();
        }
    }
    if (poFile.empty() || out.empty() || ns.empty() || pageFile.empty() != language.empty())
        return usage();

    std::vector<std::string> errors;
    std::string text;
    po::Catalogue catalogue;
    if (toolfiles::read(poFile, text, errors)) catalogue = po::parse(text, poFile, errors);
    if (errors.empty() && !potFile.empty()) {
        std::string potText;
        if (toolfiles::read(potFile, potText, errors)) {
            const po::Catalogue pot = po::parse(potText, potFile, errors);
            if (errors.empty()) texts::compareWithTemplate(catalogue, pot, errors);
        }
    }
    std::vector<texts::Text> table;
    if (errors.empty())
        table = texts::tableOf(catalogue, utf8 ? texts::Encoding::Utf8 : texts::Encoding::Kamenicky,
                               ascii, errors);
    if (!errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "korvan2-texts: %zu problem(s); no table written\n", errors.size());
        return 1;
    }
    const fs::path base(out);
    const std::string headerName = base.filename().string() + ".h";
    const texts::Generated g =
        texts::generate(table, ns, headerName, fs::path(poFile).filename().string());
    const bool ok =
        toolfiles::write(base.string() + ".h", g.header, "korvan2-texts") &&
        toolfiles::write(base.string() + ".cpp", g.source, "korvan2-texts") &&
        (pageFile.empty() ||
         toolfiles::write(pageFile, texts::pageTexts(table, language), "korvan2-texts"));
    return ok ? 0 : 1;
}
