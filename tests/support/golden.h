// Golden screens: what the player sees at a wait, kept in a small text file
// that a test compares the screen with.
//
// The file holds the screen's 25 rows as UTF-8 text, each after its number
// and a bar ("19|  Text"), trailing blanks cut, and, where they matter, the
// colours of every cell on a line of their own ("colours: 0 on 7" for black
// text on light grey; the numbers are the text console's). Lines starting
// with "#" say what the screen is. With KORVAN2_WRITE_GOLDEN=1 in the
// environment a comparison writes the file from the screen instead, and
// fails, so that what was written is looked at before it is trusted.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"

namespace korvan::test {

// Compares `screen` with the golden file `name` (".txt" added) in the
// folder `screens/` of the test folder `folder` ("commands", "story"); the
// message of a failure names every row that differs, with both texts.
::testing::AssertionResult matchesGolden(const Screen& screen, const std::string& folder,
                                         const std::string& name);

}  // namespace korvan::test
