// The game on a real terminal, through ncursesw.
//
// The terminal shows the game's 80x25 screen centred in its window and is
// updated only when the game waits (painter.h). Input is read raw from the
// terminal and turned into the bytes of the DOS keyboard reader
// (input.h); ncurses only draws. Signals wake the waiting loop through a
// pipe; the signals that end the program give the terminal back first
// (signals.h).
#define NCURSES_NOMACROS
#include "terminal/terminal.h"

#include <curses.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "language/texts.h"
#include "terminal/painter.h"
#include "tty/input.h"
#include "tty/signals.h"
#include "tty/terminal_glyphs.h"
#include "tty/terminfo.h"

namespace korvan {

namespace {

// Whether a terminal is open: only one can be.
bool gOpen = false;

class TerminalBackend final : public Backend {
public:
    explicit TerminalBackend(bool vgaColours);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    TimePoint now() override;
    void wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
              std::deque<std::uint8_t>& keys) override;
    void poll(std::deque<std::uint8_t>& keys) override;
    // A terminal has only its bell: one ring for each tone.
    void toneOn(double) override {
        if (!toneSounding_) bellPending_ = true;
        toneSounding_ = true;
    }
    void toneOff() override { toneSounding_ = false; }
    void finish(const Screen& screen, int code) override;

private:
    // Reads what the terminal has sent; whole keys go to `keys`.
    void readInput(std::deque<std::uint8_t>& keys);
    void deliver(const std::vector<std::string>& decoded, std::deque<std::uint8_t>& keys);
    // Handles the signals that arrived.
    void serviceSignals();
    // Ctrl-Z: back to the shell until the player resumes the game.
    void suspend();
    // Brings the terminal up to date with the last screen the game showed.
    void present();
    void takeSize();
    void leaveCurses();

    void pauseClock();
    void resumeClock();

    SCREEN* term_ = nullptr;
    tty::WakePipe wake_{"Hra sa nedá spustiť v termináli"_m};
    bool utf8_ = false;
    termdraw::Painter painter_;
    tty::KeyReader reader_;

    Screen last_;  // the screen the game last waited on
    bool bellPending_ = false;
    bool toneSounding_ = false;
    bool sizeChanged_ = true;
    bool finished_ = false;

    Clock::duration paused_{};
    std::optional<Clock::time_point> pausedSince_;
};

TerminalBackend::TerminalBackend(bool vgaColours) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        throw std::runtime_error(std::string(
            "Hra beží len v termináli: štandardný vstup aj výstup musia byť pripojené k nemu."_m));
    if (gOpen) throw std::logic_error("a terminal is open already");
    if (!tty::terminalPlacesCursor()) {
        const char* name = std::getenv("TERM");
        throw std::runtime_error(fill(
            "Terminál bez presúvania kurzora (TERM={term}): hra v ňom beží len ako text, s voľbou --plain."_m,
            {{"term", name ? name : ""}}));
    }

    utf8_ = tty::localeIsUtf8();

    struct termios shellModes {};
    const bool haveModes = ::tcgetattr(STDIN_FILENO, &shellModes) == 0;
    gOpen = true;

    // Our handlers go in first: ncurses then leaves these signals alone.
    tty::installSignals(wake_.writeFd());

    use_tioctl(TRUE);
    term_ = newterm(nullptr, stdout, stdin);
    if (term_ == nullptr) {
        tty::uninstallSignals();
        gOpen = false;
        const char* name = std::getenv("TERM");
        throw std::runtime_error(
            fill("Neznámy typ terminálu (TERM={term})."_m, {{"term", name ? name : ""}}));
    }
    tty::setRestore(tty::terminfoString("sgr0") + tty::terminfoString("op") +
                        tty::terminfoString("cnorm") + tty::terminfoString("rmcup"),
                    haveModes ? &shellModes : nullptr);
    tty::setInGameMode(true);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // Draw every update to its end, even while keys come in.
    typeahead(-1);
    leaveok(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    painter_ = termdraw::Painter(utf8_, vgaColours);
    reader_ = tty::KeyReader(utf8_);
    takeSize();
}

TerminalBackend::~TerminalBackend() {
    if (!finished_) leaveCurses();
    if (term_ != nullptr) delscreen(term_);
    tty::uninstallSignals();
    gOpen = false;
}

Backend::TimePoint TerminalBackend::now() {
    const auto real = Clock::now();
    auto stopped = paused_;
    if (pausedSince_) stopped += real - *pausedSince_;
    return real - stopped;
}

void TerminalBackend::pauseClock() {
    if (!pausedSince_) pausedSince_ = Clock::now();
}

void TerminalBackend::resumeClock() {
    if (!pausedSince_) return;
    paused_ += Clock::now() - *pausedSince_;
    pausedSince_.reset();
}

void TerminalBackend::takeSize() {
    struct winsize ws {};
    int rows = LINES, cols = COLS;
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows = ws.ws_row;
        cols = ws.ws_col;
    }
    if (rows != LINES || cols != COLS) resizeterm(rows, cols);
    painter_.resize(rows, cols);
    // The time of the game stands still while its screen cannot be seen.
    if (painter_.tooSmall())
        pauseClock();
    else
        resumeClock();
    sizeChanged_ = false;
}

void TerminalBackend::present() {
    if (!tty::inGameMode()) return;
    if (sizeChanged_) takeSize();
    painter_.paint(last_, bellPending_);
    bellPending_ = false;
}

void TerminalBackend::suspend() {
    if (!tty::inGameMode()) return;
    pauseClock();
    endwin();
    tty::setInGameMode(false);
    std::fflush(stdout);
    tty::stopJob();
    tty::setInGameMode(true);
    resumeClock();
    // The SIGCONT of the return needs nothing more than what follows; the
    // window may have changed its size meanwhile.
    wake_.take();
    sizeChanged_ = true;
    painter_.invalidate();
}

void TerminalBackend::serviceSignals() {
    bool stop = false;
    bool repaint = false;
    for (const int signal : wake_.take()) {
        if (signal == SIGWINCH) sizeChanged_ = true;
        if (signal == SIGCONT) {
            // Whoever stopped and resumed the game may have changed the
            // terminal's modes and screen in between.
            if (tty::inGameMode()) reset_prog_mode();
            painter_.invalidate();
            repaint = true;
        }
        if (signal == SIGTSTP) stop = true;
    }
    if (stop) suspend();
    if (sizeChanged_ || repaint || stop) present();
}

void TerminalBackend::deliver(const std::vector<std::string>& decoded,
                              std::deque<std::uint8_t>& keys) {
    for (const std::string& k : decoded) {
        if (k == "\x1a") {  // Ctrl-Z
            suspend();
            present();
        } else if (k == "\x0c") {  // Ctrl-L
            painter_.invalidate();
            sizeChanged_ = true;
            present();
        } else if (!painter_.tooSmall()) {
            // Keys typed blind, while the screen cannot be seen, are dropped.
            for (char c : k) keys.push_back(static_cast<std::uint8_t>(c));
        }
    }
}

void TerminalBackend::readInput(std::deque<std::uint8_t>& keys) {
    std::vector<std::string> decoded;
    reader_.read(decoded);
    deliver(decoded, keys);
}

void TerminalBackend::poll(std::deque<std::uint8_t>& keys) {
    serviceSignals();
    readInput(keys);
}

void TerminalBackend::wait(const Screen& screen, WaitKind, std::optional<TimePoint> deadline,
                           std::deque<std::uint8_t>& keys) {
    last_ = screen;
    present();
    const std::size_t before = keys.size();
    for (;;) {
        serviceSignals();
        readInput(keys);
        if (keys.size() > before) return;
        if (deadline && now() >= *deadline) return;

        int timeout = -1;
        if (deadline && !pausedSince_) timeout = ceilMs(*deadline - now());
        if (const int esc = reader_.msUntilEscape(); esc >= 0)
            timeout = timeout < 0 ? esc : std::min(timeout, esc);
        struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_.readFd(), POLLIN, 0}};
        ::poll(fds, 2, timeout);
    }
}

void TerminalBackend::leaveCurses() {
    if (!tty::inGameMode()) return;
    endwin();
    tty::setInGameMode(false);
    std::fflush(stdout);
}

void TerminalBackend::finish(const Screen& screen, int) {
    // Without an alternate screen the game's last screen would stay
    // painted above its closing lines: it goes first, in the terminal's own
    // colours.
    const bool clearFirst = tty::inGameMode() && tty::terminfoString("smcup").empty();
    const std::string clear = clearFirst ? tty::terminfoString("sgr0") + tty::terminfoString("op") +
                                               tty::terminfoString("clear")
                                         : std::string();
    leaveCurses();
    finished_ = true;
    std::fwrite(clear.data(), 1, clear.size(), stdout);
    // The closing lines stay readable on the terminal's normal screen.
    int lastRow = 0;
    for (int r = 1; r <= Screen::kRows; ++r)
        if (!painter_.rowForShell(screen, r).empty()) lastRow = r;
    for (int r = 1; r <= lastRow; ++r) {
        const std::string text = painter_.rowForShell(screen, r);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
}

}  // namespace

bool saysTrueColour(const char* colorterm) {
    const std::string value = colorterm != nullptr ? colorterm : "";
    return value == "truecolor" || value == "24bit";
}

std::unique_ptr<Backend> openTerminal(bool vgaColours) {
    return std::make_unique<TerminalBackend>(vgaColours);
}

}  // namespace korvan
