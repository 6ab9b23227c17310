/*
 * Reads a whole file into memory and replaces a file by renaming a finished temporary over it,
 * both telling of failure by returning false.
 */
#include "tool_files.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace korvan::toolfiles {

namespace fs = std::filesystem;

bool read(const std::string& path, std::string& text, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

bool write(const fs::path& path, const std::string& bytes, const char* program) {
    const fs::path temp = path.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Buffered bytes may reach the disk as late as here, so the stream is tested after
        // closing; a test before it could miss a full disk.
        out.close();
        if (!out) {
            std::fprintf(stderr, "%s: cannot write %s\n", program, temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program, path.c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace korvan::toolfiles
