/*
 * Checks what tty::inLocale makes of a text under the C library's current locale; the fixture
 * saves that process-wide setting before each test and restores it afterwards, so a test may
 * switch it freely.
 */
#include "tty/locale_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace korvan {
namespace {

class InLocale : public ::testing::Test {
protected:
    InLocale() : old_(std::setlocale(LC_ALL, nullptr)) {}
    ~InLocale() override { std::setlocale(LC_ALL, old_.c_str()); }
    // A copy, because the next setlocale call may overwrite the string that the query returned.
    std::string old_;
};

TEST_F(InLocale, WithoutUtf8TheLettersLoseTheirAccentsAndTheLinesStay) {
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    const struct {
        const char* utf8;
        const char* shown;
    } cases[] = {
        {"Použitie: korvan2 [VOĽBA]...\n", "Pouzitie: korvan2 [VOLBA]...\n"},
        {"  --plain\thra ako text\n\n", "  --plain\thra ako text\n\n"},
        {"Ďalší deň, ôsmy ŕ", "Dalsi den, osmy r"},
        // Outside the game's characters: a stand-in.
        {"a – b", "a ? b"},
        // Not UTF-8 (a name in the locale's own characters): as given.
        {"--x\xBE\xFFy", "--x\xBE\xFFy"},
    };
    for (const auto& c : cases) EXPECT_EQ(tty::inLocale(c.utf8), c.shown) << c.utf8;
}

TEST_F(InLocale, AUtf8LocaleTakesTheTextAsItIs) {
    // Where the system lacks this locale the test stops here.
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    EXPECT_EQ(tty::inLocale("Ďalší – deň\n"), "Ďalší – deň\n");
}

}  // namespace
}  // namespace korvan
