// The PC keyboard reader's table of modified keys, row by row.
#include "console/pc_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace korvan::pckey {
namespace {

// Returns a reference to one map built on the first call, so an iterator from find() in one call
// can be compared with end() from another.
const std::map<std::string, Key>& names() {
    static const std::map<std::string, Key> m = {
        {"F1", Key::F1},
        {"F2", Key::F2},
        {"F3", Key::F3},
        {"F4", Key::F4},
        {"F5", Key::F5},
        {"F6", Key::F6},
        {"F7", Key::F7},
        {"F8", Key::F8},
        {"F9", Key::F9},
        {"F10", Key::F10},
        {"F11", Key::F11},
        {"F12", Key::F12},
        {"Home", Key::Home},
        {"Up", Key::Up},
        {"PageUp", Key::PageUp},
        {"Left", Key::Left},
        {"Right", Key::Right},
        {"End", Key::End},
        {"Down", Key::Down},
        {"PageDown", Key::PageDown},
        {"Insert", Key::Insert},
        {"Delete", Key::Delete},
        {"Enter", Key::Enter},
        {"Esc", Key::Esc},
        {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},
    };
    return m;
}

// What the table's "key" column names, delivered through the front's calls.
std::string deliver(std::string name) {
    Mods m;
    // Strips one modifier prefix per pass, in whatever order they stand: "Shift+Ctrl+F1" sets
    // shift, then ctrl, and leaves "F1".
    for (;;) {
        if (name.rfind("Shift+", 0) == 0) {
            m.shift = true;
            name.erase(0, 6);
        } else if (name.rfind("Ctrl+", 0) == 0) {
            m.ctrl = true;
            name.erase(0, 5);
        } else if (name.rfind("Alt+", 0) == 0) {
            m.alt = true;
            name.erase(0, 4);
        } else {
            break;
        }
    }
    // Named keys are looked up first; what remains must be a single character, since altChar and
    // ctrlChar take one character and no modifiers. That is why Shift with a character fails the
    // test.
    if (const auto it = names().find(name); it != names().end()) return named(it->second, m);
    EXPECT_EQ(name.size(), 1u) << name;
    EXPECT_FALSE(m.shift) << name;
    return m.alt ? altChar(static_cast<unsigned char>(name[0]))
                 : ctrlChar(static_cast<unsigned char>(name[0]));
}

TEST(PcKeys, EveryRowOfTheReadersTableIsDeliveredAsThere) {
    std::ifstream in(KORVAN2_SOURCE_DIR "/tests/console/pc-keys.tsv");
    ASSERT_TRUE(in) << "pc-keys.tsv";
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("key\t", 0) == 0) continue;
        std::istringstream fields(line);
        std::string name, code;
        std::getline(fields, name, '\t');
        std::getline(fields, code, '\t');
        // "Ctrl+2 (Ctrl+@)" names one key twice.
        if (const auto paren = name.find(" ("); paren != std::string::npos) name.erase(paren);
        // A code of "-" means that the key delivers nothing. Otherwise the result is a zero byte
        // and the code, so 5E becomes the bytes 0 and 0x5E. The braces build the string from its
        // characters, because a C string would end at the zero.
        const std::string want =
            code == "-" ? std::string{} : std::string{'\0', char(std::stoi(code, nullptr, 16))};
        EXPECT_EQ(deliver(name), want) << line;
        ++rows;
    }
    // Without a lower bound, a file with hardly any rows would pass with almost nothing compared.
    EXPECT_GT(rows, 100);
}

// With two modifiers held, one decides the code: Ctrl+Alt+F1 gives 0x68, the code of Alt+F1, and
// Shift+Ctrl+F1 gives 0x5E, that of Ctrl+F1. Shift leaves Enter and Up as they are, and a
// character without a code, such as Alt+ä, gives an empty string.
TEST(PcKeys, KeysThatTheTableLeavesOutKeepTheirBytes) {
    struct Case {
        const char* what;
        std::string got, want;
    } cases[] = {
        {"Enter", named(Key::Enter), "\r"},
        {"Shift+Enter", named(Key::Enter, {.shift = true}), "\r"},
        {"Ctrl+Enter", named(Key::Enter, {.ctrl = true}), "\n"},
        {"Ctrl+Backspace", named(Key::Backspace, {.ctrl = true}), "\x7f"},
        {"Shift+Up", named(Key::Up, {.shift = true}), std::string{'\0', 'H'}},
        {"Ctrl+Alt+F1", named(Key::F1, {.ctrl = true, .alt = true}), std::string{'\0', 0x68}},
        {"Shift+Ctrl+F1", named(Key::F1, {.shift = true, .ctrl = true}), std::string{'\0', 0x5E}},
        {"Alt+a", altChar('a'), std::string{'\0', 0x1E}},
        {"Alt+ä", altChar(U'ä'), ""},
        {"Ctrl+z", ctrlChar('z'), "\x1a"},
        {"Ctrl+.", ctrlChar('.'), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

}  // namespace
}  // namespace korvan::pckey
