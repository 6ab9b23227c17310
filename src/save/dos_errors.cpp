#include "save/dos_errors.h"

#include <cerrno>
#include <system_error>

namespace korvan {

namespace fs = std::filesystem;

namespace {

bool parentExists(const fs::path& file) {
    fs::path dir = file.parent_path();
    // A bare name such as "a.sav" lies in the current directory.
    if (dir.empty()) return true;
    std::error_code ec;
    return fs::is_directory(dir, ec);
}

}  // namespace

std::int16_t ioErrorOf(int err, const fs::path& file, bool writing) {
    switch (err) {
        case 0: return io::Ok;
        case ENOENT: return parentExists(file) ? io::FileNotFound : io::PathNotFound;
        case ENOTDIR: return io::PathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR:
        case ENXIO:  // a socket, a device without its driver
        // Held locked by another program past the wait: DOS's own number for
        // a file in use (32, a sharing violation) is not among those the
        // result screen knows.
        case EWOULDBLOCK: return io::AccessDenied;
        case EROFS: return io::WriteProtected;
        case EIO: return writing ? io::DiskWrite : io::DiskRead;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return io::DiskWrite;
        default: return io::OtherFailure;
    }
}

}  // namespace korvan
