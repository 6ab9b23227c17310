// korvan2-layers: fails when a file of src/ includes a folder that the
// table of layers does not let its folder use.
//
//   korvan2-layers SRC_DIR [LINKED]
//
// The table is SRC_DIR/layers.txt. LINKED is the table as the build read
// it (layers.linked in the build's src/): it must be the check's own
// reading, so that the build links by the very table that is checked.
// Every problem is printed as "file:line: message"; the exit status is 1
// when there is any.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "layer_check.h"

namespace {

bool readTableFile(const std::filesystem::path& file, korvan::layers::Table& table,
                   std::vector<std::string>& problems) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", file.c_str());
        return false;
    }
    table = korvan::layers::readTable(in, problems);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: korvan2-layers SRC_DIR [LINKED]\n");
        return 2;
    }
    const std::filesystem::path src = argv[1];
    std::vector<std::string> problems;
    korvan::layers::Table table;
    if (!readTableFile(src / "layers.txt", table, problems)) return 2;
    for (const std::string& p : korvan::layers::checkTree(src, table)) problems.push_back(p);
    if (argc == 3) {
        korvan::layers::Table linked;
        std::vector<std::string> unreadable;
        if (!readTableFile(argv[2], linked, unreadable)) return 2;
        for (const std::string& p : unreadable) problems.push_back("layers.linked: " + p);
        for (const std::string& p : korvan::layers::compareTables(linked, table))
            problems.push_back(p);
    }
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) return 1;
    std::printf("%zu layers, every include allowed\n", table.order.size());
    return 0;
}
