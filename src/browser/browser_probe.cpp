// The figures of the system information screen in a web page. The page
// knows neither DOS nor a drive, so each line shows what plays that part
// for the game here:
//
// - the system version: the browser's own version, major and minor number
//   (from its user agent string; 0.0 when it has none that reads so), since
//   the browser is what the game runs on;
// - free memory: the device's memory as the browser gives it (rounded, in
//   Chromium's navigator.deviceMemory); where it does not, the free room of
//   the game's own memory;
// - the largest free block: the most that the game could still take in one
//   piece, the room left in its WebAssembly memory;
// - the disk: the storage the browser grants this page, where the games are
//   saved: its quota, and the quota less what the page uses of it;
// - processor and coprocessor: WebAssembly runs on processors of the class
//   "80386 or later" and computes floating point in hardware.
#include "browser/browser_probe.h"

#include <emscripten.h>
#include <emscripten/heap.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

// The page's side: see site/front.js.
EM_JS(double, korvan_device_memory, (), { return Module.korvan.deviceMemory(); });
EM_JS(int, korvan_browser_version, (), { return Module.korvan.browserVersion(); });
EM_ASYNC_JS(void, korvan_storage, (double* quotaAndUse), {
    const e = await Module.korvan.storage();
    HEAPF64[quotaAndUse >> 3] = e.quota;
    HEAPF64[(quotaAndUse >> 3) + 1] = e.usage;
});

namespace korvan {

SystemFacts BrowserSystemProbe::read() {
    SystemFacts f;
    const int version = korvan_browser_version();
    f.osMajor = version >> 16;
    f.osMinor = version & 0xFFFF;

    const auto top = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    const std::uint64_t max = emscripten_get_heap_max();
    f.largestFreeBlock = max > top ? max - top : 0;
    const double device = korvan_device_memory();
    f.freeMemory = device > 0 ? static_cast<std::uint64_t>(device) : f.largestFreeBlock;

    double quotaAndUse[2] = {0, 0};
    korvan_storage(quotaAndUse);
    f.diskTotal = static_cast<std::uint64_t>(quotaAndUse[0]);
    f.diskFree = static_cast<std::uint64_t>(std::max(0.0, quotaAndUse[0] - quotaAndUse[1]));

    f.cpu = SystemFacts::Cpu::I80386OrLater;
    f.fpu = SystemFacts::Fpu::I80387OrLater;
    return f;
}

}  // namespace korvan
