// Reading the authors' sources and writing what the tools make of them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace korvan::toolfiles {

// The whole file; false, with "path: cannot be read" appended to
// `errors`, when it cannot be read.
bool read(const std::string& path, std::string& text, std::vector<std::string>& errors);

// Writes the file through a temporary one beside it, so that a build that
// stops halfway leaves no half-written file; reports a failure on the
// error output, naming `program`.
bool write(const std::filesystem::path& path, const std::string& bytes, const char* program);

}  // namespace korvan::toolfiles
