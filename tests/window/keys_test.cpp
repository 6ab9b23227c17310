// The window's key presses and typed text as the game gets them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "window/window_keys.h"

namespace korvan::window {
namespace {

// A PC extended key is a zero byte followed by its code. The list of characters keeps that zero,
// where a string built from a C literal would end at it.
std::string ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

// One key press and what keyDown must answer. Empty `bytes` has two meanings, told apart by
// `ownsText`: when true the press is used up and gives nothing; when false the key is left to its
// typed text, or is a modifier pressed alone.
struct Press {
    const char* what;
    SDL_Keycode sym;
    SDL_Scancode scan;
    Uint16 mod;
    std::string bytes;
    bool ownsText;
};

TEST(WindowKeys, KeyPressesGiveThePcReadersBytes) {
    // The rows come in pairs that differ in one thing, so a wrong choice of input shows. Ctrl with
    // the QWERTZ Z must give 0x1A, the 26th letter, from the key code; going by the scan code
    // would give Y's 0x19. Alt goes the other way and takes the scan code. Shift leaves Left's
    // code alone but moves F1 from 0x3B to 0x54, and Num Lock decides whether keypad 8 is an arrow
    // or a digit.
    const Press cases[] = {
        {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, ext(0x48), true},
        {"Shift+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LSHIFT, ext(0x4B), true},
        {"Ctrl+Up, only enhanced", SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL, "", true},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, ext(0x3B), true},
        {"Shift+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_RSHIFT, ext(0x54), true},
        {"F12, only enhanced", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, "", true},
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, "\r", true},
        {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, "\r", true},
        {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, "\x1b", true},
        {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, "\b", true},
        {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, ext(0x0F), true},
        {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, ext(0x53), true},
        {"keypad 8 without Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, ext(0x48), true},
        {"keypad . without Num Lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, ext(0x53),
         true},
        {"keypad 5 without Num Lock", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NONE, "", true},
        {"keypad 8 with Num Lock: its text", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, "", false},
        {"a: its text", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, "", false},
        {"Shift+a: its text", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, "", false},
        {"Alt+A", SDLK_a, SDL_SCANCODE_A, KMOD_LALT, ext(0x1E), true},
        // Alt names the key's place: the Y of a QWERTZ layout sits where
        // the US layout has Z.
        {"Alt on the QWERTZ Y", SDLK_y, SDL_SCANCODE_Z, KMOD_LALT, ext(0x2C), true},
        {"Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, ext(0x78), true},
        {"Alt+comma, not delivered", SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_LALT, "", true},
        {"Ctrl+C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, "\x03", true},
        // Control letters follow the layout's letters.
        {"Ctrl on the QWERTZ Z", SDLK_z, SDL_SCANCODE_Y, KMOD_RCTRL, "\x1a", true},
        {"Ctrl+2", SDLK_2, SDL_SCANCODE_2, KMOD_LCTRL, ext(0x03), true},
        {"Ctrl+Alt+A: Alt wins", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL | KMOD_LALT, ext(0x1E), true},
        {"AltGr+V: the layout's @ as text", SDLK_v, SDL_SCANCODE_V, KMOD_RALT, "", false},
        {"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, "", false},
        {"Alt alone", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, "", false},
    };
    for (const Press& p : cases) {
        const KeyAction a = keyDown(p.sym, p.scan, p.mod);
        // Both sides are std::string, so the comparison covers the leading zero byte and what
        // follows it. Two extended keys with different codes do not compare equal.
        EXPECT_EQ(a.bytes, p.bytes) << p.what;
        EXPECT_EQ(a.ownsText, p.ownsText) << p.what;
        // The table includes both Enter keys without Alt, so this also checks that Enter alone
        // leaves the screen mode as it is.
        EXPECT_FALSE(a.toggleFullScreen) << p.what;
    }
}

TEST(WindowKeys, F11AndAltEnterToggleFullScreenAndGiveTheGameNothing) {
    // Either Alt works with Enter, the right one too, although in the table above right Alt with V
    // is left to the layout as AltGr.
    for (const auto& [sym, mod] :
         {std::pair{SDLK_F11, KMOD_NONE}, std::pair{SDLK_RETURN, KMOD_LALT},
          std::pair{SDLK_KP_ENTER, KMOD_RALT}}) {
        const KeyAction a = keyDown(sym, SDL_GetScancodeFromKey(sym), static_cast<Uint16>(mod));
        EXPECT_TRUE(a.toggleFullScreen);
        // `ownsText` must be true even with no bytes, or the caller would take the key as one
        // whose text is still to come.
        EXPECT_TRUE(a.ownsText);
        EXPECT_EQ(a.bytes, "");
    }
}

// The input is UTF-8 and the result holds one code page byte for each character kept, so lengths
// differ: "š" goes in as two bytes and comes out as one.
TEST(WindowKeys, TypedTextBecomesKamenickyBytesAndTheRestIsDropped) {
    EXPECT_EQ(textBytes("a"), "a");
    EXPECT_EQ(textBytes("š"), "\xA8");
    EXPECT_EQ(textBytes("Ľ"), "\x9C");
    EXPECT_EQ(textBytes("ô "), "\x93 ");
    // The euro sign and a Chinese character have no byte; a malformed
    // sequence is no character.
    EXPECT_EQ(textBytes("a€b中c"), "abc");
    // 0xC3 opens a two-byte sequence, but "y" cannot continue it. Only the broken lead byte is
    // dropped; the "y" after it is read afresh and kept.
    EXPECT_EQ(textBytes("x\xC3y"), "xy");
    // Control characters are not text.
    EXPECT_EQ(textBytes("\x01\x7f"), "");
}

// Works from the scan code, so the digits come out even on a layout whose number row types
// accented letters without Shift. An empty optional means that the key is not taken as a digit
// here, which differs from giving the digit '0'.
TEST(WindowKeys, TheNumberRowGivesItsDigitsByPlaceWithoutModifiers) {
    const struct {
        SDL_Scancode scan;
        Uint16 mod;
        std::optional<char> digit;
    } cases[] = {
        {SDL_SCANCODE_1, KMOD_NONE, '1'},
        {SDL_SCANCODE_5, KMOD_NUM | KMOD_CAPS, '5'},
        {SDL_SCANCODE_9, KMOD_NONE, '9'},
        {SDL_SCANCODE_0, KMOD_NONE, '0'},
        // Shift, AltGr and the rest leave the key to the layout or to the
        // PC's Alt and Ctrl keys.
        {SDL_SCANCODE_1, KMOD_LSHIFT, std::nullopt},
        {SDL_SCANCODE_2, KMOD_RALT, std::nullopt},
        {SDL_SCANCODE_2, KMOD_MODE, std::nullopt},
        {SDL_SCANCODE_3, KMOD_LCTRL, std::nullopt},
        {SDL_SCANCODE_4, KMOD_LGUI, std::nullopt},
        // Not the number row: the minus beside it, the keypad, a letter.
        {SDL_SCANCODE_MINUS, KMOD_NONE, std::nullopt},
        {SDL_SCANCODE_KP_1, KMOD_NUM, std::nullopt},
        {SDL_SCANCODE_Q, KMOD_NONE, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberRowDigit(c.scan, c.mod), c.digit)
            << SDL_GetScancodeName(c.scan) << " " << c.mod;
}

// The bytes that the PC's keyboard reader gave for `key`, from its table.
std::string readersBytes(const std::string& key) {
    std::ifstream in(KORVAN2_SOURCE_DIR "/tests/console/pc-keys.tsv");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, code;
        std::getline(fields, name, '\t');
        std::getline(fields, code, '\t');
        if (name == key) return code == "-" ? "" : ext(std::stoi(code, nullptr, 16));
    }
    ADD_FAILURE() << key << " is not in the reader's table";
    return {};
}

// The key 0 of the number row with Alt and with Ctrl, as the window gets
// it: the key press and the text it types, on a US and on a Slovak layout
// (which has é there), while the game waits for a key and for a typed line.
// Alt+0 is the reader's extended key; Ctrl+0 it did not deliver at all.
TEST(WindowKeys, AltAndCtrlWithZeroGiveWhatThePcReaderGave) {
    const std::string alt0 = readersBytes("Alt+0");
    ASSERT_EQ(alt0.size(), 2u);
    const struct {
        const char* what;
        SDL_Keycode sym;
        Uint16 mod;
        const char* text;
        std::string bytes;
    } cases[] = {
        {"Alt+0", SDLK_0, KMOD_LALT, "0", alt0},
        {"Alt+0 on a Slovak layout", 0xE9, KMOD_LALT, "\xC3\xA9", alt0},
        {"Ctrl+0", SDLK_0, KMOD_LCTRL, "0", ""},
        {"right Ctrl+0 on a Slovak layout", 0xE9, KMOD_RCTRL, "\xC3\xA9", ""},
    };
    for (const auto& c : cases) {
        for (const bool typingLine : {false, true}) {
            KeyReader reader;
            const SDL_Keysym key{SDL_SCANCODE_0, c.sym, c.mod, 0};
            const KeyAction a = reader.pressed(key, typingLine);
            EXPECT_FALSE(a.toggleFullScreen) << c.what;
            EXPECT_EQ(a.bytes + reader.typed(c.text), c.bytes)
                << c.what << (typingLine ? " in a typed line" : " for a single key");
            reader.released();
        }
    }
}

// Without a modifier the same key is the digit while the game waits for a
// key, and the layout's character in a typed line, once either way.
TEST(WindowKeys, TheZeroKeyAloneIsTypedOnce) {
    const struct {
        SDL_Keycode sym;
        const char* text;
        bool typingLine;
        std::string bytes;
    } cases[] = {
        {SDLK_0, "0", false, "0"},
        {SDLK_0, "0", true, "0"},
        {0xE9, "\xC3\xA9", false, "0"},
        {0xE9, "\xC3\xA9", true, "\x82"},
    };
    for (const auto& c : cases) {
        KeyReader reader;
        const KeyAction a = reader.pressed({SDL_SCANCODE_0, c.sym, KMOD_NONE, 0}, c.typingLine);
        EXPECT_EQ(a.bytes + reader.typed(c.text), c.bytes) << c.text << " " << c.typingLine;
    }
}

}  // namespace
}  // namespace korvan::window
