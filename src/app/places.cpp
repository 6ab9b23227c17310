/*
 * Settles which directory holds the saved games and which one the world is read from, given the
 * options and the environment. prepareSaveDir checks or creates the first. worldFor gets the
 * second either from --data-dir alone or by letting locateWorld search the list that
 * defaultDataDirs builds, with the same language subdirectory applied in both cases. Failures
 * leave as exceptions whose text is already worded for the player. Relative paths are kept
 * relative, so the results hold only while the current directory stays the same.
 */
#include "app/places.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "language/system_reason.h"
#include "language/texts.h"

#ifndef KORVAN2_INSTALL_DATA_DIR
// Must be a string literal; it is the last place searched.
#define KORVAN2_INSTALL_DATA_DIR "/usr/local/share/korvan2"
#endif

namespace korvan {

namespace fs = std::filesystem;

namespace {

// False for null, empty and relative values alike, and for "~/games", as no tilde is expanded.
bool absolute(const char* dir) { return dir != nullptr && dir[0] == '/'; }

// Creates `dir` and its missing parents, each with mode 0700.
void makeDirectories(const fs::path& dir) {
    fs::path partial;
    for (const fs::path& part : dir) {
        partial /= part;
        // For "/home/u/.local" this tries "/", "/home", "/home/u" and then the whole path. EEXIST
        // also comes back for a plain file of that name, so the caller must still check that the
        // result is a directory.
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        // Kept at once, because building the message may change errno.
        const int error = errno;
        throw PlaceError(withReason(
            fill("Adresár pre uložené hry {dir} sa nedá vytvoriť"_m, {{"dir", dir.string()}}),
            error));
    }
}

}  // namespace

// The pointers are borrowed from the environment and from getpwuid's static storage, so use them
// before either changes. An empty HOME counts as unset.
Environment Environment::ofProcess() {
    Environment env;
    env.xdgDataHome = std::getenv("XDG_DATA_HOME");
    env.home = std::getenv("HOME");
    if (env.home == nullptr || *env.home == '\0') {
        const passwd* account = ::getpwuid(::getuid());
        env.home = account != nullptr ? account->pw_dir : nullptr;
    }
    return env;
}

fs::path xdgSaveDir(const Environment& env) {
    if (absolute(env.xdgDataHome)) return fs::path(env.xdgDataHome) / "korvan2";
    if (absolute(env.home)) return fs::path(env.home) / ".local" / "share" / "korvan2";
    throw PlaceError(std::string(
        "Adresár pre uložené hry sa nedá určiť: XDG_DATA_HOME ani HOME nie je absolútna cesta."_m));
}

fs::path prepareSaveDir(const Options& options, const Environment& env) {
    if (options.saveDir) {
        const fs::path dir = *options.saveDir;
        struct stat st {};
        // stat follows symbolic links, so a link to a directory is accepted.
        if (::stat(dir.c_str(), &st) != 0) {
            if (errno == ENOENT)
                throw PlaceError(
                    fill("Adresár pre uložené hry {dir} neexistuje."_m, {{"dir", dir.string()}}));
            throw PlaceError(withReason(
                fill("Adresár pre uložené hry {dir} sa nedá otvoriť"_m, {{"dir", dir.string()}}),
                errno));
        }
        if (!S_ISDIR(st.st_mode))
            throw PlaceError(
                fill("Adresár pre uložené hry {dir} nie je adresár."_m, {{"dir", dir.string()}}));
        return dir;
    }
    if (options.xdgSaveDir) {
        const fs::path dir = xdgSaveDir(env);
        makeDirectories(dir);
        std::error_code ec;
        // With `ec` a failed check gives false instead of throwing a filesystem_error, so it ends
        // in the same PlaceError.
        if (!fs::is_directory(dir, ec))
            throw PlaceError(
                fill("Adresár pre uložené hry {dir} nie je adresár."_m, {{"dir", dir.string()}}));
        return dir;
    }
    return {};
}

std::vector<fs::path> dataDirsBeside(const fs::path& exe) {
    const fs::path binDir = exe.parent_path();
    const fs::path share = binDir.parent_path() / "share";
    std::vector<fs::path> dirs{binDir, share / "korvan2", share / "games" / "korvan2"};
    // /usr/games/korvan2 gives /usr/games, /usr/share/games/korvan2, /usr/share/korvan2; from
    // /usr/bin the last two stay in the order written above.
    if (binDir.filename() == "games") std::swap(dirs[1], dirs[2]);
    return dirs;
}

std::vector<fs::path> defaultDataDirs() {
    std::vector<fs::path> dirs;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, only the configured directory remains.
    if (!ec) dirs = dataDirsBeside(exe);
    dirs.emplace_back(KORVAN2_INSTALL_DATA_DIR);
    return dirs;
}

World locateWorld(const std::vector<fs::path>& dataDirs, const fs::path& subdir) {
    // The current directory first, as the game has always read it, then
    // the game's own data. The first directory that holds any of the files
    // must hold all four.
    std::vector<fs::path> candidates{fs::path(".")};
    candidates.insert(candidates.end(), dataDirs.begin(), dataDirs.end());
    // "." is replaced outright, giving "en" rather than "./en".
    if (!subdir.empty())
        for (fs::path& dir : candidates) dir = dir == "." ? subdir : dir / subdir;
    // The first hit is final: if its set is incomplete, later candidates are not tried.
    for (const auto& dir : candidates)
        if (holdsWorldFiles(dir)) return World::onlyFrom(dir);
    throw DataError(fill("Nenašiel som súbor s dátami hry: {file}."_m, {{"file", kExitsFile}}));
}

fs::path worldSubdir(Language language) {
    return language == Language::Slovak ? fs::path() : fs::path(codeOf(language));
}

World worldFor(const Options& options) {
    const fs::path subdir = worldSubdir(options.language);
    // No search and no fallback here. The empty case is kept apart because appending an empty path
    // would add a trailing slash.
    if (options.dataDir)
        return World::onlyFrom(subdir.empty() ? fs::path(*options.dataDir)
                                              : fs::path(*options.dataDir) / subdir);
    return locateWorld(defaultDataDirs(), subdir);
}

}  // namespace korvan
