#include "platform/durable_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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

// write() until every byte is out; 0, or the errno of the failure.
int writeAll(int fd, const std::string& bytes, bool atStart) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = atStart ? ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                             static_cast<off_t>(done))
                                  : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Temporary files: the caller's prefix and six letters or digits.
constexpr std::string_view kTempLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTempRandom = 6;

std::string tempName(std::string_view prefix) {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kTempLetters.size() - 1);
    std::string name(prefix);
    for (std::size_t i = 0; i < kTempRandom; ++i) name += kTempLetters[pick(random)];
    return name;
}

bool isTempName(std::string_view name, std::string_view prefix) {
    return name.size() == prefix.size() + kTempRandom && name.starts_with(prefix) &&
           name.substr(prefix.size()).find_first_not_of(kTempLetters) == std::string_view::npos;
}

// A temporary file left alone for this long without its lock is the
// leftover of a save that died. A live save holds the lock on its file from
// the moment it has a name; the age only covers the instant between the
// creation of a named file and its lock.
constexpr time_t kLeftoverAge = 30;

// Removes the temporary files of saves that died midway in the directory
// (killed, the power gone): the game's own, old enough, and unlocked.
void removeLeftovers(int dirFd, std::string_view prefix) {
    std::vector<std::string> names;
    {
        const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (listFd < 0) return;
        DIR* dir = ::fdopendir(listFd);
        if (dir == nullptr) {
            ::close(listFd);
            return;
        }
        while (const dirent* e = ::readdir(dir))
            if (isTempName(e->d_name, prefix)) names.emplace_back(e->d_name);
        ::closedir(dir);
    }
    const time_t now = ::time(nullptr);
    for (const std::string& name : names) {
        struct stat st {};
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (now - st.st_mtime < kLeftoverAge) continue;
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

// How a replacement by rename ended.
enum class Replaced {
    Done,         // the new file is in place, or `err` says why not
    CannotName,   // the nameless file could not be given a name: try a named one
    KeepInPlace,  // the old file's group or attributes would be lost: nothing done
};

// Writes `bytes` to a new file in the directory and renames it over `name`.
// The new file is nameless until it is complete where the file system can
// do that, and named with the prefix and six letters or digits otherwise; either way it is
// locked while it has a name (see removeLeftovers). `old` is the file that
// is replaced, if there is one: the new file takes its mode, group and
// extended attributes.
Replaced replaceByRename(int dirFd, std::string_view prefix, const std::string& name,
                         const std::string& bytes, const fs::path& target, const struct stat* old,
                         bool nameless, int& err) {
    const mode_t mode = old != nullptr ? (old->st_mode & 07777) : newFileMode();
    err = 0;
    std::string temp;
    Fd fd;
    if (nameless) {
        fd = Fd(::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (!fd.ok()) {
            // The kernel or the file system has no nameless files.
            if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
                return Replaced::CannotName;
            err = errno;
            return Replaced::Done;
        }
    } else {
        for (int tries = 0; tries < 100 && !fd.ok(); ++tries) {
            temp = tempName(prefix);
            fd = Fd(::openat(dirFd, temp.c_str(),
                             O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode));
            if (!fd.ok() && errno != EEXIST) break;
        }
        if (!fd.ok()) {
            err = errno;
            return Replaced::Done;
        }
    }
    ::flock(fd.get(), LOCK_EX);
    auto dropTemp = [&] {
        if (!temp.empty()) ::unlinkat(dirFd, temp.c_str(), 0);
    };

    // The mode exactly as it was (the umask took from it at the creation); a
    // file system without modes keeps its own.
    ::fchmod(fd.get(), mode);
    if (old != nullptr) {
        struct stat now {};
        const bool groupKept =
            ::fstat(fd.get(), &now) == 0 &&
            (now.st_gid == old->st_gid || ::fchown(fd.get(), -1, old->st_gid) == 0);
        if (!groupKept || (::fchmod(fd.get(), mode), !copyAttributes(target.c_str(), fd.get()))) {
            dropTemp();
            return Replaced::KeepInPlace;
        }
    }

    err = writeAll(fd.get(), bytes, false);
    if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
    if (err == 0 && nameless) {
        // The complete file gets its name through its entry in /proc (a link
        // from the descriptor itself needs a privilege the game lacks).
        const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
        for (int tries = 0; tries < 100; ++tries) {
            temp = tempName(prefix);
            if (::linkat(AT_FDCWD, self.c_str(), dirFd, temp.c_str(), AT_SYMLINK_FOLLOW) == 0)
                break;
            const int linkErr = errno;
            temp.clear();
            if (linkErr == EEXIST) continue;
            // No /proc, or a file system that refuses it.
            if (linkErr == ENOENT || linkErr == EPERM || linkErr == EXDEV || linkErr == EOPNOTSUPP)
                return Replaced::CannotName;
            err = linkErr;
            break;
        }
        if (err == 0 && temp.empty()) err = EEXIST;
    }
    if (err == 0 && ::renameat(dirFd, temp.c_str(), dirFd, name.c_str()) != 0) err = errno;
    if (err != 0) {
        dropTemp();
        return Replaced::Done;
    }
    // Closed only once renamed: the file is never unlocked under a
    // temporary name.
    err = fd.close();
    // The new name reaches the disk with the directory; the save is complete
    // and in place either way, so a failure here is not reported.
    ::fsync(dirFd);
    return Replaced::Done;
}

// Writes `bytes` over the file itself, which keeps its owner, mode, links
// and attributes: the room for the new contents is taken first, so that a
// full disk or a size limit fails before the old save is touched.
int writeInPlace(const fs::path& target, const std::string& bytes) {
    Fd fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.ok()) return errno;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return EACCES;
    // Locked until closed: two programs writing the file at once write one
    // after the other, and a reader that takes a shared lock never sees it
    // half-written.
    while (::flock(fd.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
    if (::fstat(fd.get(), &st) != 0) return errno;
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    const auto size = static_cast<off_t>(bytes.size());
    if (size > st.st_size) {
        const int e = ::posix_fallocate(fd.get(), 0, size);
        if (e != 0 && e != EOPNOTSUPP && e != EINVAL) {
            if (::ftruncate(fd.get(), st.st_size) != 0) {
                // The old length could not be given back; the error stands.
            }
            return e;
        }
    }
    int err = writeAll(fd.get(), bytes, true);
    if (err == 0 && ::ftruncate(fd.get(), size) != 0) err = errno;
    if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
    const int closeErr = fd.close();
    return err != 0 ? err : closeErr;
}

}  // namespace

DurableWrite writeDurably(const fs::path& file, const std::string& bytes,
                          std::string_view tempPrefix) {
    const FileSizeSignalIgnored noSignal;

    // A name that is a link: the game is saved where the link points, and
    // the link stays.
    fs::path target = file;
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }

    DurableWrite result;
    result.target = target;
    const auto failed = [&](int err) {
        result.error = err;
        return result;
    };
    struct stat st {};
    bool exists = false;
    if (::stat(target.c_str(), &st) == 0) {
        exists = true;
        if (S_ISDIR(st.st_mode)) return failed(EISDIR);
        // A device or a pipe is not a saved game and is not written.
        if (!S_ISREG(st.st_mode)) {
            result.notRegular = true;
            return result;
        }
        // The old save is replaced only where it could have been written.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return failed(errno);
    } else if (errno != ENOENT) {
        return failed(errno);
    }

    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string name = target.filename();
    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirFd.ok()) return failed(errno);
    const bool dirWritable = ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    if (dirWritable) removeLeftovers(dirFd.get(), tempPrefix);

    // A new file replaces the old one by a rename, so that a save cut short
    // leaves the old one whole, but only where that loses nothing: the
    // directory takes a new file, the save has no other links that would
    // keep the old game, and it is the player's own (a new file would be).
    // Anywhere else the file is written in place.
    const bool byRename = !exists || (dirWritable && st.st_nlink == 1 && st.st_uid == ::geteuid());
    int err = 0;
    Replaced how = Replaced::KeepInPlace;
    if (byRename) {
        const struct stat* old = exists ? &st : nullptr;
        how = replaceByRename(dirFd.get(), tempPrefix, name, bytes, target, old, true, err);
        if (how == Replaced::CannotName)
            how = replaceByRename(dirFd.get(), tempPrefix, name, bytes, target, old, false, err);
    }
    if (how == Replaced::KeepInPlace) err = writeInPlace(target, bytes);
    return failed(err);
}

}  // namespace korvan
