/*
 * Closes or hands over an owned descriptor; a negative one is skipped.
 */
#include "platform/fd.h"

#include <unistd.h>

#include <cerrno>

namespace korvan {

Fd::~Fd() {
    if (fd_ >= 0) ::close(fd_);
}

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

int Fd::close() {
    // Given up first, so that the destructor cannot close it again, even after an error.
    const int fd = release();
    if (fd < 0) return 0;
    return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace korvan
