// Whether the desktop's screen reader is on, as the desktop tells its
// programs: the property ScreenReaderEnabled of org.a11y.Status, on the
// accessibility bus's service (org.a11y.Bus) of the session's D-Bus.
#pragma once

#include <chrono>
#include <optional>

namespace korvan::window {

// True or false as the desktop says; none where there is no session bus,
// no accessibility service running (it is not started for the question),
// or no answer within `limit`. Blocks at most about twice `limit`.
std::optional<bool> screenReaderOn(std::chrono::milliseconds limit);

}  // namespace korvan::window
