// Reading the game's DOS text files line by line.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace korvan {

class TextFileReader {
public:
    static constexpr std::size_t kMaxLine = 255;

    // Opens the file for reading; check isOpen() and error().
    explicit TextFileReader(const std::filesystem::path& path);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // errno of a failed open, else 0.
    int error() const { return error_; }

    // True once the end of the file (or the byte 0x1A) has been reached.
    bool atEnd();
    // One line up to its carriage return (a lone line feed ends it too), at
    // most 255 bytes kept; the rest of a longer line is skipped. Past the end
    // of the file every line reads as empty.
    std::string readLine();
    // True if a read failed (as opposed to reaching the end).
    bool failed() const { return failed_; }

private:
    int next();
    int peek();

    std::FILE* file_ = nullptr;
    int error_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

}  // namespace korvan
