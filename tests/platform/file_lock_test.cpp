// Waiting for another program's lock: never past the deadline, the lock
// taken the moment it goes, the other signals of the process left to do
// what they do, and SIGALRM given back as it was.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

#include "harness.h"
#include "platform/fd.h"

namespace korvan {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Another program's hold on the file: a lock of an open file of its own
// (flock locks belong to the open file, so one process shows it).
class Holder {
public:
    Holder(const std::filesystem::path& file, int how) : fd_(::open(file.c_str(), O_RDONLY)) {
        EXPECT_EQ(::flock(fd_.get(), how), 0);
    }
    void release() { ::flock(fd_.get(), LOCK_UN); }

private:
    Fd fd_;
};

class FileLock : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeKamenickyFile(file, "hra");
        fd = Fd(::open(file.c_str(), O_RDONLY));
        ASSERT_TRUE(fd.ok());
    }
    // How long lockWithin took, and what it said.
    std::chrono::milliseconds timed(LockKind kind, std::chrono::milliseconds patience,
                                    FileStatus& status) {
        const auto start = Clock::now();
        status = lockWithin(fd.get(), kind, patience);
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    }
    test::TempDir dir;
    std::filesystem::path file = dir.path() / "hra.sav";
    Fd fd;
};

TEST_F(FileLock, AHeldLockIsWaitedForUntilTheDeadlineAndNoLonger) {
    const struct {
        int held;
        LockKind wanted;
    } cases[] = {
        {LOCK_EX, LockKind::Shared},
        {LOCK_EX, LockKind::Exclusive},
        {LOCK_SH, LockKind::Exclusive},
    };
    for (const auto& c : cases) {
        Holder other(file, c.held);
        FileStatus status = FileStatus::success();
        const auto took = timed(c.wanted, 300ms, status);
        EXPECT_EQ(status, FileStatus::systemError(EWOULDBLOCK));
        EXPECT_GE(took, 300ms);
        EXPECT_LT(took, 300ms + 2s);  // a busy machine may be late, never by far
    }
    // A shared lock does not stand in the way of another.
    Holder reader(file, LOCK_SH);
    FileStatus status = FileStatus::systemError(EIO);
    EXPECT_LT(timed(LockKind::Shared, 300ms, status), 300ms);
    EXPECT_TRUE(status.ok());
}

TEST_F(FileLock, TheLockIsTakenTheMomentItGoes) {
    Holder other(file, LOCK_EX);
    std::thread later([&] {
        std::this_thread::sleep_for(200ms);
        other.release();
    });
    FileStatus status = FileStatus::systemError(EIO);
    const auto took = timed(LockKind::Exclusive, 5000ms, status);
    later.join();
    EXPECT_TRUE(status.ok());
    EXPECT_GE(took, 200ms);
    EXPECT_LT(took, 2000ms);
}

std::atomic<int> alarms{0};
void countAlarm(int) { ++alarms; }
void nothing(int) {}

TEST_F(FileLock, OtherSignalsChangeNothingAndSigalrmIsGivenBackUnsent) {
    // Handlers as the fronts have them: one that lets a call go on
    // (SA_RESTART) and one that interrupts it.
    struct sigaction restart {
    }, interrupting{}, counting{}, oldUsr1{}, oldUsr2{}, oldAlarm{};
    restart.sa_handler = nothing;
    restart.sa_flags = SA_RESTART;
    interrupting.sa_handler = nothing;
    counting.sa_handler = countAlarm;
    ASSERT_EQ(::sigaction(SIGUSR1, &restart, &oldUsr1), 0);
    ASSERT_EQ(::sigaction(SIGUSR2, &interrupting, &oldUsr2), 0);
    ASSERT_EQ(::sigaction(SIGALRM, &counting, &oldAlarm), 0);
    alarms = 0;

    Holder other(file, LOCK_EX);
    const pthread_t waiter = ::pthread_self();
    std::atomic<bool> waiting{true};
    std::thread signaller([&] {
        for (int i = 0; waiting; ++i) {
            ::pthread_kill(waiter, i % 2 ? SIGUSR1 : SIGUSR2);
            std::this_thread::sleep_for(10ms);
        }
    });
    FileStatus status = FileStatus::success();
    const auto took = timed(LockKind::Shared, 400ms, status);
    waiting = false;
    signaller.join();
    EXPECT_EQ(status, FileStatus::systemError(EWOULDBLOCK));
    EXPECT_GE(took, 400ms);
    EXPECT_LT(took, 400ms + 2s);

    // The deadline's timer is gone with all its signals: none reaches the
    // handler that was there before.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(alarms, 0);
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGALRM, &oldAlarm, &now), 0);
    EXPECT_EQ(now.sa_handler, countAlarm);
    ::sigaction(SIGUSR1, &oldUsr1, nullptr);
    ::sigaction(SIGUSR2, &oldUsr2, nullptr);
}

}  // namespace
}  // namespace korvan
