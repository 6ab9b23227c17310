#include "window/loader.h"

#include <dlfcn.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "console/system_reason.h"

#ifndef KORVAN2_INSTALL_MODULE_DIR
#define KORVAN2_INSTALL_MODULE_DIR "/usr/local/lib/korvan2"
#endif

namespace korvan {

namespace fs = std::filesystem;

namespace {

std::string reason(int error);

// Whether the group of `st` is its owner's own: the owner's login group, of
// the owner's name, with no one else in it.
bool ownersOwnGroup(const struct stat& st) {
    const passwd* owner = ::getpwuid(st.st_uid);
    if (owner == nullptr || owner->pw_gid != st.st_gid) return false;
    const std::string name = owner->pw_name;
    const group* g = ::getgrgid(st.st_gid);
    if (g == nullptr || name != g->gr_name) return false;
    for (char** member = g->gr_mem; *member != nullptr; ++member)
        if (name != *member) return false;
    return true;
}

// Why `path` (a directory or a file, `what` in the clause) may not be
// trusted, or nothing.
std::optional<std::string> whyNotTrusted(const fs::path& path, bool directory) {
    const std::string what = (directory ? "adresár " : "súbor ") + path.string();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return what + " sa nedá preskúmať (" + reason(errno) + ")";
    if (st.st_uid != ::geteuid() && st.st_uid != 0) return what + " patrí inému používateľovi";
    const bool othersWrite =
        (st.st_mode & S_IWOTH) != 0 || ((st.st_mode & S_IWGRP) != 0 && !ownersOwnGroup(st));
    if (othersWrite)
        return std::string(directory ? "do adresára " : "do súboru ") + path.string() +
               " môže zapisovať aj niekto iný";
    return std::nullopt;
}

std::string reason(int error) {
    if (const auto ours = slovakReason(error)) return std::string(*ours);
    return std::system_category().message(error);
}

std::string listed(const std::vector<fs::path>& dirs) {
    std::string out;
    for (const fs::path& d : dirs) out += (out.empty() ? "" : ", ") + d.string();
    return out;
}

}  // namespace

std::vector<fs::path> windowModuleDirsBeside(const fs::path& exe) {
    const fs::path binDir = exe.parent_path();
    const fs::path lib = binDir.parent_path() / "lib";
    std::vector<fs::path> dirs{binDir, lib / "korvan2", lib / "games" / "korvan2"};
    if (binDir.filename() == "games") std::swap(dirs[1], dirs[2]);
    return dirs;
}

std::optional<std::string> whyNotLoaded(const fs::path& dir, const fs::path& file) {
    if (auto why = whyNotTrusted(dir, true)) return why;
    if (auto why = whyNotTrusted(file, false)) return why;
    // A link: where it leads, and the directory there.
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec) return "súbor " + file.string() + " sa nedá preskúmať (" + reason(ec.value()) + ")";
    if (real.parent_path() != fs::canonical(dir, ec)) {
        if (auto why = whyNotTrusted(real.parent_path(), true)) return why;
    }
    return std::nullopt;
}

std::unique_ptr<Backend> openWindowModule(const WindowSettings& settings,
                                          const WindowModulePlaces& places) {
    const std::string cannot = "Okno sa nedá otvoriť: ";
    std::vector<fs::path> dirs = places.beside;
    if (!places.installed.empty()) dirs.push_back(places.installed);
    std::optional<std::string> refused;
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        const fs::path& dir = dirs[i];
        const fs::path file = dir / kWindowModule;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        const bool beside = i < places.beside.size();
        if (beside) {
            if (auto why = whyNotLoaded(dir, file)) {
                if (!refused) refused = "modul okna " + file.string() + " hra nenačíta: " + *why;
                continue;
            }
        }
        // Loaded for good: the window's code runs until the program ends.
        void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* why = ::dlerror();
            throw std::runtime_error(cannot + "modul okna " + file.string() + " sa nedá načítať" +
                                     (why ? std::string(": ") + why : "") + ".");
        }
        using Open = Backend* (*)(const WindowSettings*);
        const auto open = reinterpret_cast<Open>(::dlsym(module, kWindowModuleEntry));
        if (open == nullptr)
            throw std::runtime_error(cannot + "modul okna " + file.string() +
                                     " nie je modulom tejto hry.");
        return std::unique_ptr<Backend>(open(&settings));
    }
    if (refused)
        throw std::runtime_error(cannot + *refused + ". Hra hľadala modul v " + listed(dirs) + ".");
    throw std::runtime_error(cannot + "chýba modul okna " + kWindowModule +
                             " (hra je nainštalovaná bez okna).");
}

std::unique_ptr<Backend> openWindowModule(const WindowSettings& settings) {
    WindowModulePlaces places;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) places.beside = windowModuleDirsBeside(exe);
    places.installed = KORVAN2_INSTALL_MODULE_DIR;
    return openWindowModule(settings, places);
}

}  // namespace korvan
