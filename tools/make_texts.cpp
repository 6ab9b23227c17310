// korvan2-texts: turns a translators' catalogue of the program's texts
// (msgid the Slovak text, msgstr its translation) into a C++ table that
// the build compiles into the game.
//
//   korvan2-texts --po FILE.po --out BASE --namespace NS [--ascii] [--utf8]
//
// writes BASE.h and BASE.cpp (see texts_table.h). The texts are Kamenický
// bytes, as the game's "..."_k literals, or with --utf8 as they stand, for
// what the program prints to a terminal. --ascii holds the translations to
// plain ASCII. Nothing is written unless every entry is translated, not
// fuzzy, and fits its room; every problem is reported as "file:line:
// message".
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "po_file.h"
#include "texts_table.h"

namespace {

namespace fs = std::filesystem;
using namespace korvan;

int usage() {
    std::fprintf(stderr,
                 "usage: korvan2-texts --po FILE.po --out BASE --namespace NS [--ascii] "
                 "[--utf8]\n");
    return 2;
}

// Writes through a temporary file, so that a build that stops halfway
// leaves no half-written table behind.
bool writeFile(const fs::path& path, const std::string& bytes) {
    const fs::path temp = path.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        if (!out) {
            std::fprintf(stderr, "korvan2-texts: cannot write %s\n", temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        std::fprintf(stderr, "korvan2-texts: cannot write %s: %s\n", path.c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string poFile, out, ns;
    bool ascii = false, utf8 = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string* value = arg == "--po"          ? &poFile
                             : arg == "--out"       ? &out
                             : arg == "--namespace" ? &ns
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
    if (poFile.empty() || out.empty() || ns.empty()) return usage();

    std::ifstream in(poFile, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", poFile.c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const po::Catalogue catalogue = po::parse(text.str(), poFile, errors);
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
        writeFile(base.string() + ".h", g.header) && writeFile(base.string() + ".cpp", g.source);
    return ok ? 0 : 1;
}
