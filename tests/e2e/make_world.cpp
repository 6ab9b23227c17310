// Writes the small world of the terminal tests into a directory: the world
// of the game tests, with one way more: west of location 4 lies the deadly
// location 9, so that a game can be ended from the keyboard.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "harness.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    korvan::test::writeFixtureWorld(dir);
    std::string exits = korvan::test::readFile(dir / "smery.dat");
    const std::string from = "4 :1  0  0  0 ";
    const std::size_t at = exits.find(from);
    if (at == std::string::npos) {
        std::fprintf(stderr, "make_world: no record of location 4 in smery.dat\n");
        return 1;
    }
    exits.replace(at, from.size(), "4 :1  0  0  9 ");
    std::ofstream(dir / "smery.dat", std::ios::binary) << exits;
    return 0;
}
