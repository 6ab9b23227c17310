// Games that save one name at once while others load it, each a process of
// its own: every load finds one whole save, and the file is one whole save
// at the end, whether the saves replace the file by a rename or have to
// write it in place (a save with a second link).
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"
#include "save/save_file.h"

namespace korvan {
namespace {

namespace fs = std::filesystem;

constexpr int kWriters = 4;
constexpr int kSavesEach = 400;
constexpr int kReaders = 3;
constexpr int kLoadsEach = 1000;

struct Tally {
    bool loads = false;
    int tried = 0;   // saves or loads
    int failed = 0;  // an error number
    int torn = 0;    // a load that found neither save whole
};

// Runs `work` in a child process and hands back its tally through a pipe.
pid_t spawn(int out, Tally (*work)(const fs::path&, const GameState&, const GameState&),
            const fs::path& save, const GameState& big, const GameState& small) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const Tally t = work(save, big, small);
        const ssize_t n = ::write(out, &t, sizeof t);
        ::_exit(n == sizeof t ? 0 : 1);
    }
    return pid;
}

Tally saveOverAndOver(const fs::path& save, const GameState& big, const GameState& small) {
    Tally t;
    const std::string texts[] = {savedGameText(big), savedGameText(small)};
    for (int i = 0; i < kSavesEach; ++i, ++t.tried)
        if (writeSavedGame(save, texts[(i + ::getpid()) % 2]) != io::Ok) ++t.failed;
    return t;
}

Tally loadOverAndOver(const fs::path& save, const GameState& big, const GameState& small) {
    Tally t;
    t.loads = true;
    GameState base;
    resetToNewGame(base);
    for (int i = 0; i < kLoadsEach; ++i, ++t.tried) {
        GameState s = base;
        if (readSavedGame(save, s) != io::Ok)
            ++t.failed;
        else if (!(s == big) && !(s == small))
            ++t.torn;
    }
    return t;
}

TEST(RacingSaves, EveryLoadFindsOneWholeSave) {
    // A big save and a small one: a big one cut short, or a small one with
    // the big one's tail (or NUL bytes) after it, is neither.
    GameState big, small;
    resetToNewGame(big);
    resetToNewGame(small);
    big.money = 1111;
    for (int slot = 1; slot <= 10; ++slot) big.slot(slot) = std::string(200, char('a' + slot));
    small.money = 2;
    small.score = 850;

    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "written in place" : "replaced by a rename");
        test::TempDir dir;
        const fs::path save = dir.path() / "hra.sav";
        ASSERT_EQ(writeSavedGame(save, savedGameText(small)), io::Ok);
        if (inPlace) fs::create_hard_link(save, dir.path() / "druha.sav");

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kWriters; ++i)
            children.push_back(spawn(fds[1], saveOverAndOver, save, big, small));
        for (int i = 0; i < kReaders; ++i)
            children.push_back(spawn(fds[1], loadOverAndOver, save, big, small));
        ::close(fds[1]);
        for (const pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        Tally saves, loads;
        Tally t;
        for (int i = 0; i < kWriters + kReaders && ::read(fds[0], &t, sizeof t) == sizeof t; ++i) {
            Tally& sum = t.loads ? loads : saves;
            sum.tried += t.tried;
            sum.failed += t.failed;
            sum.torn += t.torn;
        }
        ::close(fds[0]);
        std::cout << (inPlace ? "in place: " : "by rename: ") << saves.tried << " saves ("
                  << saves.failed << " failed), " << loads.tried << " loads (" << loads.failed
                  << " failed, " << loads.torn << " torn)\n";
        EXPECT_EQ(saves.tried, kWriters * kSavesEach);
        EXPECT_EQ(loads.tried, kReaders * kLoadsEach);
        EXPECT_EQ(saves.failed, 0);
        EXPECT_EQ(loads.failed, 0);
        EXPECT_EQ(loads.torn, 0);

        const std::string last = test::readFile(save);
        EXPECT_TRUE(last == savedGameText(big) || last == savedGameText(small));
        if (inPlace) {
            EXPECT_EQ(fs::hard_link_count(save), 2u);
        }
    }
}

}  // namespace
}  // namespace korvan
