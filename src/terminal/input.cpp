/*
 * Polls standard input without blocking and turns the waiting bytes into key strings through a
 * keymap::KeyDecoder. The KeyReader constructor loads the decoder with the terminal's own
 * sequences; each read then feeds it what has arrived and flushes an unfinished sequence that has
 * waited too long. lastInput_ and escDelay_ also serve msUntilEscape, which gives the time left
 * until that flush is due. The macro must stand before curses.h, where it keeps ncurses from
 * defining function-like macros that clash with C++ names.
 */
#define NCURSES_NOMACROS
#include "terminal/input.h"

#include <curses.h>
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string_view>
#include <utility>

#include "terminal/terminfo.h"

namespace korvan::terminput {

namespace {

using namespace std::chrono_literals;

// The keys of the terminal's description, for the decoder.
const std::pair<const char*, int> kKeyCapabilities[] = {
    {"kcuu1", KEY_UP},     {"kcud1", KEY_DOWN}, {"kcub1", KEY_LEFT}, {"kcuf1", KEY_RIGHT},
    {"khome", KEY_HOME},   {"kend", KEY_END},   {"kpp", KEY_PPAGE},  {"knp", KEY_NPAGE},
    {"kich1", KEY_IC},     {"kdch1", KEY_DC},   {"kcbt", KEY_BTAB},  {"kent", KEY_ENTER},
    {"ka1", KEY_A1},       {"ka3", KEY_A3},     {"kc1", KEY_C1},     {"kc3", KEY_C3},
    {"kf1", KEY_F(1)},     {"kf2", KEY_F(2)},   {"kf3", KEY_F(3)},   {"kf4", KEY_F(4)},
    {"kf5", KEY_F(5)},     {"kf6", KEY_F(6)},   {"kf7", KEY_F(7)},   {"kf8", KEY_F(8)},
    {"kf9", KEY_F(9)},     {"kf10", KEY_F(10)}, {"kf11", KEY_F(11)}, {"kf12", KEY_F(12)},
    {"kbs", KEY_BACKSPACE}};

// How long a lone Esc waits for the rest of a key's sequence.

}  // namespace

// Rounds up, so 0.2 ms becomes 1: rounded down to 0, a wait would end early and be repeated in a
// busy loop. The cap of one day, 86,400,000 ms, fits an int.
int ceilMs(std::chrono::nanoseconds d) {
    if (d <= 0ns) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
    return static_cast<int>(std::min<long long>(ms, 24LL * 3600 * 1000));
}

std::chrono::milliseconds escapeDelay() {
    if (const char* env = std::getenv("ESCDELAY")) {
        char* end = nullptr;
        const long ms = std::strtol(env, &end, 10);
        // The whole value must be a number from 0 to 10,000; "50ms" or an empty value gives the
        // default of 25 ms.
        if (end != env && *end == '\0' && ms >= 0 && ms <= 10'000)
            return std::chrono::milliseconds(ms);
    }
    return 25ms;
}

KeyReader::KeyReader(bool utf8) : escDelay_(escapeDelay()) {
    keymap::KeyDecoder::ByteToChar convert;
    if (!utf8) {
        convert = [](unsigned char b) -> std::optional<char32_t> {
            const wint_t w = ::btowc(b);
            if (w == WEOF) return std::nullopt;
            return static_cast<char32_t>(w);
        };
    }
    // Assigned before the loop, since a new decoder would lose sequences added earlier.
    decoder_ = keymap::KeyDecoder(utf8, convert);
    for (const auto& [cap, code] : kKeyCapabilities) {
        const std::string seq = terminfo::capability(cap);
        if (!seq.empty()) decoder_.addSequence(seq, code);
    }
}

void KeyReader::read(std::vector<std::string>& keys) {
    for (;;) {
        struct pollfd p {
            STDIN_FILENO, POLLIN, 0
        };
        const int r = ::poll(&p, 1, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        // Tested before the hang-up flags, so that bytes sent just before the terminal closed are
        // still read.
        if (p.revents & POLLIN) {
            char buf[256];
            const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n > 0) {
                decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)), keys);
                lastInput_ = Clock::now();
                continue;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            throw TerminalGone();
        }
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) throw TerminalGone();
        break;
    }
    // Checked only after all waiting input is fed, so the rest of a sequence that is already there
    // can still complete it.
    if (decoder_.pending() && Clock::now() - lastInput_ >= escDelay_) decoder_.flush(keys);
}

int KeyReader::msUntilEscape() const {
    // Follows the convention of poll, where -1 means no time limit.
    if (!decoder_.pending()) return -1;
    return ceilMs(lastInput_ + escDelay_ - Clock::now());
}

}  // namespace korvan::terminput
