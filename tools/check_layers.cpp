// korvan2-layers: fails when a file of src/ includes a folder that the
// table of layers does not let its folder use.
//
//   korvan2-layers SRC_DIR
//
// The table is SRC_DIR/layers.txt. Every problem is printed as
// "file:line: message"; the exit status is 1 when there is any.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "layer_check.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvan2-layers SRC_DIR\n");
        return 2;
    }
    const std::filesystem::path src = argv[1];
    std::ifstream in(src / "layers.txt");
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", (src / "layers.txt").c_str());
        return 2;
    }
    std::vector<std::string> problems;
    const korvan::layers::Table table = korvan::layers::readTable(in, problems);
    for (const std::string& p : korvan::layers::checkTree(src, table)) problems.push_back(p);
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) return 1;
    std::printf("%zu layers, every include allowed\n", table.order.size());
    return 0;
}
