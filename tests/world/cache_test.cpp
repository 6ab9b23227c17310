// The world files kept in memory: read once while they stay as they are,
// read again when they change, and an error where a fresh reading gives one.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "harness.h"
#include "world/world.h"
#include "world/world_cache.h"

namespace korvan {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::string firstLine(TextFileReader in) { return in.isOpen() ? in.readLine() : "(none)"; }

void put(const fs::path& file, const std::string& bytes, bool settled = true) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    // Changed long ago, as a data file usually is.
    if (settled)
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

// The read calls the process has made so far.
long readCalls() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long value = -1;
    while (io >> name >> value)
        if (name == "syscr:") return value;
    return -1;
}

TEST(WorldCache, AnUnchangedFileIsReadOnceForAllLookups) {
    if (readCalls() < 0) GTEST_SKIP() << "no /proc/self/io";
    TempDir dir;
    const fs::path file = dir.path() / "popisy.dat";
    put(file, "1 :Ulica.\r\n2 :Obchod.\r\n");
    WorldCache cache;
    EXPECT_EQ(firstLine(cache.reader(file)), "1 :Ulica.");
    const long before = readCalls();
    for (int i = 0; i < 50; ++i) {
        TextFileReader in = cache.reader(file);
        in.nextLine();
        ASSERT_EQ(in.readLine(), "2 :Obchod.");
    }
    EXPECT_LT(readCalls() - before, 10);
}

TEST(WorldCache, AChangedFileIsReadAgainAtTheNextLookup) {
    TempDir dir;
    const fs::path file = dir.path() / "smery.dat";
    WorldCache cache;
    const struct {
        const char* what;
        std::function<void()> change;
        std::string expected;
    } steps[] = {
        {"first", [&] { put(file, "1 :2  0  0  0\r\n"); }, "1 :2  0  0  0"},
        {"the same size, another time", [&] { put(file, "1 :3  0  0  0\r\n", false); },
         "1 :3  0  0  0"},
        {"again at once, within the clock's tick", [&] { put(file, "1 :4  0  0  0\r\n", false); },
         "1 :4  0  0  0"},
        {"gone", [&] { fs::remove(file); }, "(none)"},
        {"back", [&] { put(file, "1 :5  0  0  0\r\n"); }, "1 :5  0  0  0"},
        {"replaced by another file with the old times",
         [&] {
             const auto time = fs::last_write_time(file);
             put(dir.path() / "new", "1 :6  0  0  0\r\n");
             fs::last_write_time(dir.path() / "new", time);
             fs::rename(dir.path() / "new", file);
         },
         "1 :6  0  0  0"},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(firstLine(cache.reader(file)), step.expected) << step.what;
        EXPECT_EQ(firstLine(cache.reader(file)), step.expected) << step.what << ", twice";
    }
    // A missing file tells why, as a fresh reading does.
    fs::remove(file);
    EXPECT_EQ(cache.reader(file).error(), ENOENT);
}

TEST(WorldCache, AFileIsKeptOnlyOnceItHasBeenLeftAloneForSeconds) {
    // A second change within the file system's clock tick could keep the
    // times: a file changed a moment ago is read again at every lookup, one
    // left alone for long is kept. The same bytes in memory are the kept
    // ones; a new reading makes new ones.
    TempDir dir;
    const fs::path file = dir.path() / "popisy.dat";
    const auto keptAcrossTwoLookups = [&] {
        WorldCache cache;
        const TextFileReader first = cache.reader(file);
        const TextFileReader second = cache.reader(file);
        return first.bytes() == second.bytes();
    };
    put(file, "1 :Ulica.\r\n", false);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(keptAcrossTwoLookups()) << "a file changed 0.1 s ago";
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_TRUE(keptAcrossTwoLookups()) << "a file changed an hour ago";
}

TEST(WorldCache, KeptBytesNeedNoFile) {
    WorldCache cache;
    cache.keep("pouzi.dat", std::string("1 :Text.\r\n\x1A"
                                        "2 :Po konci.\r\n"));
    TextFileReader in = cache.reader("pouzi.dat");
    EXPECT_EQ(in.readLine(), "1 :Text.");
    EXPECT_TRUE(in.atEnd());  // nothing after the end-of-file byte
    EXPECT_EQ(firstLine(cache.reader("pouzi.dat")), "1 :Text.");
}

}  // namespace
}  // namespace korvan

namespace korvan {
namespace {

// A world of bytes in memory reads as the same files on disk would.
TEST(WorldCache, AWorldOfBytesGivesItsRecordsAndItsMissingOnes) {
    const World w = World::ofBytes("1 :2  0  3  0\r\n", "1 :Ulica.\r\nDruhy riadok.\r\n2 :Dom.\r\n",
                                   "5 :Kniha.\r\n", "");
    const LocationRecord r = readLocation(w, 1);
    EXPECT_EQ(r.exitNorth, 2);
    EXPECT_EQ(r.exitEast, 3);
    EXPECT_EQ(r.descriptionLines[0], "Ulica.");
    EXPECT_EQ(r.descriptionLines[1], "Druhy riadok.");
    EXPECT_EQ(r.descriptionLines[2], "");
    EXPECT_EQ(readExamineText(w, 5).lines[0], "Kniha.");
    try {
        readUseText(w, 5);
        ADD_FAILURE() << "no DataError";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "V súbore pouzi.dat chýba záznam textu 5.");
    }
}

}  // namespace
}  // namespace korvan
