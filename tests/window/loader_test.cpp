// The window's module is loaded from beside the program only where nobody
// but the player (or root) could have put it: a module planted beside a
// copy of the game never runs, and the game says where it looked and why
// it refused. The installed module directory is the game's own.
#include "window/loader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "harness.h"

namespace korvan {
namespace {

namespace fs = std::filesystem;

class WindowModule : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("KORVAN2_PLANTED_MARK", mark().c_str(), 1); }
    void TearDown() override { ::unsetenv("KORVAN2_PLANTED_MARK"); }
    fs::path mark() const { return dir.path() / "mark"; }
    // A folder of `mode` holding the planted module with `moduleMode`.
    fs::path folder(const char* name, unsigned mode, unsigned moduleMode = 0644) {
        const fs::path d = dir.path() / name;
        fs::create_directory(d);
        fs::copy_file(KORVAN2_PLANTED_MODULE, d / kWindowModule);
        fs::permissions(d / kWindowModule, fs::perms(moduleMode));
        fs::permissions(d, fs::perms(mode));
        return d;
    }
    // The message of the failed open, and whether the module ran.
    std::string open(const WindowModulePlaces& places, bool& ran) {
        fs::remove(mark());
        std::string message;
        try {
            openWindowModule(WindowSettings{}, places);
            message = "(opened)";
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        ran = fs::exists(mark());
        return message;
    }
    test::TempDir dir;
};

TEST_F(WindowModule, APlantedModuleBesideTheProgramNeverRuns) {
    const fs::path sticky = folder("sticky", 01777);
    const fs::path open = folder("otvoreny", 0777);
    const fs::path module = folder("subor", 0755, 0666);
    // A link, from a folder of the player's own, to a module in an open one.
    const fs::path linked = dir.path() / "odkaz";
    fs::create_directory(linked);
    fs::create_symlink(open / kWindowModule, linked / kWindowModule);
    const struct {
        fs::path dir;
        std::string why;
    } cases[] = {
        {sticky, "do adresára " + sticky.string() + " môže zapisovať aj niekto iný"},
        {open, "do adresára " + open.string() + " môže zapisovať aj niekto iný"},
        {module,
         "do súboru " + (module / kWindowModule).string() + " môže zapisovať aj niekto iný"},
        {linked, "do adresára " + open.string() + " môže zapisovať aj niekto iný"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        bool ran = true;
        EXPECT_EQ(this->open({{c.dir}, {}}, ran),
                  "Okno sa nedá otvoriť: modul okna " + (c.dir / kWindowModule).string() +
                      " hra nenačíta: " + c.why + ". Hra hľadala modul v " + c.dir.string() + ".");
        EXPECT_FALSE(ran);
    }
}

TEST_F(WindowModule, TheModuleOfThePlayersOwnFolderOrOfTheInstallRuns) {
    // The player's own: loaded (and then found to be no module of the game).
    const fs::path own = folder("vlastny", 0755);
    bool ran = false;
    EXPECT_EQ(open({{own}, {}}, ran), "Okno sa nedá otvoriť: modul okna " +
                                          (own / kWindowModule).string() +
                                          " nie je modulom tejto hry.");
    EXPECT_TRUE(ran);
    // Refused beside the program, the installed one is taken.
    const fs::path open = folder("otvoreny", 0777);
    const fs::path installed = folder("instalacia", 0777);
    EXPECT_EQ(this->open({{open}, installed}, ran), "Okno sa nedá otvoriť: modul okna " +
                                                        (installed / kWindowModule).string() +
                                                        " nie je modulom tejto hry.");
    EXPECT_TRUE(ran);
    // No module anywhere.
    EXPECT_EQ(this->open({{dir.path() / "nikde"}, dir.path() / "nikde"}, ran),
              "Okno sa nedá otvoriť: chýba modul okna korvan2-window.so (hra je nainštalovaná bez "
              "okna).");
    EXPECT_FALSE(ran);
}

TEST_F(WindowModule, AnotherUsersFolderIsRefusedAndRootsOwnGroupIsNoOneElse) {
    if (::getuid() != 0) GTEST_SKIP() << "needs root to give the folders away";
    const fs::path theirs = folder("cudzi", 0755);
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    bool ran = true;
    EXPECT_EQ(open({{theirs}, {}}, ran),
              "Okno sa nedá otvoriť: modul okna " + (theirs / kWindowModule).string() +
                  " hra nenačíta: adresár " + theirs.string() +
                  " patrí inému používateľovi. Hra hľadala modul v " + theirs.string() + ".");
    EXPECT_FALSE(ran);
    // Group-writable, the group root's own (root:root, nobody in it).
    const fs::path group = folder("skupina", 0775, 0664);
    ASSERT_EQ(::chown(group.c_str(), 0, 0), 0);
    ASSERT_EQ(::chown((group / kWindowModule).c_str(), 0, 0), 0);
    EXPECT_NE(open({{group}, {}}, ran).find("nie je modulom tejto hry"), std::string::npos);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace korvan
