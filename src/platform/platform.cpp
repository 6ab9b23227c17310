#include "platform/platform.h"

#include <chrono>

namespace korvan {

void ClockRandom::seedFromClock() {
    const auto t = std::chrono::system_clock::now().time_since_epoch();
    std::seed_seq seq{
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(t).count()),
        static_cast<std::uint64_t>(std::random_device{}())};
    engine_.seed(seq);
}

int ClockRandom::below(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

int SeededRandom::below(int n) {
    if (n <= 1) return 0;
    // The numbers past the last whole multiple of n are drawn again, so
    // that every result is equally likely.
    const auto range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t v = engine_();
    while (v >= limit) v = engine_();
    return static_cast<int>(v % range);
}

}  // namespace korvan
