/*
 * Turns UTF-8 text into the encoding of the current LC_CTYPE locale one character at a time,
 * taking the first way that works: the byte itself, wcrtomb, then the ASCII fallback of its screen
 * byte.
 */
#include "tty/locale_text.h"

#include <langinfo.h>

#include <climits>
#include <cstring>
#include <cwchar>

#include "console/kamenicky.h"
#include "tty/terminal_glyphs.h"

namespace korvan::tty {

std::string inLocale(std::string_view utf8) {
    const char* codeset = ::nl_langinfo(CODESET);
    if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    std::mbstate_t state{};
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        const auto c = kam::decodeUtf8(utf8, i);
        if (!c) {
            // Steps past one byte only, wherever the failed decode left i, so a valid character
            // right after a stray byte is still read.
            i = start + 1;
            out += utf8[start];
            continue;
        }
        if (*c < 0x80) {
            out += static_cast<char>(*c);
            continue;
        }
        char mb[MB_LEN_MAX];
        const std::size_t n = std::wcrtomb(mb, static_cast<wchar_t>(*c), &state);
        if (n != static_cast<std::size_t>(-1) && n > 0) {
            out.append(mb, n);
            continue;
        }
        // A failed wcrtomb leaves the state unspecified; the next call needs the initial one.
        state = {};
        const auto b = kam::screenByte(*c);
        out += b ? glyphFallback(*b).ascii : '?';
    }
    return out;
}

}  // namespace korvan::tty
