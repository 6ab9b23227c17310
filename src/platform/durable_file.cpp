#include "platform/durable_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#ifndef __EMSCRIPTEN__
#include <sys/xattr.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/fd.h"
#include "platform/file_lock.h"

namespace korvan {

namespace fs = std::filesystem;

namespace {

// While a save is written, a file-size limit makes the write fail with
// EFBIG, which is reported as a disk write error, instead of sending
// SIGXFSZ, whose default action would end the game on the spot and leave a
// part of the file behind. Only for the span of the save: the fronts keep
// their own handling of the signal for the rest of the run.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &old_);
    }
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &old_, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction old_ {};
};

// write() (or pwrite() from `offset` on) until every byte is out.
FileStatus writeAll(int fd, std::string_view bytes, std::optional<off_t> offset = std::nullopt) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = offset ? ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                            *offset + static_cast<off_t>(done))
                                 : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileStatus::systemError(errno);
        if (n == 0) return FileStatus::systemError(EIO);
        done += static_cast<std::size_t>(n);
    }
    return FileStatus::success();
}

FileStatus syncToDisk(int fd) {
    return ::fsync(fd) == 0 ? FileStatus::success() : FileStatus::systemError(errno);
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Temporary files: the caller's prefix and six letters or digits, and a
// "~" after them on a file that got its name only once it was complete and
// locked (see removeLeftovers).
constexpr std::string_view kTempLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTempRandom = 6;
constexpr char kNamedWhole = '~';

std::string tempName(std::string_view prefix, bool namedWhole) {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kTempLetters.size() - 1);
    std::string name(prefix);
    for (std::size_t i = 0; i < kTempRandom; ++i) name += kTempLetters[pick(random)];
    if (namedWhole) name += kNamedWhole;
    return name;
}

// Whether `name` is a temporary file of `prefix`, and if so whether it got
// its name only once complete and locked.
std::optional<bool> tempNameKind(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    std::string_view rest = name.substr(prefix.size());
    const bool namedWhole = rest.size() == kTempRandom + 1 && rest.back() == kNamedWhole;
    if (namedWhole) rest.remove_suffix(1);
    if (rest.size() != kTempRandom ||
        rest.find_first_not_of(kTempLetters) != std::string_view::npos)
        return std::nullopt;
    return namedWhole;
}

// A live save holds the lock on its temporary file for as long as the file
// has its name, except for the instant between the creation of a file that
// is named from the start and its lock. So an unlocked file that got its
// name only once complete and locked is the leftover of a save that died,
// and is removed at once; one named from the start is removed once it has
// been left alone for this long.
constexpr time_t kLeftoverAge = 30;

// Removes the temporary files of saves that died midway in the directory
// (killed, the power gone): the game's own, unlocked, and old enough where
// age matters.
void removeLeftovers(int dirFd, std::string_view prefix) {
    std::vector<std::pair<std::string, bool>> names;
    {
        const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (listFd < 0) return;
        DIR* dir = ::fdopendir(listFd);
        if (dir == nullptr) {
            ::close(listFd);
            return;
        }
        while (const dirent* e = ::readdir(dir))
            if (const auto namedWhole = tempNameKind(e->d_name, prefix))
                names.emplace_back(e->d_name, *namedWhole);
        ::closedir(dir);
    }
    const time_t now = ::time(nullptr);
    for (const auto& [name, namedWhole] : names) {
        struct stat st {};
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (!namedWhole && now - st.st_mtime < kLeftoverAge) continue;
        Fd file(::openat(dirFd, name.c_str(),
                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!file.ok()) continue;
        struct stat opened {};
        if (::fstat(file.get(), &opened) != 0 || opened.st_ino != st.st_ino ||
            opened.st_dev != st.st_dev)
            continue;
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
        ::unlinkat(dirFd, name.c_str(), 0);
    }
}

// Carries the extended attributes of the file `from`, its access control
// lists among them, over to `to`. False when one of them cannot be set.
bool copyAttributes(const char* from, int to) {
#ifdef __EMSCRIPTEN__
    // The browser's file system has no extended attributes.
    (void)from;
    (void)to;
    return true;
#else
    ssize_t size = ::listxattr(from, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    std::string names(static_cast<std::size_t>(size), '\0');
    size = ::listxattr(from, names.data(), names.size());
    if (size < 0) return false;
    names.resize(static_cast<std::size_t>(size));
    for (std::size_t at = 0; at < names.size();) {
        const char* name = names.c_str() + at;
        at += std::strlen(name) + 1;
        const ssize_t length = ::getxattr(from, name, nullptr, 0);
        if (length < 0) return false;
        std::string value(static_cast<std::size_t>(length), '\0');
        const ssize_t got = ::getxattr(from, name, value.data(), value.size());
        if (got < 0 || ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0) != 0)
            return false;
    }
    return true;
#endif
}

// A file that replaces the old one by a rename, and what it works with.
struct Replacement {
    int dirFd;                // the directory of the file
    std::string name;         // the file's name in it
    std::string_view prefix;  // of the temporary files
    const fs::path& target;   // the file, for its extended attributes
    const struct stat* old;   // the file replaced, or null when there is none
};

// The new file of a replacement, open for writing. Nameless until it is
// complete where the file system can do that; else named with the prefix
// and six letters or digits from the start. Either way it is locked while
// it has a name (see removeLeftovers).
struct NewFile {
    Fd fd;
    std::string name;  // empty while it has none
};

// Whether the kernel or the file system lacks what a nameless file needs:
// then a named one takes its place.
bool noNamelessFiles(const FileStatus& s) {
    const int e = s.errnum();
    return e == EOPNOTSUPP || e == EISDIR || e == EINVAL;
}

// Whether the kernel refused the name of a nameless file: no /proc, or a
// file system that does not link it.
bool cannotNameNameless(const FileStatus& s) {
    const int e = s.errnum();
    return e == ENOENT || e == EPERM || e == EXDEV || e == EOPNOTSUPP;
}

struct CreatedFile {
    NewFile file;
    FileStatus status;
};

CreatedFile createNewFile(const Replacement& r, bool nameless, mode_t mode) {
    CreatedFile c{{}, FileStatus::success()};
    if (nameless) {
        c.file.fd = Fd(::openat(r.dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    } else {
        for (int tries = 0; tries < 100 && !c.file.fd.ok(); ++tries) {
            c.file.name = tempName(r.prefix, false);
            c.file.fd = Fd(::openat(r.dirFd, c.file.name.c_str(),
                                    O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode));
            if (!c.file.fd.ok() && errno != EEXIST) break;
        }
    }
    if (!c.file.fd.ok()) {
        c.status = FileStatus::systemError(errno);
        c.file.name.clear();
        return c;
    }
    // Nobody else can hold the lock of a file so new but a remover of
    // leftovers for an instant; a file system without locks has no removers
    // to fear either.
    if (const FileStatus locked = lockWithin(c.file.fd.get(), LockKind::Exclusive, kLockPatience);
        locked.errnum() == EWOULDBLOCK) {
        c.status = locked;
        if (!c.file.name.empty()) ::unlinkat(r.dirFd, c.file.name.c_str(), 0);
        c.file = {};
    }
    return c;
}

void discard(const Replacement& r, NewFile& f) {
    if (!f.name.empty()) ::unlinkat(r.dirFd, f.name.c_str(), 0);
    f.name.clear();
}

// Gives the new file the old one's mode exactly (the umask took from it at
// the creation; a file system without modes keeps its own), group and
// extended attributes. False when the group or an attribute cannot be
// given.
bool takeOverOldFile(const Replacement& r, const NewFile& f, mode_t mode) {
    ::fchmod(f.fd.get(), mode);
    if (r.old == nullptr) return true;
    struct stat now {};
    const bool groupKept =
        ::fstat(f.fd.get(), &now) == 0 &&
        (now.st_gid == r.old->st_gid || ::fchown(f.fd.get(), -1, r.old->st_gid) == 0);
    if (!groupKept) return false;
    // Changing the group may have cleared the set-group-ID bit.
    ::fchmod(f.fd.get(), mode);
    return copyAttributes(r.target.c_str(), f.fd.get());
}

// The complete nameless file gets its name through its entry in /proc (a
// link from the descriptor itself needs a privilege the game lacks).
FileStatus nameNamelessFile(const Replacement& r, NewFile& f) {
    const std::string self = "/proc/self/fd/" + std::to_string(f.fd.get());
    for (int tries = 0; tries < 100; ++tries) {
        const std::string name = tempName(r.prefix, true);
        if (::linkat(AT_FDCWD, self.c_str(), r.dirFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            f.name = name;
            return FileStatus::success();
        }
        if (errno != EEXIST) return FileStatus::systemError(errno);
    }
    return FileStatus::systemError(EEXIST);
}

// Writes `bytes` to a new file in the directory and renames it over the
// file. Nothing (std::nullopt) when a new file would lose the old one's
// group or attributes: then nothing has been changed, and the file is to be
// written in place.
std::optional<FileStatus> replaceByRename(const Replacement& r, std::string_view bytes) {
    const mode_t mode = r.old != nullptr ? (r.old->st_mode & 07777) : newFileMode();
    for (const bool nameless : {true, false}) {
        CreatedFile created = createNewFile(r, nameless, mode);
        if (nameless && noNamelessFiles(created.status)) continue;
        if (!created.status.ok()) return created.status;
        NewFile& f = created.file;
        if (!takeOverOldFile(r, f, mode)) {
            discard(r, f);
            return std::nullopt;
        }
        FileStatus status = writeAll(f.fd.get(), bytes);
        if (status.ok()) status = syncToDisk(f.fd.get());
        if (status.ok() && nameless) {
            status = nameNamelessFile(r, f);
            if (cannotNameNameless(status)) continue;
        }
        if (status.ok() && ::renameat(r.dirFd, f.name.c_str(), r.dirFd, r.name.c_str()) != 0)
            status = FileStatus::systemError(errno);
        if (!status.ok()) {
            discard(r, f);
            return status;
        }
        // Closed only once renamed: the file is never unlocked under a
        // temporary name.
        if (const int closeError = f.fd.close(); closeError != 0)
            return FileStatus::systemError(closeError);
        // The new name reaches the disk with the directory; the save is
        // complete and in place either way, so a failure here is not
        // reported.
        ::fsync(r.dirFd);
        return FileStatus::success();
    }
    return FileStatus::systemError(EOPNOTSUPP);
}

// pread() from the start until `length` bytes are in.
FileStatus readAll(int fd, std::string& into, std::size_t length) {
    into.resize(length);
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, into.data() + got, length - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileStatus::systemError(errno);
        if (n == 0) break;  // shorter than it said: what there is
        got += static_cast<std::size_t>(n);
    }
    into.resize(got);
    return FileStatus::success();
}

// Whether a file-size limit of the process lets the file reach `size`.
bool sizeAllowed(off_t size) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
    return static_cast<rlim_t>(size) <= limit.rlim_cur;
}

// The old contents back over a failed write in place, as far as the disk
// lets them: `old`, the old bytes from the start (all of them, or those
// that the new ones covered), and the old length.
void putBack(int fd, std::string_view old, off_t oldSize) {
    if (!writeAll(fd, old, 0).ok()) return;
    if (::ftruncate(fd, oldSize) != 0) return;
    ::fsync(fd);
}

// The longest old file that is kept whole in memory to be put back; no
// save comes near it. Of a longer one only the bytes that the new ones
// cover are kept, and its tail is cut only once the new bytes are on the
// disk.
constexpr off_t kMostPutBack = 1 << 20;

// Writes `bytes` over the file itself, which keeps its owner, mode, links
// and attributes. What can fail for want of room is tried before the first
// old byte changes: the file-size limit against the new size, and the room
// of a file that grows. Whatever fails after that (a disk that errs, a file
// system that needs new room to overwrite) gets the old bytes put back
// before the failure is reported, so the old save stays whole either way.
FileStatus writeInPlace(const fs::path& target, std::string_view bytes) {
    // Read too, for the old bytes; a save that only may be written is
    // written without them to put back.
    bool canPutBack = true;
    Fd fd(::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.ok() && errno == EACCES) {
        canPutBack = false;
        fd = Fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    }
    if (!fd.ok()) return FileStatus::systemError(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return FileStatus::systemError(errno);
    if (!S_ISREG(st.st_mode)) return FileStatus::systemError(EACCES);
    // Locked until closed: two programs writing the file at once write one
    // after the other, and a reader that takes a shared lock never sees it
    // half-written. A lock that another program keeps past the wait leaves
    // the file as it is, in use.
    if (const FileStatus locked = lockWithin(fd.get(), LockKind::Exclusive, kLockPatience);
        locked.errnum() == EWOULDBLOCK)
        return locked;
    if (::fstat(fd.get(), &st) != 0) return FileStatus::systemError(errno);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    const auto size = static_cast<off_t>(bytes.size());
    const off_t oldSize = st.st_size;

    if (!sizeAllowed(size)) return FileStatus::systemError(EFBIG);
    std::string old;
    if (canPutBack) {
        const off_t kept = oldSize <= kMostPutBack ? oldSize : std::min(size, oldSize);
        if (const FileStatus read = readAll(fd.get(), old, static_cast<std::size_t>(kept));
            !read.ok())
            return read;
    }
    if (size > oldSize) {
        const int e = ::posix_fallocate(fd.get(), 0, size);
        if (e != 0 && e != EOPNOTSUPP && e != EINVAL) {
            if (::ftruncate(fd.get(), oldSize) != 0) {
                // The old length could not be given back; the error stands.
            }
            return FileStatus::systemError(e);
        }
    }
    // The new bytes on the disk first, then the old tail cut off.
    FileStatus status = writeAll(fd.get(), bytes, 0);
    if (status.ok()) status = syncToDisk(fd.get());
    if (status.ok() && size < oldSize) {
        if (::ftruncate(fd.get(), size) != 0) status = FileStatus::systemError(errno);
        if (status.ok()) status = syncToDisk(fd.get());
    }
    if (!status.ok() && canPutBack) putBack(fd.get(), old, oldSize);
    const int closeError = fd.close();
    if (status.ok() && closeError != 0) status = FileStatus::systemError(closeError);
    return status;
}

}  // namespace

DurableWrite writeDurably(const fs::path& file, std::string_view bytes,
                          std::string_view tempPrefix) {
    const FileSizeSignalIgnored noSignal;

    // A name that is a link: the game is saved where the link points, and
    // the link stays.
    DurableWrite result{file, FileStatus::success()};
    fs::path& target = result.target;
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    const auto ended = [&](FileStatus status) {
        result.status = status;
        return result;
    };

    struct stat st {};
    bool exists = false;
    if (::stat(target.c_str(), &st) == 0) {
        exists = true;
        if (S_ISDIR(st.st_mode)) return ended(FileStatus::systemError(EISDIR));
        // A device or a pipe is not a saved game and is not written.
        if (!S_ISREG(st.st_mode)) return ended(FileStatus::notRegular());
        // The old save is replaced only where it could have been written.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return ended(FileStatus::systemError(errno));
    } else if (errno != ENOENT) {
        return ended(FileStatus::systemError(errno));
    }

    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirFd.ok()) return ended(FileStatus::systemError(errno));
    const bool dirWritable = ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    if (dirWritable) removeLeftovers(dirFd.get(), tempPrefix);

    // A new file replaces the old one by a rename, so that a save cut short
    // leaves the old one whole, but only where that loses nothing: the
    // directory takes a new file, the save has no other links that would
    // keep the old game, and it is the player's own (a new file would be).
    // Anywhere else the file is written in place. (A file that another save
    // replaced by a rename just then is seen with no link left: the name
    // holds that save's new file, which has no other links either.)
    const bool byRename = !exists || (dirWritable && st.st_nlink <= 1 && st.st_uid == ::geteuid());
    if (byRename) {
        const Replacement r{dirFd.get(), target.filename(), tempPrefix, target,
                            exists ? &st : nullptr};
        if (const std::optional<FileStatus> replaced = replaceByRename(r, bytes))
            return ended(*replaced);
    }
    return ended(writeInPlace(target, bytes));
}

}  // namespace korvan
