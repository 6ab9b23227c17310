/*
 * Runs parseNumber over a table of texts and expected values, among them blanks, signs, $ hex
 * digits, malformed text that must give 0, and numbers too big for the result.
 */
#include "world/number.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(ParseNumber, FollowsTheFileFormat) {
    const struct {
        const char* text;
        // Large values keep their low 16 bits, read as signed: 65537 is 0x10001 and gives 1,
        // 2147483647 ends in 0xFFFF and gives -1.
        int value;
    } cases[] = {
        {"12", 12},
        {"   12", 12},
        {"-3", -3},
        {"+7", 7},
        {"12 ", 0},
        {"abc", 0},
        {"", 0},
        {"   ", 0},
        {"$1F", 31},
        {"$1f", 31},
        {"-$10", -16},
        {"$", 0},
        {"-", 0},
        {"+", 0},
        {"1x", 0},
        {"99", 99},
        {"0", 0},
        {"32767", 32767},
        {"32768", -32768},
        {"65537", 1},
        {"-32769", 32767},
        {"2147483647", -1},
        {"2147483648", 0},
        {"-2147483648", 0},
        {"$FFFFFFFF", -1},
        {"$100000000", 0},
        {"99999999999", 0},
        {" -5", -5},
        {"- 5", 0},
        {"5-", 0},
        {"$G", 0},
        {"0012", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace korvan
