// Placeholder until the terminal backend lands.
#include "console/terminal.h"

#include <stdexcept>

namespace korvan {

std::unique_ptr<Backend> openTerminal() {
    throw std::runtime_error("terminal backend not built yet");
}

}  // namespace korvan
