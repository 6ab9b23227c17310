#include "world/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvan {

namespace {
constexpr char kEndOfFileByte = 0x1A;
}

TextFileReader::TextFileReader(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error_ = errno ? errno : ENOENT;
        return;
    }
    open_ = true;
    struct stat st {};
    std::size_t capacity = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        capacity = static_cast<std::size_t>(st.st_size);
    // The file is read in one go at the size it has; a file that grows
    // meanwhile (or one of no size, like a pipe) takes more reads.
    capacity += 1;
    data_ = std::unique_ptr<char[]>(new char[capacity]);
    for (;;) {
        if (size_ == capacity) {
            capacity *= 2;
            auto bigger = std::unique_ptr<char[]>(new char[capacity]);
            std::memcpy(bigger.get(), data_.get(), size_);
            data_ = std::move(bigger);
        }
        const ssize_t n = ::read(fd, data_.get() + size_, capacity - size_);
        if (n > 0) {
            size_ += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed_ = true;
        break;
    }
    ::close(fd);
    cutAtEndByte();
}

TextFileReader TextFileReader::fromBytes(std::string bytes) {
    TextFileReader in;
    in.open_ = true;
    in.size_ = bytes.size();
    in.data_ = std::unique_ptr<char[]>(new char[bytes.size() + 1]);
    std::memcpy(in.data_.get(), bytes.data(), bytes.size());
    in.cutAtEndByte();
    return in;
}

void TextFileReader::cutAtEndByte() {
    if (const void* end = std::memchr(data_.get(), kEndOfFileByte, size_))
        size_ = static_cast<std::size_t>(static_cast<const char*>(end) - data_.get());
}

std::string_view TextFileReader::nextLine() {
    if (atEnd()) return {};
    const char* const begin = data_.get() + pos_;
    const std::size_t left = size_ - pos_;
    // The line ends at the first CR or LF. One pass that stops there: a
    // search for either byte over the whole rest of the file would make a
    // file whose lines end in only one of them take time by the square of
    // its size.
    std::size_t len = 0;
    while (len < left && begin[len] != '\r' && begin[len] != '\n') ++len;
    std::size_t used = len;
    if (used < left) {
        ++used;
        if (begin[len] == '\r' && used < left && begin[used] == '\n') ++used;
    }
    pos_ += used;
    return std::string_view(begin, len < kMaxLine ? len : kMaxLine);
}

}  // namespace korvan
