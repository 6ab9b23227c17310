#include "browser/save_store.h"

#include <dirent.h>
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

// The page's side (site/front.js) mounts and writes back; both return once
// IndexedDB is done.
EM_ASYNC_JS(int, korvan_mount_saves, (const char* dir),
            { return await Module.korvan.mountSaves(UTF8ToString(dir)); });
EM_ASYNC_JS(void, korvan_sync_saves, (), { await Module.korvan.syncSaves(); });

namespace korvan {

SaveStore::SaveStore(std::string dir) : dir_(std::move(dir)) {
    if (korvan_mount_saves(dir_.c_str()) == 0 || ::chdir(dir_.c_str()) != 0)
        throw std::runtime_error("Úložisko prehliadača pre uložené hry sa nedá otvoriť.");
    synced_ = signature();
}

std::string SaveStore::signature() const {
    std::vector<std::string> entries;
    if (DIR* d = ::opendir(dir_.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            struct stat st {};
            if (::stat((dir_ + "/" + name).c_str(), &st) != 0) continue;
            entries.push_back(name + '\0' + std::to_string(st.st_ino) + ' ' +
                              std::to_string(st.st_size) + ' ' + std::to_string(st.st_mtime) + ' ' +
                              std::to_string(st.st_mode));
        }
        ::closedir(d);
    }
    std::sort(entries.begin(), entries.end());
    std::string all;
    for (const auto& e : entries) all += e + '\n';
    return all;
}

void SaveStore::syncIfChanged() {
    std::string now = signature();
    if (now == synced_) return;
    korvan_sync_saves();
    synced_ = std::move(now);
}

}  // namespace korvan
