// korvan2-check: proves that the built world data files hold what the game
// requires of them, and draws the map for the authors.
//
//   korvan2-check [--map FILE.dot] [--same-as ORIGINAL] DIR
//
// DIR holds smery.dat, popisy.dat, predmety.dat and pouzi.dat. With
// --same-as, DIR holds the world in another language, which must have the
// same locations, exits and texts as the one in ORIGINAL. Every problem is
// printed as "file:line: message"; the exit status is 1 when there is any.
#include <cstdio>
#include <fstream>
#include <string>

#include "world_check.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: korvan2-check [--map FILE.dot] [--same-as ORIGINAL] DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvan;
    std::string dir, mapFile, originalDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--map" && i + 1 < argc) {
            mapFile = argv[++i];
        } else if (arg == "--same-as" && i + 1 < argc) {
            originalDir = argv[++i];
        } else if (dir.empty() && !arg.starts_with("--")) {
            dir = arg;
        } else {
            return usage();
        }
    }
    if (dir.empty()) return usage();

    worldcheck::Report report = worldcheck::checkWorld(World::inDirectory(dir));
    if (!originalDir.empty()) {
        const worldcheck::Report original = worldcheck::checkWorld(World::inDirectory(originalDir));
        if (!original.ok())
            report.problem(originalDir, 0, "the original world does not pass its own check");
        worldcheck::compareWorlds(original, report);
    }
    for (const std::string& p : report.problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::fputs(worldcheck::summary(report).c_str(), report.ok() ? stdout : stderr);

    if (!mapFile.empty()) {
        std::ofstream out(mapFile, std::ios::binary | std::ios::trunc);
        worldcheck::writeMap(report, out);
        out.close();
        if (!out) {
            std::fprintf(stderr, "korvan2-check: cannot write %s\n", mapFile.c_str());
            return 1;
        }
    }
    return report.ok() ? 0 : 1;
}
