// korvan2-check: proves that the built world data files hold what the game
// requires of them, and draws the map for the authors.
//
//   korvan2-check [--map FILE.dot] DIR
//
// DIR holds smery.dat, popisy.dat, predmety.dat and pouzi.dat. Every problem
// is printed as "file:line: message"; the exit status is 1 when there is any.
#include <cstdio>
#include <fstream>
#include <string>

#include "world_check.h"

int main(int argc, char** argv) {
    using namespace korvan;
    std::string dir, mapFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--map" && i + 1 < argc) {
            mapFile = argv[++i];
        } else if (dir.empty() && !arg.starts_with("--")) {
            dir = arg;
        } else {
            std::fprintf(stderr, "usage: korvan2-check [--map FILE.dot] DIR\n");
            return 2;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: korvan2-check [--map FILE.dot] DIR\n");
        return 2;
    }

    const worldcheck::Report report = worldcheck::checkWorld(World::inDirectory(dir));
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
