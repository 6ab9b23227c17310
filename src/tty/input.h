// Keys from a terminal, for the terminal front and for plain text on a
// terminal: raw bytes read from it, turned into the bytes of the DOS
// keyboard reader by the KeyDecoder, with the key sequences that the
// terminal's description names.
#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/wait_ms.h"
#include "language/texts.h"
#include "tty/key_decoder.h"

namespace korvan::tty {

// The terminal went away under the game.
struct TerminalGone : std::runtime_error {
    TerminalGone() : std::runtime_error(std::string("Terminál sa zatvoril."_m)) {}
};

class KeyReader {
public:
    KeyReader() = default;
    // Needs the terminal's ncurses screen (for its key sequences).
    explicit KeyReader(bool utf8);

    // Reads what the terminal has sent, without waiting; each whole key goes
    // to `keys`, a lone Esc once nothing has followed it for the escape
    // delay. Throws TerminalGone when the terminal has gone.
    void read(std::vector<std::string>& keys);
    // How long until a lone Esc counts as a key (milliseconds, rounded up),
    // or -1 when nothing waits for the rest of a sequence.
    int msUntilEscape() const;

private:
    using Clock = std::chrono::steady_clock;
    KeyDecoder decoder_;
    std::chrono::milliseconds escDelay_{25};
    Clock::time_point lastInput_{};
};

// The character of one input byte in the locale's single-byte character
// set; nullopt for a byte that means nothing there.
std::optional<char32_t> localeByteToChar(unsigned char b);

// Teaches `decoder` the key sequences that the current terminal's
// description names, the modified keys among them. Needs a current terminal
// description (an ncurses screen, or setupterm()).
void addTerminalKeys(KeyDecoder& decoder);
// The same for the terminal on `fd`, by its $TERM, without an ncurses screen
// (nothing when $TERM names no known terminal).
void addTerminfoKeys(KeyDecoder& decoder, int fd);

// How long a lone Esc waits for the rest of a key's sequence: ESCDELAY
// (milliseconds) when it is set to a sensible value, else 25 ms.
std::chrono::milliseconds escapeDelay();

}  // namespace korvan::tty
