// The files the game reads whole: only a regular file, opened without
// waiting, up to its bound; anything else says why, at once.
#include "platform/regular_file.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "harness.h"

namespace korvan {
namespace {

namespace fs = std::filesystem;

TEST(RegularFile, OnlyARegularFileUpToItsBoundIsRead) {
    test::TempDir dir;
    const auto make = [&](const char* name, std::size_t size) {
        std::ofstream(dir.path() / name, std::ios::binary) << std::string(size, 'a');
        return dir.path() / name;
    };
    make("prazdny", 0);
    make("akurat", 100);
    make("o-bajt-viac", 101);
    // A sparse file of 3 GB takes no room, and must not be read.
    {
        std::ofstream(dir.path() / "riedky");
        fs::resize_file(dir.path() / "riedky", 3ull << 30);
    }
    ASSERT_EQ(::mkfifo((dir.path() / "rura").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.path() / "nuly");
    fs::create_symlink("akurat", dir.path() / "odkaz");
    fs::create_directory(dir.path() / "adresar");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (dir.path() / "zasuvka").string();
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const struct {
        const char* name;
        FileStatus status;
        std::size_t bytes;
    } cases[] = {
        {"prazdny", FileStatus::success(), 0},       {"akurat", FileStatus::success(), 100},
        {"odkaz", FileStatus::success(), 100},  // a link, to where it points
        {"o-bajt-viac", FileStatus::tooLarge(), 0},  {"riedky", FileStatus::tooLarge(), 0},
        {"rura", FileStatus::notRegular(), 0},  // no writer: would wait for ever
        {"nuly", FileStatus::notRegular(), 0},  // would read for ever
        {"adresar", FileStatus::notRegular(), 0},    {"zasuvka", FileStatus::systemError(ENXIO), 0},
        {"nic", FileStatus::systemError(ENOENT), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileBytes read = readRegularFile(dir.path() / c.name, 100);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.bytes, std::string(c.bytes, 'a'));
    }
    ::close(sock);
}

TEST(RegularFile, AFileWhoseSizeSaysNothingIsStillBounded) {
    // What the kernel makes up as it is read (its size is 0): read to its
    // end, or to one byte past the bound.
    const OpenedFile status = openRegularFile("/proc/self/status");
    ASSERT_TRUE(status.status.ok());
    const FileBytes whole = readAtMost(status.fd.get(), 1 << 20);
    ASSERT_TRUE(whole.status.ok());
    EXPECT_NE(whole.bytes.find("Name:"), std::string::npos);
    const OpenedFile again = openRegularFile("/proc/self/status");
    EXPECT_EQ(readAtMost(again.fd.get(), 10).status, FileStatus::tooLarge());
}

}  // namespace
}  // namespace korvan
