/*
 * Opens a file without hanging on it, checks that it is a regular one, and reads it whole into
 * memory up to a bound. Each step reports its outcome as a FileStatus beside the descriptor or the
 * bytes. A caller with work to do between the two, such as taking a lock, calls them separately;
 * readRegularFile joins them.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace korvan {

OpenedFile openRegularFile(const std::filesystem::path& path) {
    OpenedFile f{Fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)),
                 FileStatus::success()};
    if (!f.fd.ok()) {
        f.status = FileStatus::systemError(errno);
        return f;
    }
    struct stat st {};
    // Asks the descriptor rather than the path, so that the file checked is the very one read
    // later, even if the name changes hands meanwhile.
    if (::fstat(f.fd.get(), &st) != 0) {
        f.status = FileStatus::systemError(errno);
    } else if (!S_ISREG(st.st_mode)) {
        f.status = FileStatus::notRegular();
    } else {
        const int flags = ::fcntl(f.fd.get(), F_GETFL);
        if (flags >= 0) ::fcntl(f.fd.get(), F_SETFL, flags & ~O_NONBLOCK);
        return f;
    }
    f.fd = Fd();
    return f;
}

FileBytes readAtMost(int fd, std::size_t maxBytes) {
    FileBytes r{{}, FileStatus::success()};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.status = FileStatus::systemError(errno);
        return r;
    }
    if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        r.status = FileStatus::tooLarge();
        return r;
    }
    // Room for the size it has, and one byte more: a file that grew
    // meanwhile takes more reads, up to one byte past the bound.
    r.bytes.resize(
        std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), maxBytes) +
        1);
    std::size_t got = 0;
    for (;;) {
        if (got == r.bytes.size()) {
            if (got > maxBytes) break;
            // With a bound of 100 and a reported size of 0, the buffer grows 1, 2, 4 and so on to
            // 64, then 101; filling byte 101 proves the file too long.
            r.bytes.resize(std::min(r.bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = FileStatus::systemError(errno);
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (r.status.ok() && got > maxBytes) {
        r.status = FileStatus::tooLarge();
        got = 0;
    }
    r.bytes.resize(got);
    return r;
}

FileBytes readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    OpenedFile f = openRegularFile(path);
    if (!f.status.ok()) return {{}, f.status};
    return readAtMost(f.fd.get(), maxBytes);
}

}  // namespace korvan
