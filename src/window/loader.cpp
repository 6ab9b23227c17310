/*
 * Finds the window module among a list of directories, loads it with dlopen and calls its entry
 * function to get the backend. Places beside the executable are tried first, each only after a
 * check of ownership and write permissions; the configured install directory comes last and skips
 * that check. A refused place does not stop the search, but a module that fails to load or lacks
 * the entry function does. Messages are built as clauses that the final exception puts together.
 */
#include "window/loader.h"

#include <dlfcn.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "language/system_reason.h"
#include "language/texts.h"

#ifndef KORVAN2_INSTALL_MODULE_DIR
#define KORVAN2_INSTALL_MODULE_DIR "/usr/local/lib/korvan2"
#endif

namespace korvan {

namespace fs = std::filesystem;

namespace {

// Declared ahead because whyNotTrusted() uses it above its definition.
std::string reason(int error);

// Whether the group of `st` is its owner's own: the owner's login group, of
// the owner's name, with no one else in it.
bool ownersOwnGroup(const struct stat& st) {
    const passwd* owner = ::getpwuid(st.st_uid);
    // The group must be the owner's login group and, below, bear the owner's name; a shared login
    // group such as "users" fails on the name.
    if (owner == nullptr || owner->pw_gid != st.st_gid) return false;
    const std::string name = owner->pw_name;
    const group* g = ::getgrgid(st.st_gid);
    if (g == nullptr || name != g->gr_name) return false;
    // The group's list usually leaves out those who have it as their login group, so it may well
    // be empty; an entry for the owner does no harm.
    for (char** member = g->gr_mem; *member != nullptr; ++member)
        if (name != *member) return false;
    return true;
}

// Why `path` (a directory or a file, `what` in the clause) may not be
// trusted, or nothing.
std::optional<std::string> whyNotTrusted(const fs::path& path, bool directory) {
    const std::string name = path.string();
    struct stat st {};
    // stat follows links, so for a link the owner and mode examined are those of its target.
    if (::stat(path.c_str(), &st) != 0)
        return fill(directory ? "adresár {path} sa nedá preskúmať ({why})"_m
                              : "súbor {path} sa nedá preskúmať ({why})"_m,
                    {{"path", name}, {"why", reason(errno)}});
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return fill(directory ? "adresár {path} patrí inému používateľovi"_m
                              : "súbor {path} patrí inému používateľovi"_m,
                    {{"path", name}});
    // Mode 0775 passes when the group is the owner's own and counts as writable by others when it
    // is not; 0777 is refused whatever the group.
    const bool othersWrite =
        (st.st_mode & S_IWOTH) != 0 || ((st.st_mode & S_IWGRP) != 0 && !ownersOwnGroup(st));
    if (othersWrite)
        return fill(directory ? "do adresára {path} môže zapisovať aj niekto iný"_m
                              : "do súboru {path} môže zapisovať aj niekto iný"_m,
                    {{"path", name}});
    return std::nullopt;
}

std::string reason(int error) {
    // The game's own wording comes first, the system's message where it has none.
    if (const auto ours = ourReason(error)) return std::string(*ours);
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
    // For a program in /usr/games the order becomes /usr/games, /usr/lib/games/korvan2,
    // /usr/lib/korvan2; for one in /usr/bin, lib/korvan2 stays ahead.
    if (binDir.filename() == "games") std::swap(dirs[1], dirs[2]);
    return dirs;
}

// Checks the directory, then the file, then the directory that a link leads to, and returns the
// first objection.
std::optional<std::string> whyNotLoaded(const fs::path& dir, const fs::path& file) {
    if (auto why = whyNotTrusted(dir, true)) return why;
    if (auto why = whyNotTrusted(file, false)) return why;
    // A link: where it leads, and the directory there.
    std::error_code ec;
    const fs::path real = fs::canonical(file, ec);
    if (ec)
        return fill("súbor {path} sa nedá preskúmať ({why})"_m,
                    {{"path", file.string()}, {"why", reason(ec.value())}});
    // Both sides are resolved, so a `dir` that is itself reached through a link does not count as
    // a different place. If `dir` cannot be resolved the result is an empty path, the two differ,
    // and the real directory is checked.
    if (real.parent_path() != fs::canonical(dir, ec)) {
        if (auto why = whyNotTrusted(real.parent_path(), true)) return why;
    }
    return std::nullopt;
}

std::unique_ptr<Backend> openWindowModule(const WindowSettings& settings,
                                          const WindowModulePlaces& places) {
    std::vector<fs::path> dirs = places.beside;
    if (!places.installed.empty()) dirs.push_back(places.installed);
    // Keeps the first refusal only; it is reported if no later place supplies a module.
    std::optional<std::string> refused;
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        const fs::path& dir = dirs[i];
        const fs::path file = dir / kWindowModule;
        std::error_code ec;
        // With the error code given, a missing or unreadable place counts as holding no module
        // instead of throwing.
        if (!fs::is_regular_file(file, ec)) continue;
        // The install directory was appended after the places beside the program, so the index
        // tells them apart.
        const bool beside = i < places.beside.size();
        if (beside) {
            if (auto why = whyNotLoaded(dir, file)) {
                if (!refused)
                    refused = fill("modul okna {file} hra nenačíta: {why}"_m,
                                   {{"file", file.string()}, {"why", *why}});
                continue;
            }
        }
        // Loaded for good: the window's code runs until the program ends.
        void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            // dlerror clears its message when read, so it is called once and the result kept.
            const char* why = ::dlerror();
            throw std::runtime_error(
                why ? fill("Okno sa nedá otvoriť: modul okna {file} sa nedá načítať: {why}."_m,
                           {{"file", file.string()}, {"why", why}})
                    : fill("Okno sa nedá otvoriť: modul okna {file} sa nedá načítať."_m,
                           {{"file", file.string()}}));
        }
        using Open = Backend* (*)(const WindowSettings*);
        const auto open = reinterpret_cast<Open>(::dlsym(module, kWindowModuleEntry));
        if (open == nullptr)
            throw std::runtime_error(
                fill("Okno sa nedá otvoriť: modul okna {file} nie je modulom tejto hry."_m,
                     {{"file", file.string()}}));
        // The module's entry function releases its own unique_ptr, so ownership passes to the
        // caller here.
        return std::unique_ptr<Backend>(open(&settings));
    }
    // Reached only when no place gave a module; a refusal is reported in preference to a missing
    // module, since it names a file that does exist.
    if (refused)
        throw std::runtime_error(fill("Okno sa nedá otvoriť: {why}. Hra hľadala modul v {dirs}."_m,
                                      {{"why", *refused}, {"dirs", listed(dirs)}}));
    throw std::runtime_error(
        fill("Okno sa nedá otvoriť: chýba modul okna {file} (hra je nainštalovaná bez okna)."_m,
             {{"file", kWindowModule}}));
}

std::unique_ptr<Backend> openWindowModule(const WindowSettings& settings) {
    WindowModulePlaces places;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, `beside` stays empty and only the install directory is searched.
    if (!ec) places.beside = windowModuleDirsBeside(exe);
    places.installed = KORVAN2_INSTALL_MODULE_DIR;
    return openWindowModule(settings, places);
}

}  // namespace korvan
