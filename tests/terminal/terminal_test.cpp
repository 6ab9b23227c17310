// Which terminals get the VGA colours unasked: those whose COLORTERM says
// that they show 24-bit colour.
#include "terminal/terminal.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(TerminalColours, TrueColourOnlyWhereColortermSaysSo) {
    EXPECT_TRUE(saysTrueColour("truecolor"));
    EXPECT_TRUE(saysTrueColour("24bit"));
    for (const char* other : {"", "yes", "256color", "TRUECOLOR", "truecolour", "rxvt-xpm"})
        EXPECT_FALSE(saysTrueColour(other)) << other;
    EXPECT_FALSE(saysTrueColour(nullptr));
}

}  // namespace
}  // namespace korvan
