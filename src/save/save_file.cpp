#include "save/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "world/number.h"
#include "world/text_file.h"

namespace korvan {

namespace fs = std::filesystem;

namespace {

// Visits the saved fields of `s` in the order of their lines in the file:
// `v` gets each number field (std::int16_t) and each text field (Text).
template <class State, class Visitor>
void visitSavedFields(State& s, Visitor&& v) {
    v(s.location);                           // 1
    v(s.money);                              // 2
    v(s.itemCount);                          // 3
    v(s.score);                              // 4
    v(s.bookPresent);                        // 5
    v(s.corpseNoteState);                    // 6
    v(s.corpseState);                        // 7
    v(s.stonesIntact);                       // 8
    v(s.reserved1);                          // 9
    v(s.deadCardState);                      // 10
    v(s.creditCardState);                    // 11
    v(s.smugglerState);                      // 12
    v(s.shovelState);                        // 13
    v(s.reserved2);                          // 14
    v(s.reserved3);                          // 15
    v(s.reserved4);                          // 16
    v(s.killerPresent);                      // 17
    v(s.reserved6);                          // 18: reserved6 comes before reserved5
    v(s.reserved5);                          // 19
    for (auto& slot : s.inventory) v(slot);  // 20-29: slots 1 to 10
    v(s.slovakPolicemanPresent);             // 30
    v(s.russianPolicemanPresent);            // 31
    v(s.ticketBought);                       // 32
    v(s.reserved7);                          // 33
    v(s.bossState);                          // 34
    v(s.briefcaseState);                     // 35
    v(s.day);                                // 36
    v(s.clock);                              // 37
    v(s.policeCalled);                       // 38
    v(s.crimeSceneState);                    // 39
    v(s.fakeCardState);                      // 40
    v(s.bossNumberKnown);                    // 41
    v(s.cardCodeState);                      // 42
    v(s.moscowTripState);                    // 43
    v(s.bossMeetingState);                   // 44
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

bool parentExists(const fs::path& file) {
    fs::path dir = file.parent_path();
    if (dir.empty()) return true;
    std::error_code ec;
    return fs::is_directory(dir, ec);
}

// write() until every byte is out; false with errno set on a failure.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string savedGameText(const GameState& s) {
    std::string out;
    visitSavedFields(s, Overloaded{
                            [&](std::int16_t n) { out += std::to_string(n) + "\r\n"; },
                            [&](const Text& t) { out += t + "\r\n"; },
                        });
    return out;
}

std::int16_t readSavedGame(const fs::path& file, GameState& s) {
    std::error_code ec;
    // A directory opens for reading but cannot be read; the disk refused such
    // a name as access denied.
    if (fs::is_directory(file, ec)) return ioErrorOf(EISDIR, file, false);
    TextFileReader in(file);
    if (!in.isOpen()) return ioErrorOf(in.error(), file, false);
    visitSavedFields(s, Overloaded{
                            [&](std::int16_t& n) { n = parseNumber(in.readLine()); },
                            [&](Text& t) { t = in.readLine(); },
                        });
    if (in.failed()) return io::DiskRead;
    return io::Ok;
}

std::int16_t writeSavedGame(const fs::path& file, const std::string& bytes) {
    // A name that is a link: the game is saved where the link points, and
    // the link stays.
    fs::path target = file;
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }

    mode_t mode = newFileMode();
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return ioErrorOf(EISDIR, target, true);
        // The old save is replaced only where it could have been written.
        if (::access(target.c_str(), W_OK) != 0) return ioErrorOf(errno, target, true);
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return ioErrorOf(errno, target, true);
    }

    const fs::path dir = target.parent_path();
    std::string temp = (dir.empty() ? fs::path(".") : dir) / ".korvan2-save-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return ioErrorOf(errno, target, true);

    int err = 0;
    ::fchmod(fd, mode);  // a file system without modes keeps its own
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return ioErrorOf(err, target, true);
    }

    // The new name itself reaches the disk with the directory; the save is
    // complete and in place either way, so a failure here is not reported.
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return io::Ok;
}

std::int16_t ioErrorOf(int err, const fs::path& file, bool writing) {
    switch (err) {
        case 0: return io::Ok;
        case ENOENT: return parentExists(file) ? io::FileNotFound : io::PathNotFound;
        case ENOTDIR: return io::PathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR: return io::AccessDenied;
        case EROFS: return io::WriteProtected;
        case EIO: return writing ? io::DiskWrite : io::DiskRead;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return io::DiskWrite;
        default: return io::OtherFailure;
    }
}

}  // namespace korvan
