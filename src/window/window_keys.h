// The window's keys as the PC's keyboard reader delivered them. Named keys
// (arrows, F1-F10, Enter, ...) come from the key press; letters, digits and
// Slovak letters come from the desktop's text input, so that the player's
// own layout and its dead keys work; Ctrl and Alt with a character key come
// from the key press again, as the PC delivered them or not at all.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace korvan::window {

struct KeyAction {
    std::string bytes;              // for the game; may be empty
    bool ownsText = false;          // any text input of this keystroke is dropped
    bool toggleFullScreen = false;  // F11 and Alt+Enter: the window's own keys
};

// A key press. The left Alt is Alt; the right one is left to the layout
// (AltGr) for character keys.
KeyAction keyDown(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod);

// The Kamenický bytes of typed text (UTF-8): one byte for each character
// that the code page has as text; the others are dropped.
std::string textBytes(std::string_view utf8);

// The digit of a key of the number row pressed alone, by its place on the
// keyboard whatever the layout shows there, as the PC's reader gave it while
// the game waits for a single key (a Slovak layout has + ľ š č ť ž ý á í é
// there); nothing for any other key or with a modifier.
std::optional<char> numberRowDigit(SDL_Scancode scancode, Uint16 mod);

// Shift, Ctrl, Alt and the other keys that are only modifiers.
bool isModifierKey(SDL_Keycode sym);

// The window's key presses and the text they type, which SDL gives as two
// events, turned into what the game gets.
class KeyReader {
public:
    // A key pressed (SDL_KEYDOWN). While the game waits for a key of a typed
    // line (`typingLine`) the number row gives the layout's characters, else
    // its digits.
    KeyAction pressed(const SDL_Keysym& key, bool typingLine);
    // Text typed (SDL_TEXTINPUT): its bytes for the game, or none when the
    // key press that typed it went to the game as a key (Alt+A).
    std::string typed(const char* utf8);
    // A key let go (SDL_KEYUP).
    void released() { ownsText_ = false; }
    // A key press taken by the window itself: the text it types is not the
    // game's either.
    void owned() { ownsText_ = true; }

private:
    bool ownsText_ = false;  // the last key press was delivered as a key
};

}  // namespace korvan::window
