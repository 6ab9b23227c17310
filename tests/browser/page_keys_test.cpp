// The web page's keys: the browser's key names and typed characters as the
// PC keyboard reader's bytes.
#include "browser/page_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace korvan {
namespace {

using pckey::Key;
using pckey::Mods;

// Gives the position in kKeyNames, the number that namedKeyBytes takes, or -1 for a name that is
// not listed.
int indexOf(std::string_view name) {
    const auto* at = std::find(std::begin(page::kKeyNames), std::end(page::kKeyNames), name);
    return at == std::end(page::kKeyNames) ? -1
                                           : static_cast<int>(at - std::begin(page::kKeyNames));
}

// Two bytes, a zero and then the code: ext('H') is 0, 72. The braces list the characters one by
// one; built from a C string, the text would end at the zero.
std::string ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

TEST(PageKeys, EveryBrowserNameIsItsOwnKey) {
    const struct {
        std::string_view name;
        Key key;
    } cases[] = {
        {"F1", Key::F1},
        {"F5", Key::F5},
        {"F10", Key::F10},
        {"F11", Key::F11},
        {"Home", Key::Home},
        {"ArrowUp", Key::Up},
        {"PageUp", Key::PageUp},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"End", Key::End},
        {"ArrowDown", Key::Down},
        {"PageDown", Key::PageDown},
        {"Insert", Key::Insert},
        {"Delete", Key::Delete},
        {"Enter", Key::Enter},
        {"Escape", Key::Esc},
        {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},
    };
    // The flags stand for Shift, Ctrl and Alt in that order, as the character tests below show:
    // the first goes with 'A', the second makes "\x03" of 'c'.
    const Mods mods[] = {{}, {true, false, false}, {false, true, false}, {false, false, true}};
    for (const auto& c : cases) {
        // A name missing from the list would be passed on as -1, so the test stops and says which
        // one it was.
        ASSERT_GE(indexOf(c.name), 0) << c.name;
        for (const Mods& m : mods)
            EXPECT_EQ(page::namedKeyBytes(indexOf(c.name), m), pckey::named(c.key, m)) << c.name;
    }
}

TEST(PageKeys, NamedKeysGiveTheReadersBytes) {
    EXPECT_EQ(page::namedKeyBytes(indexOf("ArrowUp"), {}), ext('H'));
    EXPECT_EQ(page::namedKeyBytes(indexOf("ArrowDown"), {}), ext('P'));
    EXPECT_EQ(page::namedKeyBytes(indexOf("F1"), {}), ext(59));
    EXPECT_EQ(page::namedKeyBytes(indexOf("Enter"), {}), "\r");
    EXPECT_EQ(page::namedKeyBytes(indexOf("Escape"), {}), "\x1b");
    EXPECT_EQ(page::namedKeyBytes(indexOf("Backspace"), {}), "\b");
    // F11 is a listed name that gives no bytes. An index just outside the list, at either end,
    // gives an empty string as well.
    EXPECT_EQ(page::namedKeyBytes(indexOf("F11"), {}), "");
    EXPECT_EQ(page::namedKeyBytes(-1, {}), "");
    EXPECT_EQ(page::namedKeyBytes(static_cast<int>(page::kKeyCount), {}), "");
}

// One byte per character in the Kamenický code page, so 'č' is 0x87. Characters without a place
// there, such as '€', and the control character '\a' give nothing.
TEST(PageKeys, TypedCharactersAsKamenickyBytes) {
    EXPECT_EQ(page::charKeyBytes(U'a', {}), "a");
    EXPECT_EQ(page::charKeyBytes(U'A', {true, false, false}), "A");
    EXPECT_EQ(page::charKeyBytes(U'1', {}), "1");
    EXPECT_EQ(page::charKeyBytes(U' ', {}), " ");
    EXPECT_EQ(page::charKeyBytes(U'č', {}), "\x87");
    EXPECT_EQ(page::charKeyBytes(U'Ť', {true, false, false}), "\x86");
    EXPECT_EQ(page::charKeyBytes(U'€', {}), "");
    EXPECT_EQ(page::charKeyBytes(U'\a', {}), "");
    // Ctrl and Alt as the reader gave them.
    EXPECT_EQ(page::charKeyBytes(U'c', {false, true, false}), "\x03");
    // Alt gives a zero byte and the letter's scan code, 0x2D for X. 'č' with Alt gives nothing.
    EXPECT_EQ(page::charKeyBytes(U'x', {false, false, true}), ext(0x2D));
    EXPECT_EQ(page::charKeyBytes(U'č', {false, false, true}), "");
}

// Reading with >> splits at white space, so a key name containing a space would come out as two
// and break the count.
TEST(PageKeys, NameListForThePage) {
    std::istringstream list(page::keyNameList());
    std::vector<std::string> names;
    for (std::string n; list >> n;) names.push_back(n);
    // Must stop on a mismatch: with more names than keys the loop would index past the end of
    // kKeyNames.
    ASSERT_EQ(names.size(), page::kKeyCount);
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], page::kKeyNames[i]);
}

}  // namespace
}  // namespace korvan
