// The figures of the system information screen, read off this machine.
#pragma once

#include "platform/platform.h"

namespace korvan {

class LinuxSystemProbe : public SystemProbe {
public:
    SystemFacts read() override;
};

}  // namespace korvan
