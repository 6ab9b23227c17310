/*
 * Turns SDL's key presses and text events into the bytes the game reads, or into a request to
 * toggle full screen. KeyReader::pressed takes a press first, as a number-row digit or through
 * keyDown, and notes whether that press has claimed its text. KeyReader::typed then drops the
 * claimed text or converts it with textBytes. A press must therefore arrive before its text event,
 * or a key could count twice.
 */
#include "window/window_keys.h"

#include <optional>
#include <utility>

#include "console/kamenicky.h"
#include "console/pc_keys.h"

namespace korvan::window {

namespace {

using pckey::Key;

std::optional<Key> namedKey(SDL_Keycode sym, Uint16 mod) {
    switch (sym) {
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F3: return Key::F3;
        case SDLK_F4: return Key::F4;
        case SDLK_F5: return Key::F5;
        case SDLK_F6: return Key::F6;
        case SDLK_F7: return Key::F7;
        case SDLK_F8: return Key::F8;
        case SDLK_F9: return Key::F9;
        case SDLK_F10: return Key::F10;
        case SDLK_F11: return Key::F11;
        case SDLK_F12: return Key::F12;
        case SDLK_HOME: return Key::Home;
        case SDLK_UP: return Key::Up;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_END: return Key::End;
        case SDLK_DOWN: return Key::Down;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Esc;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        default: break;
    }
    // The keypad without Num Lock is the cursor block; with it, its digits
    // come as text.
    if (mod & KMOD_NUM) return std::nullopt;
    switch (sym) {
        case SDLK_KP_7: return Key::Home;
        case SDLK_KP_8: return Key::Up;
        case SDLK_KP_9: return Key::PageUp;
        case SDLK_KP_4: return Key::Left;
        case SDLK_KP_6: return Key::Right;
        case SDLK_KP_1: return Key::End;
        case SDLK_KP_2: return Key::Down;
        case SDLK_KP_3: return Key::PageDown;
        case SDLK_KP_0: return Key::Insert;
        case SDLK_KP_PERIOD: return Key::Delete;
        default: return std::nullopt;
    }
}

// The character of a key on a US layout: what the PC's reader named with
// Alt, whatever layout the desktop has.
char32_t usCharacter(SDL_Scancode s) {
    // Relies on SDL numbering A to Z and 1 to 9 in a row: SDL_SCANCODE_C is A plus 2, so it gives
    // 'c'. Zero comes after 9 there, hence its own test; a result of 0 means no character.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return U'a' + (s - SDL_SCANCODE_A);
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return U'1' + (s - SDL_SCANCODE_1);
    if (s == SDL_SCANCODE_0) return U'0';
    if (s == SDL_SCANCODE_MINUS) return U'-';
    if (s == SDL_SCANCODE_EQUALS) return U'=';
    return 0;
}

}  // namespace

// The order of the tests matters: named keys come first, so that Ctrl or Alt with them reaches
// pckey::named, and lone modifiers leave before the Ctrl branch, since pressing Ctrl can itself
// set KMOD_CTRL.
KeyAction keyDown(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
    KeyAction a;
    const bool shift = (mod & KMOD_SHIFT) != 0;
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    if (const auto k = namedKey(sym, mod)) {
        const bool alt = (mod & KMOD_ALT) != 0;
        a.ownsText = true;
        if (*k == Key::F11 || (*k == Key::Enter && alt)) {
            a.toggleFullScreen = true;
            return a;
        }
        a.bytes = pckey::named(*k, {shift, ctrl, alt});
        return a;
    }
    if (sym == SDLK_KP_5 && !(mod & KMOD_NUM)) {
        // The middle of the cursor block: the reader gave nothing.
        a.ownsText = true;
        return a;
    }
    if (isModifierKey(sym)) return a;
    // Left Alt only: the right one is AltGr on many layouts, and its characters have to come as
    // text.
    if (mod & KMOD_LALT) {
        a.ownsText = true;
        if (const char32_t c = usCharacter(scancode)) a.bytes = pckey::altChar(c);
        return a;
    }
    if (ctrl) {
        a.ownsText = true;
        // Control letters follow the layout's letters, like the keyboard
        // driver's; keys without a letter there go by their US character.
        char32_t c = (sym >= 'a' && sym <= 'z') ? static_cast<char32_t>(sym) : 0;
        // On a German layout the key at the US Y gives Ctrl-Z here, but 'y' with Alt. A Cyrillic
        // letter is outside a to z and falls back to its US place.
        if (c == 0) c = usCharacter(scancode);
        if (c != 0) a.bytes = pckey::ctrlChar(c);
        return a;
    }
    // A plain character yields no bytes yet; its text event brings them.
    return a;
}

// Characters without a byte in the game's code are dropped. The loop ends only because decodeUtf8
// moves i on, even when it yields nothing.
std::string textBytes(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = kam::decodeUtf8(utf8, i);
        if (!c) continue;
        if (const auto b = kam::textByte(*c)) out += static_cast<char>(*b);
    }
    return out;
}

// Goes by the key's place: on a Slovak layout the unshifted 2 key types a letter, yet gives '2'
// here. Caps Lock and Num Lock make no difference.
std::optional<char> numberRowDigit(SDL_Scancode scancode, Uint16 mod) {
    if (mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI | KMOD_MODE)) return std::nullopt;
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0) return '0';
    return std::nullopt;
}

bool isModifierKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_MODE:
        case SDLK_CAPSLOCK:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_SCROLLLOCK:
        case SDLK_APPLICATION: return true;
        default: return false;
    }
}

KeyAction KeyReader::pressed(const SDL_Keysym& key, bool typingLine) {
    KeyAction a;
    const auto digit = numberRowDigit(key.scancode, key.mod);
    // In line input the number row keeps its layout's letters, which arrive as text.
    if (digit && !typingLine) {
        a.bytes = std::string(1, *digit);
        a.ownsText = true;
    } else {
        a = keyDown(key.sym, key.scancode, key.mod);
    }
    // Overwritten at each press, so a claim that no text event used up cannot swallow a later
    // key's text.
    ownsText_ = a.ownsText;
    return a;
}

std::string KeyReader::typed(const char* utf8) {
    if (std::exchange(ownsText_, false)) return {};
    return textBytes(utf8);
}

}  // namespace korvan::window
