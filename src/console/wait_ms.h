// The timeout of a front's blocking wait.
#pragma once

#include <algorithm>
#include <chrono>

namespace korvan {

// Milliseconds until `d` has passed, rounded up so that a wait never ends
// early; 0 once it has, and at most a day.
inline int ceilMs(std::chrono::nanoseconds d) {
    if (d <= std::chrono::nanoseconds::zero()) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
    return static_cast<int>(std::min<long long>(ms, 24LL * 3600 * 1000));
}

}  // namespace korvan
