// The figures of the system information screen on this machine.
//
// - the system version: the kernel's release, major and minor number;
// - free memory: what the kernel counts as available to a new program;
// - the largest free block: the most that the game itself could take in one
//   piece, which is the free memory unless the process's limits are lower;
// - the disk: size and free space (as far as a user may fill it) of the file
//   system that holds the current directory, where the games are saved;
// - processor and coprocessor: every processor this runs on is of the class
//   "80386 or later" and computes floating point in hardware.
#include "platform/system_probe.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace korvan {

namespace {

// "6.8.0-45-generic" gives 6 and 8.
void kernelVersion(SystemFacts& f) {
    utsname u{};
    if (::uname(&u) != 0) return;
    char* end = nullptr;
    f.osMajor = static_cast<int>(std::strtol(u.release, &end, 10));
    if (end && *end == '.') f.osMinor = static_cast<int>(std::strtol(end + 1, nullptr, 10));
}

// A "Name:  123 kB" line of /proc/meminfo, in bytes.
std::optional<std::uint64_t> meminfo(const char* name) {
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t value = 0;
    std::string unit;
    const std::string wanted = std::string(name) + ":";
    while (in >> key >> value) {
        std::getline(in, unit);
        if (key == wanted) return unit.find("kB") != std::string::npos ? value * 1024 : value;
    }
    return std::nullopt;
}

std::uint64_t freeMemory() {
    if (auto v = meminfo("MemAvailable")) return *v;
    if (auto v = meminfo("MemFree")) return *v;
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long size = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0
               ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size)
               : 0;
}

std::uint64_t limitOf(int resource) {
    rlimit r{};
    if (::getrlimit(resource, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
    return static_cast<std::uint64_t>(r.rlim_cur);
}

}  // namespace

SystemFacts LinuxSystemProbe::read() {
    SystemFacts f;
    kernelVersion(f);
    f.freeMemory = freeMemory();
    f.largestFreeBlock = std::min({f.freeMemory, limitOf(RLIMIT_AS), limitOf(RLIMIT_DATA)});
    struct statvfs v {};
    if (::statvfs(".", &v) == 0) {
        f.diskTotal = static_cast<std::uint64_t>(v.f_blocks) * v.f_frsize;
        f.diskFree = static_cast<std::uint64_t>(v.f_bavail) * v.f_frsize;
    }
    f.cpu = SystemFacts::Cpu::I80386OrLater;
    f.fpu = SystemFacts::Fpu::I80387OrLater;
    return f;
}

}  // namespace korvan
