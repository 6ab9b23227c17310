// Writing a file so that it survives a crash: the whole new contents or the
// old ones, never a part, flushed to the disk before success is reported.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace korvan {

// A file descriptor, closed at the end of its scope unless closed before.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes it now: 0, or the errno of a failed close.
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// How a durable write ended.
struct DurableWrite {
    std::filesystem::path target;  // the file written: the name, or where its links lead
    int error = 0;                 // 0, or the errno of the failure
    bool notRegular = false;       // the target is a device or a pipe, and was left alone
};

// Writes `bytes` as the whole new contents of `file` (through a link, to
// where it points), complete and flushed to the disk before it reports
// success. Where nothing is lost by it, a new file replaces the old one by
// a rename, so a failure leaves the old file as it was and no temporary
// file remains; where a rename would lose something (a directory that the
// user cannot write, a file with other links or of another owner) the file
// is written in place and keeps its owner, mode, links and attributes; it
// is then locked (flock, exclusive) until complete, so that writers take
// turns and a reader that takes a shared lock never sees a part.
// Temporary files are named `tempPrefix` and six letters or digits; those
// of writes that died midway are removed. While it writes, a file-size
// limit fails the write (EFBIG) instead of ending the program by SIGXFSZ.
DurableWrite writeDurably(const std::filesystem::path& file, const std::string& bytes,
                          std::string_view tempPrefix);

}  // namespace korvan
