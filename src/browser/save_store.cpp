#include "browser/save_store.h"
#include "language/texts.h"

#include <dirent.h>
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <vector>

// The page's side (site/front.js) mounts and writes back; both return once
// IndexedDB is done. Once mounted, the file system shows the game nothing
// but its saved games and its data: a path outside them fails with
// `missing`, the error of a file whose directory is not there.
EM_ASYNC_JS(int, korvan_mount_saves, (const char* dir, const char* data, int missing), {
    return await Module.korvan.mountSaves(UTF8ToString(dir), UTF8ToString(data), missing);
});
EM_ASYNC_JS(void, korvan_sync_saves, (), { await Module.korvan.syncSaves(); });

namespace korvan {

SaveStore::SaveStore(std::string dir, const std::string& dataDir) : dir_(std::move(dir)) {
    if (korvan_mount_saves(dir_.c_str(), dataDir.c_str(), ENOENT) == 0 ||
        ::chdir(dir_.c_str()) != 0)
        throw std::runtime_error(
            std::string("Úložisko prehliadača pre uložené hry sa nedá otvoriť."_m));
    synced_ = signature();
}

namespace {

// The FNV-1a hash of the file at `path`, or 0 when it cannot be read.
// (POSIX reads: a stream would bring the whole of iostreams into the page.)
std::uint64_t contentsHash(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::uint64_t hash = 14695981039346656037u;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211u;
        }
    }
    ::close(fd);
    return hash;
}

}  // namespace

// The file system's times count whole seconds here, and a save written in
// place keeps its file number: a second save in the same second, of the
// same size, shows only in the contents.
std::string SaveStore::signature() const {
    std::vector<std::string> entries;
    if (DIR* d = ::opendir(dir_.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            const std::string path = dir_ + "/" + name;
            struct stat st {};
            if (::stat(path.c_str(), &st) != 0) continue;
            entries.push_back(name + '\0' + std::to_string(st.st_ino) + ' ' +
                              std::to_string(st.st_size) + ' ' + std::to_string(st.st_mtime) + ' ' +
                              std::to_string(st.st_mode) + ' ' +
                              std::to_string(S_ISREG(st.st_mode) ? contentsHash(path) : 0));
        }
        ::closedir(d);
    }
    std::sort(entries.begin(), entries.end());
    std::string all;
    for (const auto& e : entries) all += e + '\n';
    return all;
}

bool SaveStore::syncIfChanged() {
    std::string now = signature();
    if (now == synced_) return false;
    korvan_sync_saves();
    synced_ = std::move(now);
    return true;
}

bool SaveStore::holds(std::string_view bytes) const {
    bool found = false;
    if (DIR* d = ::opendir(dir_.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string path = dir_ + "/" + e->d_name;
            struct stat st {};
            if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
                static_cast<std::size_t>(st.st_size) != bytes.size())
                continue;
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            std::string contents(bytes.size(), '\0');
            const ssize_t got = ::read(fd, contents.data(), contents.size());
            ::close(fd);
            if (got == static_cast<ssize_t>(bytes.size()) && contents == bytes) {
                found = true;
                break;
            }
        }
        ::closedir(d);
    }
    return found;
}

}  // namespace korvan
