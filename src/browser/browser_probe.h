// The figures of the system information screen in a web page, from what
// the browser tells.
#pragma once

#include "platform/platform.h"

namespace korvan {

class BrowserSystemProbe : public SystemProbe {
public:
    SystemFacts read() override;
};

}  // namespace korvan
