/*
 * Drains standard input into a KeyDecoder, which knows no time, and judges by the clock when held
 * bytes count as typed. read() stamps each arrival in lastInput_; its closing flush and
 * msUntilEscape() both measure the escape delay from that stamp, so a caller can wait that long
 * and call read() again.
 */
#include "tty/input.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string_view>
#include <utility>

#include "tty/terminfo.h"

namespace korvan::tty {

namespace {

using namespace std::chrono_literals;

}  // namespace

std::chrono::milliseconds escapeDelay() {
    if (const char* env = std::getenv("ESCDELAY")) {
        char* end = nullptr;
        const long ms = std::strtol(env, &end, 10);
        // The whole value must be a number: "50ms" falls back to 25, while 0 is accepted and
        // leaves no wait.
        if (end != env && *end == '\0' && ms >= 0 && ms <= 10'000)
            return std::chrono::milliseconds(ms);
    }
    return 25ms;
}

KeyReader::KeyReader(bool utf8) : escDelay_(escapeDelay()) {
    KeyDecoder::ByteToChar convert;
    if (!utf8) convert = localeByteToChar;
    decoder_ = KeyDecoder(utf8, convert);
    // Must follow the assignment above, which replaces the decoder together with its learnt
    // sequences.
    addTerminalKeys(decoder_);
}

std::optional<char32_t> localeByteToChar(unsigned char b) {
    const wint_t w = ::btowc(b);
    if (w == WEOF) return std::nullopt;
    return static_cast<char32_t>(w);
}

void addTerminalKeys(KeyDecoder& decoder) {
    for (const std::string& name : keyCapabilityNames())
        decoder.addCapability(name, terminfoString(name.c_str()));
}

void KeyReader::read(std::vector<std::string>& keys) {
    for (;;) {
        struct pollfd p {
            STDIN_FILENO, POLLIN, 0
        };
        const int r = ::poll(&p, 1, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        // Tested before the hang-up flags, so bytes sent just before the terminal closed still
        // become keys.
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
    // Only after the loop has drained the input, so the rest of a sequence that has already
    // arrived joins its Esc first.
    if (decoder_.pending() && Clock::now() - lastInput_ >= escDelay_) decoder_.flush(keys);
}

int KeyReader::msUntilEscape() const {
    if (!decoder_.pending()) return -1;
    return ceilMs(lastInput_ + escDelay_ - Clock::now());
}

}  // namespace korvan::tty
