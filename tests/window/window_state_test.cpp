// The window's remembered size, aspect and full screen: the text a person
// reads, what counts as damage, where the file lives, a round trip through
// the file, what is no state file, and saves that race or fail.
#include "window/window_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "harness.h"

namespace korvan::window {
namespace {

namespace fs = std::filesystem;

TEST(WindowState, TheTextIsReadBackAsWritten) {
    const WindowState states[] = {
        {{1440, 1080}, Aspect::Monitor, false},
        {{720, 400}, Aspect::Square, true},
        {{1296, 972}, Aspect::Monitor, true, true},
        {{800, 600}, Aspect::Monitor, false, false, false},
        {{800, 600}, Aspect::Monitor, false, true, false},
    };
    for (const WindowState& s : states) {
        const ParsedState p = parseState(formatState(s));
        ASSERT_TRUE(p.state) << p.error;
        EXPECT_EQ(*p.state, s);
    }
    EXPECT_EQ(formatState(states[0]),
              "# korvan2's window as it was when the game last ended\n"
              "size=1440x1080\naspect=4:3\nfullscreen=no\n");
    // The voice's places, when they are always whole.
    EXPECT_EQ(formatState(states[3]),
              "# korvan2's window as it was when the game last ended\n"
              "size=800x600\naspect=4:3\nfullscreen=no\nplaces=whole\n");
    const ParsedState brief = parseState("size=800x600\naspect=4:3\nfullscreen=no\nplaces=brief\n");
    ASSERT_TRUE(brief.state) << brief.error;
    EXPECT_TRUE(brief.state->briefPlaces);
    // Edited by hand: blanks, CR LF, comments and another order.
    const ParsedState p =
        parseState("\r\n# mine\r\n fullscreen = yes\r\naspect=1:1\r\n\tsize=800x600 \r\n");
    ASSERT_TRUE(p.state) << p.error;
    EXPECT_EQ(*p.state, (WindowState{{800, 600}, Aspect::Square, true}));
}

// A maximised window says so in a line of its own, which the files of a
// window that was not maximised, and those from before, do without.
TEST(WindowState, AMaximisedWindowHasALineOfItsOwn) {
    EXPECT_EQ(formatState({{1296, 972}, Aspect::Monitor, false, true}),
              "# korvan2's window as it was when the game last ended\n"
              "size=1296x972\naspect=4:3\nfullscreen=no\nmaximised=yes\n");
    const struct {
        const char* text;
        bool maximised;
    } cases[] = {
        {"size=800x600\naspect=4:3\nfullscreen=no\n", false},
        {"size=800x600\naspect=4:3\nfullscreen=no\nmaximised=no\n", false},
        {"maximised=yes\nsize=800x600\naspect=4:3\nfullscreen=yes\n", true},
    };
    for (const auto& c : cases) {
        const ParsedState p = parseState(c.text);
        ASSERT_TRUE(p.state) << c.text << p.error;
        EXPECT_EQ(p.state->maximised, c.maximised) << c.text;
    }
}

TEST(WindowState, ADamagedTextGivesNothingAndSaysWhere) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"size=800x600\naspect=4:3\nfullscreen=maybe\n", "riadok 3 sa nedá prečítať"},
        {"size=800\naspect=4:3\nfullscreen=no\n", "riadok 1 sa nedá prečítať"},
        {"size=0x600\naspect=4:3\nfullscreen=no\n", "riadok 1 sa nedá prečítať"},
        {"size=800x-6\naspect=4:3\nfullscreen=no\n", "riadok 1 sa nedá prečítať"},
        {"size=99999x600\naspect=4:3\nfullscreen=no\n", "riadok 1 sa nedá prečítať"},
        {"size=800x600\naspect=16:9\nfullscreen=no\n", "riadok 2 sa nedá prečítať"},
        {"size=800x600\nscale 2\nfullscreen=no\n", "riadok 2 sa nedá prečítať"},
        {"size=800x600\ncolour=green\naspect=4:3\nfullscreen=no\n", "riadok 2 sa nedá prečítať"},
        {"size=800x600\naspect=4:3\nfullscreen=no\nplaces=some\n", "riadok 4 sa nedá prečítať"},
        {"\x89PNG\r\n\x1a\n", "riadok 1 sa nedá prečítať"},
        {"aspect=4:3\nfullscreen=no\n", "chýba riadok size"},
        {"size=800x600\nfullscreen=no\n", "chýba riadok aspect"},
        {"size=800x600\naspect=4:3\nfullscreen=no\nmaximised=1\n", "riadok 4 sa nedá prečítať"},
        {"", "chýba riadok size"},
    };
    for (const auto& c : cases) {
        const ParsedState p = parseState(c.text);
        EXPECT_FALSE(p.state) << c.text;
        EXPECT_EQ(p.error, c.error) << c.text;
    }
}

// The first argument is the configuration directory, the second the home. Only an absolute
// configuration directory counts; null, empty and relative ones fall back to .config in the home.
// With a relative home as well there is no place for the file, and the path comes back empty.
TEST(WindowState, TheFileLivesInTheUsersConfiguration) {
    EXPECT_EQ(stateFile("/x/conf", "/home/a"), fs::path("/x/conf/korvan2/window"));
    EXPECT_EQ(stateFile(nullptr, "/home/a"), fs::path("/home/a/.config/korvan2/window"));
    EXPECT_EQ(stateFile("", "/home/a"), fs::path("/home/a/.config/korvan2/window"));
    EXPECT_EQ(stateFile("relative", "/home/a"), fs::path("/home/a/.config/korvan2/window"));
    EXPECT_EQ(stateFile(nullptr, "relative"), fs::path());
}

class WindowStateFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the directory's real name over the X's, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/korvan2-state-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(WindowStateFile, SavedThenLoadedInADirectoryMadeForIt) {
    // Neither config nor korvan2 exists yet, so saveState has to make both levels.
    const fs::path file = dir_ / "config" / "korvan2" / "window";
    std::string note;
    EXPECT_FALSE(loadState(file, note));
    EXPECT_EQ(note, "");  // none yet: nothing to say
    const WindowState s{{1024, 768}, Aspect::Monitor, true};
    ASSERT_TRUE(saveState(file, s));
    struct stat st {};
    ASSERT_EQ(::stat(file.parent_path().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: 0700 lets the owner alone in.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const auto back = loadState(file, note);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
    EXPECT_EQ(note, "");
    // No file with the .new ending may stay beside the saved one.
    EXPECT_FALSE(fs::exists(file.string() + ".new"));
    // Written again over the old one.
    ASSERT_TRUE(saveState(file, {{800, 600}, Aspect::Square, false}));
    EXPECT_EQ(loadState(file, note)->size, (Size{800, 600}));
}

TEST_F(WindowStateFile, ADamagedFileIsIgnoredWithANoteAndAnUnwritableOneRefused) {
    const fs::path file = dir_ / "window";
    std::ofstream(file) << "size=800x600\naspect=4:3\nfullscreen=perhaps\n";
    std::string note;
    EXPECT_FALSE(loadState(file, note));
    // The note is the file's path, the parser's own message and what follows from it for the
    // window.
    EXPECT_EQ(note, file.string() + ": riadok 3 sa nedá prečítať, okno ho nepoužije");
    // A directory in the file's place.
    const fs::path taken = dir_ / "taken";
    fs::create_directories(taken / "window");
    EXPECT_FALSE(saveState(taken / "window", {{800, 600}, Aspect::Square, false}));
    // A file in the directory's place.
    std::ofstream(dir_ / "plain") << "x";
    // The parent here is a regular file, so no directory can be made; saveState must report that
    // by returning false, as an exception would fail the test.
    EXPECT_FALSE(saveState(dir_ / "plain" / "window", {{800, 600}, Aspect::Square, false}));
}

TEST_F(WindowStateFile, WhatIsNoStateFileIsLeftAloneWithANoteAtOnce) {
    // A pipe would keep the window from ever opening, /dev/zero would be
    // read for a long while before being found too big.
    const fs::path file = dir_ / "window";
    const struct {
        const char* what;
        void (*make)(const fs::path&);
        const char* note;
    } cases[] = {
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         ": nie je obyčajný súbor, okno ho nepoužije"},
        {"/dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         ": nie je obyčajný súbor, okno ho nepoužije"},
        {"a long file",
         [](const fs::path& f) { std::ofstream(f) << "# " << std::string(5000, 'x') << "\n"; },
         ": súbor je príliš veľký, okno ho nepoužije"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        c.make(file);
        std::string note;
        EXPECT_FALSE(loadState(file, note));
        EXPECT_EQ(note, file.string() + c.note);
    }
}

TEST_F(WindowStateFile, ASaveGoesThroughNoPlantedLinkAndRacingSavesLeaveAWholeFile) {
    // The temporary name of old, planted as a link to someone's file.
    const fs::path file = dir_ / "window";
    std::ofstream(dir_ / "obet") << "moje\n";
    fs::create_symlink(dir_ / "obet", file.string() + ".new");
    ASSERT_TRUE(saveState(file, {{800, 600}, Aspect::Square, false}));
    EXPECT_EQ(test::readFile(dir_ / "obet"), "moje\n");
    EXPECT_TRUE(fs::is_symlink(file.string() + ".new"));

    // Games that end at the same time, each with its own window, while
    // another game starts again and again: it reads one whole state each
    // time, and the file is one whole state at the end.
    std::vector<pid_t> games;
    for (int g = 0; g < 6; ++g) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < 60; ++i)
                ok = saveState(file, {{640 + g, 480 + i}, Aspect::Monitor, g % 2 == 0}) && ok;
            ::_exit(ok ? 0 : 1);
        }
        games.push_back(pid);
    }
    int torn = 0;
    for (int i = 0; i < 300; ++i) {
        std::string note;
        if (!loadState(file, note)) {
            ++torn;
            ADD_FAILURE() << note;
        }
    }
    for (const pid_t pid : games) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(torn, 0);
    std::string note;
    EXPECT_TRUE(loadState(file, note)) << note;
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_FALSE(e.path().filename().string().starts_with(".korvan2-window-")) << e.path();
}

TEST_F(WindowStateFile, AStateThatCannotBeSavedIsSaidOnce) {
    std::ofstream(dir_ / "plain") << "x";
    const fs::path file = dir_ / "plain" / "window";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(saveState(file, {{800, 600}, Aspect::Square, false}));
    EXPECT_FALSE(saveState(file, {{800, 600}, Aspect::Square, true}));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "korvan2: Stav okna sa nedá uložiť do " + file.string() +
                        ": časť cesty nie je adresár.\n");
}

}  // namespace
}  // namespace korvan::window
