/*
 * Settles where saved games go and which world files are read. Environment::ofProcess gathers the
 * variables, xdgSaveDir only computes a path from them, and prepareSaveDir is the step that checks
 * the disk and creates directories. Trouble with the save directory is thrown as a PlaceError
 * whose message is ready to show.
 */
#include "app/places.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "console/system_reason.h"

namespace korvan {

namespace fs = std::filesystem;

namespace {

bool absolute(const char* dir) { return dir != nullptr && dir[0] == '/'; }

// Creates `dir` and its missing parents, each with mode 0700.
void makeDirectories(const fs::path& dir) {
    // For /home/a this tries /, /home and /home/a in turn. EEXIST also covers a plain file of that
    // name, which is why prepareSaveDir checks the result.
    fs::path partial;
    for (const fs::path& part : dir) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        // Kept at once, since building the message may change errno.
        const int error = errno;
        throw PlaceError(
            withReason("Adresár pre uložené hry " + dir.string() + " sa nedá vytvoriť", error));
    }
}

}  // namespace

Environment Environment::ofProcess() {
    Environment env;
    env.xdgDataHome = std::getenv("XDG_DATA_HOME");
    env.home = std::getenv("HOME");
    if (env.home == nullptr || *env.home == '\0') {
        // pw_dir points into storage of the C library, which a later getpwuid call may overwrite.
        const passwd* account = ::getpwuid(::getuid());
        env.home = account != nullptr ? account->pw_dir : nullptr;
    }
    return env;
}

fs::path xdgSaveDir(const Environment& env) {
    if (absolute(env.xdgDataHome)) return fs::path(env.xdgDataHome) / "korvan2";
    if (absolute(env.home)) return fs::path(env.home) / ".local" / "share" / "korvan2";
    throw PlaceError(
        "Adresár pre uložené hry sa nedá určiť: XDG_DATA_HOME ani HOME nie je absolútna cesta.");
}

fs::path prepareSaveDir(const Options& options, const Environment& env) {
    if (options.saveDir) {
        const fs::path dir = *options.saveDir;
        struct stat st {};
        if (::stat(dir.c_str(), &st) != 0) {
            if (errno == ENOENT)
                throw PlaceError("Adresár pre uložené hry " + dir.string() + " neexistuje.");
            throw PlaceError(
                withReason("Adresár pre uložené hry " + dir.string() + " sa nedá otvoriť", errno));
        }
        if (!S_ISDIR(st.st_mode))
            throw PlaceError("Adresár pre uložené hry " + dir.string() + " nie je adresár.");
        return dir;
    }
    if (options.xdgSaveDir) {
        const fs::path dir = xdgSaveDir(env);
        makeDirectories(dir);
        // With ec a failed lookup gives false instead of throwing filesystem_error, so it too ends
        // as a PlaceError.
        std::error_code ec;
        if (!fs::is_directory(dir, ec))
            throw PlaceError("Adresár pre uložené hry " + dir.string() + " nie je adresár.");
        return dir;
    }
    return {};
}

World worldFor(const Options& options) {
    if (options.dataDir) return World::onlyFrom(*options.dataDir);
    return World::locate(defaultDataDirs());
}

}  // namespace korvan
