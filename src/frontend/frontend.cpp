// Placeholder until the title menu lands: play begins straight away.
#include "frontend/frontend.h"

#include "frontend/system_probe.h"

namespace korvan {

void titleMenu(Game&) {}
void showIntroduction(Game&) {}
void showCredits(Game&) {}
void showSystemInfo(Game&) {}
void confirmQuit(Game&) {}

SystemFacts LinuxSystemProbe::read() { return {}; }

}  // namespace korvan
