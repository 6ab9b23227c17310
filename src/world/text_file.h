// Reading the game's DOS text files line by line.
//
// The whole file is read in one go when the reader is made, and its lines
// are then taken from memory; readers of the same bytes can share them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_status.h"

namespace korvan {

class TextFileReader {
public:
    static constexpr std::size_t kMaxLine = 255;
    // The longest file that is read: far beyond any world written by hand
    // (the game's own largest file has 20 kB), far below what would take
    // the memory of a machine.
    static constexpr std::size_t kMaxFile = 64 << 20;

    // Reads the file, if it is a regular file of at most kMaxFile bytes;
    // check isOpen(), status() and failed().
    explicit TextFileReader(const std::filesystem::path& path);
    // The lines of bytes already in memory (a file read some other way).
    static TextFileReader fromBytes(std::string bytes);
    // Another reader of the bytes `bytes()` of a reader gave, from their
    // first line.
    static TextFileReader over(std::shared_ptr<const std::string> bytes);

    // The bytes read, up to the end-of-file byte (null if the open failed).
    const std::shared_ptr<const std::string>& bytes() const { return bytes_; }

    bool isOpen() const { return open_; }
    // Why the file was not read: the errno of a failed open, a file that is
    // not a regular one or one that is too long; success once open.
    const FileStatus& status() const { return status_; }
    // The errno of a failed open, else 0.
    int error() const { return status_.errnum(); }

    // True once the end of the file (or the byte 0x1A) has been reached.
    bool atEnd() const { return pos_ >= size_; }
    // One line up to its carriage return (a lone line feed ends it too), at
    // most 255 bytes kept; the rest of a longer line is skipped. Past the end
    // of the file every line reads as empty.
    std::string readLine() { return std::string(nextLine()); }
    // The same line as a view into the reader's memory, valid as long as the
    // reader.
    std::string_view nextLine();
    // True if reading the file failed (as opposed to reaching its end); the
    // bytes read before the failure are still there as lines.
    bool failed() const { return failed_; }

private:
    TextFileReader() = default;
    // Keeps only what comes before the end-of-file byte.
    void take(std::string bytes);
    // Where the first byte `c` at or after the reading position is (the
    // size when there is none), kept in `found` between calls.
    std::size_t next(char c, std::size_t& found) const;

    static constexpr std::size_t kNotSearched = static_cast<std::size_t>(-1);

    std::shared_ptr<const std::string> bytes_;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    std::size_t nextCr_ = kNotSearched, nextLf_ = kNotSearched;
    bool open_ = false;
    FileStatus status_ = FileStatus::success();
    bool failed_ = false;
};

}  // namespace korvan
