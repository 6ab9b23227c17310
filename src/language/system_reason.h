// Why the system turned the game down, in the player's language.
//
// A message that ends in the system's own reason ("Permission denied")
// would drop into English halfway through a Slovak sentence. The common
// error numbers get our own words here; any other keeps the system's text,
// introduced as such.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvan {

// Our words (UTF-8, lower case) for a common errno value, in the language
// of the run; none for the rest.
std::optional<std::string_view> ourReason(int error);

// The sentence `what` (UTF-8, without its full stop) with the reason for
// `error` after it: "…: <our words>." for a common errno value,
// "… (systém: <the system's text>)." for any other, and just "…." for 0.
std::string withReason(std::string_view what, int error);

}  // namespace korvan
