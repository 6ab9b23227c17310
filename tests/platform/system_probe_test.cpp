/*
 * Checks the probe's figures against what the running kernel reports through uname and against a
 * data-size limit that the second test sets on its own process.
 */
#include "platform/system_probe.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <string>

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(LinuxSystemProbe, ThisMachinesFigures) {
    LinuxSystemProbe probe;
    const SystemFacts f = probe.read();

    utsname u{};
    ASSERT_EQ(uname(&u), 0);
    const std::string release = u.release;
    // rfind from position 0 can match only at the start, so 6 and 1 pass for a release of
    // "6.1.0-generic".
    EXPECT_EQ(release.rfind(std::to_string(f.osMajor) + "." + std::to_string(f.osMinor), 0), 0u)
        << release;

    EXPECT_GT(f.freeMemory, 0u);
    EXPECT_LE(f.largestFreeBlock, f.freeMemory);
    EXPECT_GT(f.diskTotal, 0u);
    EXPECT_LE(f.diskFree, f.diskTotal);
    EXPECT_EQ(f.cpu, SystemFacts::Cpu::I80386OrLater);
    EXPECT_EQ(f.fpu, SystemFacts::Fpu::I80387OrLater);
}

TEST(LinuxSystemProbe, TheLargestBlockIsWhatTheProcessMayTake) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer cannot map its memory under a data-size limit";
#endif
    LinuxSystemProbe probe;
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_DATA, &old), 0);
    rlimit r = old;
    r.rlim_cur = 1ull << 31;  // 2 GiB, far above what the test uses
    // A soft limit above the hard one is refused, so the test skips before anything has changed.
    if (old.rlim_max != RLIM_INFINITY && old.rlim_max < r.rlim_cur) GTEST_SKIP();
    ASSERT_EQ(setrlimit(RLIMIT_DATA, &r), 0);
    const SystemFacts f = probe.read();
    // Put back before the check, so later tests in this process run under the old limit.
    setrlimit(RLIMIT_DATA, &old);
    // With 8 GiB free the limit decides, 2 GiB; with 1 GiB free, the free memory does.
    EXPECT_EQ(f.largestFreeBlock, std::min<std::uint64_t>(f.freeMemory, 1ull << 31));
}

}  // namespace
}  // namespace korvan
