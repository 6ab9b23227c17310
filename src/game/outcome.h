// What a command made of what the player chose.
#pragma once

#include <cstdint>

namespace korvan {

enum class Outcome : std::int16_t {
    Matched = 0,     // a rule matched and its normal result is shown
    Fallback = 1,    // nothing matched (or the inventory was full): the fallback message
    OwnMessage = 2,  // a rule refused with its own message or ran a scene of its own
};

}  // namespace korvan
