// Where the game reads its world and keeps its saved games: --data-dir,
// the install layouts, --save-dir and the user's data directory.
#include "app/places.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "harness.h"
#include "save/save.h"

namespace korvan {
namespace {

namespace fs = std::filesystem;
using test::Harness;
using test::TempDir;

// Tests how the game finds its four data files and the directory for its saved games. The tests
// build real files in temporary directories, call the lookup, and compare the paths it returns or
// the exact text of the DataError or PlaceError it throws. Several results depend on the current
// directory, which the whole process shares, so a test that changes it also puts it back. The last
// test goes one step further and plays a save and a load through the Harness with keys typed in
// advance.
constexpr const char* kFiles[] = {"smery.dat", "popisy.dat", "predmety.dat", "pouzi.dat"};

// The stream is a temporary, so the file is written and closed by the end of the statement. A file
// already there is overwritten; if the directory is missing, the stream fails without a word and
// no file appears.
void touch(const fs::path& file) { std::ofstream(file) << "1 :x\r\n"; }

// Turns the outcome into a string to compare. If nothing is thrown, "(no error)" matches none of
// the expected messages, and an exception of another type passes through and fails the test.
std::string dataError(const std::function<void()>& f) {
    try {
        f();
    } catch (const DataError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(DataDir, TheFourFilesFromThatDirectoryOnly) {
    TempDir cwd, data;
    const fs::path old = fs::current_path();
    fs::current_path(cwd.path());
    for (const char* name : kFiles) touch(cwd.path() / name);  // a whole world here too
    Options o;
    o.dataDir = data.path().string();
    // Each file in turn: the directory lacks it, and the one here does not count.
    for (const char* name : kFiles) {
        // Makes the three other files, so the message must name the one that is missing. In the
        // second round smery.dat, predmety.dat and pouzi.dat are there, and popisy.dat is
        // reported.
        for (const char* other : kFiles)
            if (other != name) touch(data.path() / other);
        EXPECT_EQ(dataError([&] { worldFor(o); }),
                  std::string("Nenašiel som súbor s dátami hry: ") + name + " (v " +
                      data.path().string() + ").");
        // Empties the directory for the next round. The file that was never made is no trouble, as
        // remove() just returns false for it.
        for (const char* other : kFiles) fs::remove(data.path() / other);
    }
    // With all four missing, the first one, smery.dat, is named. A directory that does not exist
    // gives the same message, as the next check shows.
    EXPECT_EQ(dataError([&] { worldFor(o); }),
              "Nenašiel som súbor s dátami hry: smery.dat (v " + data.path().string() + ").");
    o.dataDir = (data.path() / "nikde").string();
    EXPECT_EQ(dataError([&] { worldFor(o); }),
              "Nenašiel som súbor s dátami hry: smery.dat (v " + *o.dataDir + ").");

    o.dataDir = data.path().string();
    for (const char* name : kFiles) touch(data.path() / name);
    const World w = worldFor(o);
    EXPECT_EQ(w.exits, data.path() / "smery.dat");
    EXPECT_EQ(w.descriptions, data.path() / "popisy.dat");
    EXPECT_EQ(w.examineTexts, data.path() / "predmety.dat");
    EXPECT_EQ(w.useTexts, data.path() / "pouzi.dat");

    // Without --data-dir the current directory comes first, as it always did.
    EXPECT_EQ(worldFor(Options{}).exits, "smery.dat");
    fs::current_path(old);
}

// Runs in `dir` as the current directory, and goes back afterwards.
struct InDirectory {
    // The old directory is noted in the initializer, before the body changes it. If the change
    // throws, the destructor does not run, and there is nothing to undo.
    explicit InDirectory(const std::filesystem::path& dir) : old(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    // Nested objects go back in reverse order, so each returns to the directory that was current
    // when it was made.
    ~InDirectory() { std::filesystem::current_path(old); }
    std::filesystem::path old;
};

TEST(LocateWorld, TheCurrentDirectoryFirstAndNeverAMixture) {
    TempDir cwd, data;
    for (const char* name : {"smery.dat", "popisy.dat", "predmety.dat", "pouzi.dat"})
        test::writeKamenickyFile(data.path() / name, "1 :x\n");
    InDirectory in(cwd.path());

    EXPECT_EQ(locateWorld({data.path()}).exits, data.path() / "smery.dat");

    // One file here is enough to settle the search on the current directory. The error then names
    // popisy.dat, although the other directory has it.
    test::writeKamenickyFile(cwd.path() / "smery.dat", "1 :0  0  0  0\n");
    try {
        locateWorld({data.path()});
        FAIL() << "a lone smery.dat in the current directory was mixed with the game's data";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(),
                     "Nenašiel som súbor s dátami hry: popisy.dat (v aktuálnom adresári).");
    }

    for (const char* name : {"popisy.dat", "predmety.dat", "pouzi.dat"})
        test::writeKamenickyFile(cwd.path() / name, "1 :x\n");
    const World here = locateWorld({data.path()});
    EXPECT_EQ(here.exits, "smery.dat");
    EXPECT_EQ(here.useTexts, "pouzi.dat");

    TempDir empty;
    // Declared after its TempDir, so it is destroyed first and the directory is no longer current
    // when the TempDir goes.
    InDirectory nowhere(empty.path());
    EXPECT_THROW(locateWorld({empty.path()}), DataError);
}

TEST(DataDir, EveryInstallLayoutIsLookedIn) {
    using V = std::vector<fs::path>;
    // The build tree: the data beside the binary.
    EXPECT_EQ(dataDirsBeside("/src/build/korvan2")[0], "/src/build");
    // A prefix's bin/: share/korvan2 first.
    EXPECT_EQ(dataDirsBeside("/usr/local/bin/korvan2"),
              (V{"/usr/local/bin", "/usr/local/share/korvan2", "/usr/local/share/games/korvan2"}));
    // A distribution's games/: share/games/korvan2 first.
    EXPECT_EQ(dataDirsBeside("/usr/games/korvan2"),
              (V{"/usr/games", "/usr/share/games/korvan2", "/usr/share/korvan2"}));

    // The running test binary sits in the build tree; the configured
    // directory comes last.
    const V dirs = defaultDataDirs();
    // ASSERT, because dirs[3] below would be out of range in a shorter list. The four are the
    // three beside the binary and the configured one.
    ASSERT_EQ(dirs.size(), 4u);
    EXPECT_EQ(dirs[0], fs::canonical("/proc/self/exe").parent_path());
    EXPECT_EQ(dirs[3], fs::path(KORVAN2_CONFIGURED_DATA_DIR));
}

TEST(SaveDir, XdgDataHomeElseTheHomesLocalShare) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* dir;
    };
    // An empty or relative XDG value counts as unset and the home directory takes over; with an
    // absolute one the home may be missing.
    const Case cases[] = {
        {"/data", "/home/hrac", "/data/korvan2"},
        {nullptr, "/home/hrac", "/home/hrac/.local/share/korvan2"},
        {"", "/home/hrac", "/home/hrac/.local/share/korvan2"},
        {"relativna/cesta", "/home/hrac", "/home/hrac/.local/share/korvan2"},
        {"/data", nullptr, "/data/korvan2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xdgSaveDir(Environment{c.xdg, c.home}), fs::path(c.dir))
            << (c.xdg ? c.xdg : "(unset)");
    EXPECT_THROW(xdgSaveDir(Environment{nullptr, nullptr}), PlaceError);
    // A relative home is refused as well, so with two relative values there is no place left.
    EXPECT_THROW(xdgSaveDir(Environment{"x", "y"}), PlaceError);
}

TEST(SaveDir, TheChosenDirectoryMadeReady) {
    TempDir root;
    const std::string xdgHome = (root.path() / "xdg").string();
    const std::string home = (root.path() / "home").string();
    // Holds bare pointers into the two strings above, which must therefore outlive it. Neither
    // directory exists yet.
    const Environment env{xdgHome.c_str(), home.c_str()};

    // With no option the path is empty, and a file name joined to it stays relative to the current
    // directory.
    EXPECT_EQ(prepareSaveDir(Options{}, env), fs::path());

    Options given;
    given.saveDir = root.path().string();
    EXPECT_EQ(prepareSaveDir(given, env), root.path());
    // What is wrong with a --save-dir that cannot be used, in its own words.
    touch((root.path() / "subor").string());
    // Three ways to fail, each with its own ending: nothing there, a file in its place, and a path
    // that leads through a file.
    const struct {
        fs::path dir;
        const char* says;
    } refused[] = {
        {root.path() / "chyba", " neexistuje."},
        {root.path() / "subor", " nie je adresár."},
        {root.path() / "subor" / "pod", " sa nedá otvoriť: časť cesty nie je adresár."},
    };
    for (const auto& c : refused) {
        given.saveDir = c.dir.string();
        try {
            prepareSaveDir(given, env);
            // ADD_FAILURE notes the case and goes on to the next, where FAIL would leave the test.
            ADD_FAILURE() << "--save-dir " << c.dir << " was taken";
        } catch (const PlaceError& e) {
            EXPECT_EQ(std::string(e.what()), "Adresár pre uložené hry " + *given.saveDir + c.says);
        }
    }
    EXPECT_FALSE(fs::exists(root.path() / "chyba"));  // never created

    Options xdg;
    xdg.xdgSaveDir = true;
    const fs::path made = root.path() / "xdg" / "korvan2";
    EXPECT_EQ(prepareSaveDir(xdg, env), made);
    // Both levels had to be created, and both must be closed to others. The mask 077 keeps the
    // bits of group and others: 0700 gives 0, while 0755 would give 055.
    for (const fs::path& dir : {made.parent_path(), made}) {
        struct stat st {};
        ASSERT_EQ(stat(dir.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 077, 0u) << dir << " is open to others";
    }
    EXPECT_EQ(prepareSaveDir(xdg, env), made);  // there already: fine
    EXPECT_FALSE(fs::exists(home));

    // A file where the directory should be.
    const std::string file = (root.path() / "subor").string();
    touch(file);
    // The XDG value is an absolute path but names a file, so korvan2 cannot be made under it.
    const Environment blocked{file.c_str(), nullptr};
    EXPECT_THROW(prepareSaveDir(xdg, blocked), PlaceError);
    // The system's reason comes in Slovak.
    try {
        // If nothing were thrown here the block would pass silently; the EXPECT_THROW above is
        // what demands the error.
        prepareSaveDir(xdg, blocked);
    } catch (const PlaceError& e) {
        EXPECT_EQ(std::string(e.what()), "Adresár pre uložené hry " + file +
                                             "/korvan2 sa nedá vytvoriť: časť cesty nie je "
                                             "adresár.");
    }
}

TEST(SaveDir, SaveAndLoadUseItAndTheNameTyped) {
    Harness h;
    TempDir saves;
    h.game.saveDir = saves.path();
    const fs::path old = fs::current_path();
    // The current directory differs from saveDir, so a save that ignored saveDir would land here
    // and be caught below.
    fs::current_path(h.dir.path());

    h.keys.type("hra");
    h.keys.pressEnter();
    h.keys.type("c");
    // Starts at -1, so that a 0 afterwards must have come from saveGame().
    std::int16_t error = -1;
    ASSERT_EQ(h.run([&](Game& g) { error = saveGame(g); }), test::End::Returned);
    EXPECT_TRUE(fs::is_regular_file(saves.path() / "hra.sav"));
    EXPECT_FALSE(fs::exists(h.dir.path() / "hra.sav"));
    EXPECT_EQ(error, 0);
    // The key is still waiting after the save. It has to be read here, or it would come ahead of
    // the name typed for the load.
    ASSERT_EQ(h.con.readKey(), 'c');  // the key that closed the result

    // Changed after the save, so the 5000 expected below can only come from the file.
    h.s.money = 1;
    h.keys.type("hra");
    h.keys.pressEnter();
    h.keys.type("c");
    error = -1;
    ASSERT_EQ(h.run([&](Game& g) { error = loadGame(g); }), test::End::Returned);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(h.s.money, 5000);
    fs::current_path(old);
}

}  // namespace
}  // namespace korvan
