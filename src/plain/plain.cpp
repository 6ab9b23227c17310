// The plain front's input and output around the Narrator and KeyInput:
// waiting on standard input with poll() until a key or a deadline, the
// terminal's raw mode and its return, and the lines written in the
// locale's characters.
#include "plain/plain.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/kamenicky.h"
#include "language/system_reason.h"
#include "language/texts.h"
#include "narrator/narrator.h"
#include "plain/keys_in.h"
#include "tty/input.h"
#include "tty/signals.h"
#include "tty/terminal_glyphs.h"

namespace korvan {

namespace {

using namespace std::chrono_literals;

constexpr char kCtrlD = '\x04';
constexpr char kCtrlK = '\x0b';
constexpr char kCtrlL = '\x0c';
constexpr char kCtrlR = '\x12';
constexpr char kCtrlZ = '\x1a';

class PlainBackend final : public Backend {
public:
    explicit PlainBackend(const PlainSetup& setup);
    ~PlainBackend() override;
    PlainBackend(const PlainBackend&) = delete;
    PlainBackend& operator=(const PlainBackend&) = delete;

    TimePoint now() override { return setup_.noDelay ? virtual_ : Clock::now(); }
    void wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
              std::deque<std::uint8_t>& keys) override;
    void cue(Cue c) override { narrator_.cue(c); }
    void poll(std::deque<std::uint8_t>& keys) override;
    // Only a terminal has a bell to ring; a transcript stays text.
    void toneOn(double) override {
        if (!sounding_ && outIsTerminal_) writeOut("\a");
        sounding_ = true;
    }
    void toneOff() override { sounding_ = false; }
    void finish(const Screen& screen, int code) override;

private:
    // Writes the lines as one output, after a blank line if anything was
    // written before; an echo of typing follows without one.
    void emit(const std::vector<std::string>& lines, bool echo = false);
    std::string forLocale(std::string_view kamenicky) const;
    void writeOut(std::string_view bytes);
    void complain();

    // Waits for input until `timeout` (ms, -1 for none) and takes what came.
    void waitInput(int timeoutMs);
    void readInput();
    // Hands over the next key, after the keys the front keeps for itself.
    bool deliver(std::deque<std::uint8_t>& keys);
    [[noreturn]] void endOfInput();

    void enterRaw();
    void leaveRaw();
    void serviceSignals();
    void suspend();

    PlainSetup setup_;
    bool terminal_ = false;  // the input is a terminal
    bool outIsTerminal_ = false;
    bool utf8_ = true;
    Narrator narrator_;
    plain::KeyInput input_;
    bool ended_ = false;
    bool wrote_ = false;
    bool sounding_ = false;
    TimePoint virtual_{};
    std::chrono::milliseconds escDelay_;
    Clock::time_point lastInput_{};
    const Screen* showing_ = nullptr;    // the screen of the wait under way
    std::optional<tty::WakePipe> wake_;  // only on a terminal
    struct termios saved_ {};            // the terminal's modes as the game found them
    bool raw_ = false;
};

tty::KeyDecoder makeDecoder(bool utf8, bool terminal, int fd) {
    tty::KeyDecoder::ByteToChar convert;
    if (!utf8) convert = tty::localeByteToChar;
    tty::KeyDecoder decoder(utf8, convert);
    if (terminal) tty::addTerminfoKeys(decoder, fd);
    return decoder;
}

PlainBackend::PlainBackend(const PlainSetup& setup)
    : setup_(setup),
      terminal_(::isatty(setup.in) == 1),
      outIsTerminal_(::isatty(setup.out) == 1),
      utf8_(tty::localeIsUtf8()),
      // A listener at a terminal hears each key typed; a script's line is
      // written once.
      narrator_(outIsTerminal_),
      input_(!terminal_, makeDecoder(utf8_, terminal_, setup.in)),
      escDelay_(terminal_ ? tty::escapeDelay() : 0ms) {
    narrator_.setAnswerIgnored(setup.answerIgnored.value_or(terminal_));
    if (terminal_) {
        if (tty::inGameMode()) throw std::logic_error("a terminal is read already");
        if (::tcgetattr(setup_.in, &saved_) != 0)
            throw std::runtime_error(
                withReason("Nastavenia terminálu sa nedajú prečítať"_m, errno));
        wake_.emplace("Hra sa nedá spustiť"_m);
        // Every signal that ends the game gives the terminal its modes back
        // first, as in the terminal front; nothing else was changed.
        tty::setRestore({}, &saved_);
        tty::installSignals(wake_->writeFd());
        enterRaw();
    }
}

PlainBackend::~PlainBackend() {
    if (terminal_) {
        leaveRaw();
        tty::uninstallSignals();
    }
}

void PlainBackend::enterRaw() {
    struct termios raw = saved_;
    // Single key presses, no echo, no signals from the keyboard (the game
    // reads Ctrl-C as a key, as on DOS); the output keeps its line ends.
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(setup_.in, TCSANOW, &raw);
    raw_ = true;
    tty::setInGameMode(true);
}

void PlainBackend::leaveRaw() {
    if (!raw_) return;
    raw_ = false;
    tty::setInGameMode(false);
    ::tcsetattr(setup_.in, TCSANOW, &saved_);
}

void PlainBackend::suspend() {
    leaveRaw();
    tty::stopJob();
    // The shell may have changed the modes meanwhile: the game's own again.
    ::tcgetattr(setup_.in, &saved_);
    tty::setRestore({}, &saved_);
    enterRaw();
    wake_->take();
}

void PlainBackend::serviceSignals() {
    if (!wake_) return;
    bool stop = false;
    for (const int signal : wake_->take()) {
        if (signal == SIGTSTP) stop = true;
        // Stopped and resumed from outside: the modes may have changed.
        if (signal == SIGCONT && raw_) enterRaw();
    }
    if (stop) suspend();
}

std::string PlainBackend::forLocale(std::string_view kamenicky) const {
    return tty::forLocale(kamenicky, utf8_);
}

void PlainBackend::writeOut(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(setup_.out, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EPIPE || errno == EBADF))
            throw std::runtime_error(std::string("Výstup hry sa zatvoril."_m));
        if (n <= 0)
            throw std::runtime_error(
                withReason("Na výstup hry sa nedá zapisovať"_m, n < 0 ? errno : EIO));
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void PlainBackend::emit(const std::vector<std::string>& lines, bool echo) {
    if (lines.empty()) return;
    std::string text;
    if (wrote_ && !echo) text += '\n';
    for (const std::string& line : lines) {
        text += utf8_ ? line : forLocale(kam::fromUtf8(line));
        text += '\n';
    }
    writeOut(text);
    wrote_ = true;
}

void PlainBackend::complain() {
    for (const std::string& c : input_.takeComplaints()) {
        const std::string line =
            "korvan2: " + (utf8_ ? c : tty::forLocale(kam::fromUtf8(c), false)) + "\n";
        const ssize_t n = ::write(setup_.err, line.data(), line.size());
        (void)n;
    }
}

void PlainBackend::readInput() {
    char buf[4096];
    const ssize_t n = ::read(setup_.in, buf, sizeof buf);
    if (n > 0) {
        input_.feed(std::string_view(buf, static_cast<std::size_t>(n)));
        lastInput_ = Clock::now();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The end of the file or the pipe, or a terminal gone.
        ended_ = true;
        input_.end();
    }
    complain();
}

void PlainBackend::waitInput(int timeoutMs) {
    if (ended_) {
        // Only the deadline is left to wait for.
        if (timeoutMs > 0) ::poll(nullptr, 0, timeoutMs);
        return;
    }
    struct pollfd fds[2] = {{setup_.in, POLLIN, 0}, {wake_ ? wake_->readFd() : -1, POLLIN, 0}};
    const int r = ::poll(fds, wake_ ? 2 : 1, timeoutMs);
    if (r > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) readInput();
    serviceSignals();
    if (!input_.pending() || ended_) return;
    if (terminal_) {
        if (Clock::now() - lastInput_ >= escDelay_) input_.flush();
        return;
    }
    // From a pipe or a file the rest of a sequence is there already or not
    // at all.
    struct pollfd more {
        setup_.in, POLLIN, 0
    };
    if (::poll(&more, 1, 0) == 0) input_.flush();
}

bool PlainBackend::deliver(std::deque<std::uint8_t>& keys) {
    while (auto k = input_.next()) {
        if (terminal_ && *k == std::string(1, kCtrlD)) {
            ended_ = true;
            continue;
        }
        if (terminal_ && *k == std::string(1, kCtrlZ)) {
            suspend();
            continue;
        }
        if (*k == std::string(1, kCtrlK)) {
            // The places heard before in brief, or always whole.
            emit(narrator_.switchPlaces());
            continue;
        }
        if (*k == std::string(1, kCtrlL)) {
            // The whole screen again, for a listener who lost the thread.
            if (showing_ != nullptr) emit(narrator_.wholeScreen(*showing_));
            continue;
        }
        if (terminal_ && *k == std::string(1, kCtrlR)) {
            // The last announcement again.
            emit(narrator_.last());
            continue;
        }
        for (char c : *k) keys.push_back(static_cast<std::uint8_t>(c));
        return true;
    }
    return false;
}

void PlainBackend::endOfInput() {
    emit(narrator_.close());
    emit({std::string("Koniec vstupu: hra sa skončila."_m)});
    leaveRaw();
    throw ProgramExit{0};
}

void PlainBackend::wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
                        std::deque<std::uint8_t>& keys) {
    {
        std::vector<std::string> said = narrator_.atWait(screen, kind);
        emit(said, narrator_.echoed());
    }
    showing_ = &screen;
    struct Leave {
        const Screen*& p;
        ~Leave() { p = nullptr; }
    } leave{showing_};

    if (kind == WaitKind::Delay) {
        // The keys typed meanwhile wait for the game's next key wait.
        if (!deadline) return;
        if (setup_.noDelay) {
            virtual_ = std::max(virtual_, *deadline);
            return;
        }
        while (now() < *deadline) waitInput(ceilMs(*deadline - now()));
        return;
    }
    for (;;) {
        if (deliver(keys)) return;
        if (ended_ && !input_.pending()) endOfInput();
        if (deadline && now() >= *deadline) return;
        int timeout = -1;
        if (deadline && !setup_.noDelay) timeout = ceilMs(*deadline - now());
        if (deadline && setup_.noDelay) {
            // No key is there, and virtual time runs to the deadline.
            virtual_ = std::max(virtual_, *deadline);
            timeout = 0;
        }
        if (input_.pending() && terminal_) {
            const int esc = ceilMs(lastInput_ + escDelay_ - Clock::now());
            timeout = timeout < 0 ? esc : std::min(timeout, esc);
        }
        waitInput(timeout);
    }
}

void PlainBackend::poll(std::deque<std::uint8_t>& keys) {
    // Only a player at a terminal types ahead; a script's keys come one at
    // each wait, so that every screen between them is written.
    if (!terminal_) return;
    if (!ended_) {
        struct pollfd p {
            setup_.in, POLLIN, 0
        };
        if (::poll(&p, 1, 0) > 0) readInput();
    }
    serviceSignals();
    deliver(keys);
}

void PlainBackend::finish(const Screen& screen, int) {
    emit(narrator_.atWait(screen, WaitKind::Key));
    emit(narrator_.close());
    leaveRaw();
}

}  // namespace

std::unique_ptr<Backend> openPlain(const PlainSetup& setup) {
    return std::make_unique<PlainBackend>(setup);
}

}  // namespace korvan
