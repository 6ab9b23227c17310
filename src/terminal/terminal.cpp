// The game on a real terminal, through ncursesw.
//
// The terminal shows the game's 80x25 screen centred in its window and is
// updated only when the game waits, with just the cells that changed since
// the last update. Input is read raw from the terminal and turned into the
// bytes of the DOS keyboard reader by the KeyDecoder; ncurses only draws.
// Signals wake the waiting loop through a pipe; the signals that end the
// program give the terminal back first.
#define NCURSES_NOMACROS
#include "terminal/terminal.h"

#include <curses.h>
#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/kamenicky.h"
#include "terminal/keymap.h"
#include "console/terminal_glyphs.h"

namespace korvan {

namespace {

using namespace std::chrono_literals;

// ---------------------------------------------------------------------------
// What the signal handlers share with the backend. Only one terminal is open
// at a time.

// The terminal is in the game's mode (raw input, the game's screen).
volatile sig_atomic_t gCursesOn = 0;
// Bytes that give the terminal back its normal screen, attributes and
// cursor; the modes of the terminal as the game found them.
char gRestore[512];
std::size_t gRestoreLength = 0;
struct termios gShellModes;
bool gHaveShellModes = false;
// The write end of the pipe that wakes the waiting loop.
int gWakeFd = -1;

// Gives the terminal back with async-signal-safe calls only.
void restoreInHandler() {
    if (!gCursesOn) return;
    gCursesOn = 0;
    std::size_t done = 0;
    while (done < gRestoreLength) {
        const ssize_t n = ::write(STDOUT_FILENO, gRestore + done, gRestoreLength - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (gHaveShellModes) ::tcsetattr(STDIN_FILENO, TCSANOW, &gShellModes);
}

// Signals that end the program: the terminal is given back, then the signal
// does what it did before.
constexpr int kEndSignals[] = {SIGTERM, SIGHUP,    SIGQUIT, SIGINT,  SIGUSR1, SIGUSR2,
                               SIGALRM, SIGVTALRM, SIGXCPU, SIGXFSZ, SIGPWR};
// Faults: the same, and the fault then ends the program as it would have.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS};
// Signals that only wake the loop: a new window size, a resumed program, a
// request to stop.
constexpr int kWakeSignals[] = {SIGWINCH, SIGCONT, SIGTSTP};

struct sigaction gOldActions[NSIG];
bool gInstalled[NSIG];

bool isCrash(int sig) {
    return std::find(std::begin(kCrashSignals), std::end(kCrashSignals), sig) !=
           std::end(kCrashSignals);
}

void onEndingSignal(int sig, siginfo_t* info, void*) {
    const int savedErrno = errno;
    restoreInHandler();
    ::sigaction(sig, &gOldActions[sig], nullptr);
    // A real fault happens again when the handler returns, now with the old
    // action; a signal that was sent is sent again (it is delivered as soon
    // as the handler returns).
    if (!isCrash(sig) || info == nullptr || info->si_code <= 0) ::raise(sig);
    errno = savedErrno;
}

void onWakeSignal(int sig) {
    const int savedErrno = errno;
    const unsigned char b = static_cast<unsigned char>(sig);
    if (gWakeFd >= 0) {
        const ssize_t n = ::write(gWakeFd, &b, 1);
        (void)n;
    }
    errno = savedErrno;
}

void restoreAtExit() { restoreInHandler(); }

// A stack of its own for the handlers, so that a stack overflow still gives
// the terminal back.
alignas(16) char gSignalStack[64 * 1024];

void installHandlers() {
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t ours{};
        ours.ss_sp = gSignalStack;
        ours.ss_size = sizeof gSignalStack;
        ::sigaltstack(&ours, nullptr);
    }
    auto install = [](int sig, bool keepIgnored, struct sigaction& action) {
        struct sigaction old {};
        ::sigaction(sig, nullptr, &old);
        // A signal ignored by whoever started the game (nohup) stays ignored.
        if (keepIgnored && old.sa_handler == SIG_IGN) return;
        gOldActions[sig] = old;
        ::sigaction(sig, &action, nullptr);
        gInstalled[sig] = true;
    };
    struct sigaction ending {};
    ending.sa_sigaction = onEndingSignal;
    ending.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&ending.sa_mask);
    for (int sig : kEndSignals) install(sig, true, ending);
    for (int sig : kCrashSignals) install(sig, false, ending);
    struct sigaction wake {};
    wake.sa_handler = onWakeSignal;
    wake.sa_flags = SA_RESTART;
    sigemptyset(&wake.sa_mask);
    for (int sig : kWakeSignals) install(sig, false, wake);
}

void uninstallHandlers() {
    for (int sig = 1; sig < NSIG; ++sig) {
        if (!gInstalled[sig]) continue;
        ::sigaction(sig, &gOldActions[sig], nullptr);
        gInstalled[sig] = false;
    }
}

// A terminal capability string without its padding ("$<5>").
std::string capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    std::string out;
    for (const char* p = s; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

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

// DOS colours 0-7 as curses colours.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// How long a lone Esc waits for the rest of a key's sequence.
std::chrono::milliseconds escapeDelay() {
    if (const char* env = std::getenv("ESCDELAY")) {
        char* end = nullptr;
        const long ms = std::strtol(env, &end, 10);
        if (end != env && *end == '\0' && ms >= 0 && ms <= 10'000)
            return std::chrono::milliseconds(ms);
    }
    return 25ms;
}

// Writes straight to the terminal, past ncurses (whose buffer is empty
// before and after an update).
void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

int ceilMs(std::chrono::nanoseconds d) {
    if (d <= 0ns) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
    return static_cast<int>(std::min<long long>(ms, 24LL * 3600 * 1000));
}

// The terminal went away under the game.
struct TerminalGone : std::runtime_error {
    TerminalGone() : std::runtime_error("Terminál sa zatvoril.") {}
};

class TerminalBackend final : public Backend {
public:
    TerminalBackend();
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
    // How one Kamenický byte is drawn.
    struct Look {
        wchar_t wide = 0;  // the character itself, when the terminal has it
        char drawing = 0;  // else a line-drawing character of the terminal
        char ascii = ' ';  // else this
    };

    void buildLooks();
    void buildDecoder();
    void buildRestore();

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
    void drawCell(int y, int x, const Cell& cell);
    void drawTooSmall();
    void attributesFor(const Cell& cell, attr_t& attrs, short& pair);
    short pairFor(short fg, short bg);
    void leaveCurses();
    std::string rowForShell(const Screen& screen, int row) const;

    void pauseClock();
    void resumeClock();

    SCREEN* term_ = nullptr;
    int wakeRead_ = -1;
    bool utf8_ = false;
    bool colors_ = false;
    std::array<Look, 256> looks_{};
    std::map<int, short> pairs_;
    short nextPair_ = 1;
    keymap::KeyDecoder decoder_;
    std::chrono::milliseconds escDelay_;
    Clock::time_point lastInput_{};

    Screen last_;   // the screen the game last waited on
    Screen drawn_;  // what the game area of the terminal shows
    bool drawnValid_ = false;
    bool tooSmall_ = false;
    int rows_ = 0, cols_ = 0;
    int top_ = 0, left_ = 0;  // where the game's screen starts
    int cursorShown_ = -1;
    bool bellPending_ = false;
    bool toneSounding_ = false;
    bool sizeChanged_ = true;
    bool repaint_ = false;
    bool finished_ = false;

    Clock::duration paused_{};
    std::optional<Clock::time_point> pausedSince_;
};

TerminalBackend::TerminalBackend() : escDelay_(escapeDelay()) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        throw std::runtime_error(
            "Hra beží len v termináli: štandardný vstup aj výstup musia byť pripojené k nemu.");
    if (gWakeFd >= 0) throw std::logic_error("a terminal is open already");

    const char* codeset = ::nl_langinfo(CODESET);
    utf8_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;

    if (::tcgetattr(STDIN_FILENO, &gShellModes) == 0) gHaveShellModes = true;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    wakeRead_ = fds[0];
    gWakeFd = fds[1];

    // Our handlers go in first: ncurses then leaves these signals alone.
    installHandlers();
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        std::atexit(restoreAtExit);
        atExitRegistered = true;
    }

    use_tioctl(TRUE);
    term_ = newterm(nullptr, stdout, stdin);
    if (term_ == nullptr) {
        uninstallHandlers();
        ::close(wakeRead_);
        ::close(gWakeFd);
        gWakeFd = -1;
        const char* name = std::getenv("TERM");
        throw std::runtime_error(std::string("Neznámy typ terminálu (TERM=") + (name ? name : "") +
                                 ").");
    }
    gCursesOn = 1;
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // Draw every update to its end, even while keys come in.
    typeahead(-1);
    leaveok(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    if (has_colors()) {
        start_color();
        colors_ = COLORS >= 8 && COLOR_PAIRS >= 2;
    }
    buildRestore();
    buildLooks();
    buildDecoder();
    takeSize();
}

TerminalBackend::~TerminalBackend() {
    if (!finished_) leaveCurses();
    if (term_ != nullptr) delscreen(term_);
    uninstallHandlers();
    ::close(wakeRead_);
    ::close(gWakeFd);
    gWakeFd = -1;
}

void TerminalBackend::buildRestore() {
    std::string s =
        capability("sgr0") + capability("op") + capability("cnorm") + capability("rmcup");
    if (s.size() >= sizeof gRestore) s.resize(sizeof gRestore - 1);
    std::memcpy(gRestore, s.data(), s.size());
    gRestoreLength = s.size();
}

void TerminalBackend::buildLooks() {
    for (int b = 0; b < 256; ++b) {
        Look& look = looks_[static_cast<std::size_t>(b)];
        const auto byte = static_cast<std::uint8_t>(b);
        const termglyph::Fallback fb = termglyph::fallback(byte);
        look.ascii = fb.ascii;
        char32_t c = kam::glyph(byte);
        if (c == U'\u00A0') c = U' ';
        if (c < 0x80) {
            look.ascii = static_cast<char>(c);
            continue;
        }
        const auto w = static_cast<wchar_t>(c);
        // The character itself where the locale has it and it takes one cell.
        const bool has = utf8_ ? ::wcwidth(w) == 1 : ::wctob(w) != EOF;
        if (has)
            look.wide = w;
        else
            look.drawing = fb.drawing;
    }
}

void TerminalBackend::buildDecoder() {
    keymap::KeyDecoder::ByteToChar convert;
    if (!utf8_) {
        convert = [](unsigned char b) -> std::optional<char32_t> {
            const wint_t w = ::btowc(b);
            if (w == WEOF) return std::nullopt;
            return static_cast<char32_t>(w);
        };
    }
    decoder_ = keymap::KeyDecoder(utf8_, convert);
    for (const auto& [cap, code] : kKeyCapabilities) {
        const std::string seq = capability(cap);
        if (!seq.empty()) decoder_.addSequence(seq, code);
    }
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
    rows_ = rows;
    cols_ = cols;
    tooSmall_ = rows < Screen::kRows || cols < Screen::kCols;
    top_ = tooSmall_ ? 0 : (rows - Screen::kRows) / 2;
    left_ = tooSmall_ ? 0 : (cols - Screen::kCols) / 2;
    // The time of the game stands still while its screen cannot be seen.
    if (tooSmall_)
        pauseClock();
    else
        resumeClock();
    sizeChanged_ = false;
    repaint_ = true;
}

short TerminalBackend::pairFor(short fg, short bg) {
    const int key = fg * 256 + bg;
    if (auto it = pairs_.find(key); it != pairs_.end()) return it->second;
    if (nextPair_ >= COLOR_PAIRS || nextPair_ >= 32767) return 0;
    const short pair = nextPair_++;
    init_pair(pair, fg, bg);
    pairs_[key] = pair;
    return pair;
}

void TerminalBackend::attributesFor(const Cell& cell, attr_t& attrs, short& pair) {
    attrs = A_NORMAL;
    pair = 0;
    const int fg = cell.fg();
    const int bg = cell.bg();
    if (!colors_) {
        if (bg != Black) attrs |= A_REVERSE;
        if (fg >= DarkGray) attrs |= A_BOLD;
        return;
    }
    short cfg = kCursesColor[fg & 7];
    if (fg >= DarkGray) {
        if (COLORS >= 16)
            cfg = static_cast<short>(cfg + 8);
        else
            attrs |= A_BOLD;
    }
    pair = pairFor(cfg, kCursesColor[bg & 7]);
}

void TerminalBackend::drawCell(int y, int x, const Cell& cell) {
    attr_t attrs;
    short pair;
    attributesFor(cell, attrs, pair);
    const Look& look = looks_[cell.ch];
    if (look.wide != 0) {
        const wchar_t text[2] = {look.wide, L'\0'};
        cchar_t cc;
        setcchar(&cc, text, attrs, pair, nullptr);
        mvwadd_wch(stdscr, y, x, &cc);
    } else {
        const chtype ch = look.drawing != 0
                              ? NCURSES_ACS(look.drawing)
                              : static_cast<chtype>(static_cast<unsigned char>(look.ascii));
        mvwaddch(stdscr, y, x, ch | attrs | COLOR_PAIR(pair));
    }
}

void TerminalBackend::drawTooSmall() {
    const std::string text = kam::fromUtf8(
        "Okno terminálu je príliš malé: hra potrebuje aspoň 80 x 25 znakov, teraz má " +
        std::to_string(cols_) + " x " + std::to_string(rows_) + ". Zväčši ho, hra zatiaľ počká.");
    // Word-wrapped to the width of the window, centred.
    std::vector<std::string> lines;
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        while (static_cast<int>(word.size()) > cols_) {
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            lines.push_back(word.substr(0, static_cast<std::size_t>(cols_)));
            word.erase(0, static_cast<std::size_t>(cols_));
        }
        if (line.empty())
            line = word;
        else if (static_cast<int>(line.size() + 1 + word.size()) <= cols_)
            line += ' ' + word;
        else {
            lines.push_back(std::move(line));
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    const int first = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
    const Cell blank{' ', LightGray};
    for (std::size_t i = 0; i < lines.size() && first + static_cast<int>(i) < rows_; ++i) {
        const int x0 = std::max(0, (cols_ - static_cast<int>(lines[i].size())) / 2);
        for (std::size_t j = 0; j < lines[i].size(); ++j) {
            Cell c = blank;
            c.ch = static_cast<std::uint8_t>(lines[i][j]);
            drawCell(first + static_cast<int>(i), x0 + static_cast<int>(j), c);
        }
    }
}

void TerminalBackend::present() {
    if (!gCursesOn) return;
    if (sizeChanged_) takeSize();
    if (repaint_) {
        // Everything anew: the terminal's contents are not to be trusted.
        wbkgdset(stdscr, ' ' | A_NORMAL);
        werase(stdscr);
        clearok(curscr, TRUE);
        drawnValid_ = false;
        repaint_ = false;
        if (tooSmall_) drawTooSmall();
    }
    if (!tooSmall_) {
        for (int r = 1; r <= Screen::kRows; ++r) {
            for (int c = 1; c <= Screen::kCols; ++c) {
                const Cell& cell = last_.at(c, r);
                if (drawnValid_ && cell == drawn_.at(c, r)) continue;
                drawCell(top_ + r - 1, left_ + c - 1, cell);
            }
        }
        drawn_ = last_;
        drawnValid_ = true;
        const int visible = last_.cursorVisible() ? 1 : 0;
        if (visible != cursorShown_) {
            curs_set(visible);
            leaveok(stdscr, visible ? FALSE : TRUE);
            cursorShown_ = visible;
        }
        if (visible) {
            const int x = last_.windowLeft() + last_.whereX() - 1;
            const int y = last_.windowTop() + last_.whereY() - 1;
            wmove(stdscr, top_ + y - 1, left_ + x - 1);
        }
    } else if (cursorShown_ != 0) {
        curs_set(0);
        leaveok(stdscr, TRUE);
        cursorShown_ = 0;
    }
    // One update is one frame: terminals that know synchronized output
    // show it only when it is complete; the others ignore the request.
    writeAll("\x1b[?2026h");
    if (bellPending_) {
        ::beep();
        bellPending_ = false;
    }
    wnoutrefresh(stdscr);
    doupdate();
    writeAll("\x1b[?2026l");
}

void TerminalBackend::suspend() {
    if (!gCursesOn) return;
    pauseClock();
    endwin();
    gCursesOn = 0;
    std::fflush(stdout);
    struct sigaction ours {
    }, dfl{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGTSTP, &dfl, &ours);
    sigset_t tstp, old;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &tstp, &old);
    // Stops the whole job, as the terminal's own Ctrl-Z would.
    ::kill(0, SIGTSTP);
    // Here again after fg.
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
    ::sigaction(SIGTSTP, &ours, nullptr);
    gCursesOn = 1;
    resumeClock();
    // The SIGCONT of the return needs nothing more than what follows; the
    // window may have changed its size meanwhile.
    unsigned char buf[64];
    while (::read(wakeRead_, buf, sizeof buf) > 0) {
    }
    sizeChanged_ = true;
    repaint_ = true;
}

void TerminalBackend::serviceSignals() {
    unsigned char buf[64];
    bool stop = false;
    for (;;) {
        const ssize_t n = ::read(wakeRead_, buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == SIGWINCH) sizeChanged_ = true;
            if (buf[i] == SIGCONT) {
                // Whoever stopped and resumed the game may have changed the
                // terminal's modes and screen in between.
                if (gCursesOn) reset_prog_mode();
                repaint_ = true;
            }
            if (buf[i] == SIGTSTP) stop = true;
        }
    }
    if (stop) suspend();
    if (sizeChanged_ || repaint_) present();
}

void TerminalBackend::deliver(const std::vector<std::string>& decoded,
                              std::deque<std::uint8_t>& keys) {
    for (const std::string& k : decoded) {
        if (k == "\x1a") {  // Ctrl-Z
            suspend();
            present();
        } else if (k == "\x0c") {  // Ctrl-L
            repaint_ = true;
            sizeChanged_ = true;
            present();
        } else if (!tooSmall_) {
            // Keys typed blind, while the screen cannot be seen, are dropped.
            for (char c : k) keys.push_back(static_cast<std::uint8_t>(c));
        }
    }
}

void TerminalBackend::readInput(std::deque<std::uint8_t>& keys) {
    std::vector<std::string> decoded;
    for (;;) {
        struct pollfd p {
            STDIN_FILENO, POLLIN, 0
        };
        const int r = ::poll(&p, 1, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        if (p.revents & POLLIN) {
            char buf[256];
            const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n > 0) {
                decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)), decoded);
                lastInput_ = Clock::now();
                continue;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            throw TerminalGone();
        }
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) throw TerminalGone();
        break;
    }
    if (decoder_.pending() && Clock::now() - lastInput_ >= escDelay_) decoder_.flush(decoded);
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
        if (decoder_.pending()) {
            const int esc = ceilMs(lastInput_ + escDelay_ - Clock::now());
            timeout = timeout < 0 ? esc : std::min(timeout, esc);
        }
        struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        ::poll(fds, 2, timeout);
    }
}

void TerminalBackend::leaveCurses() {
    if (!gCursesOn) return;
    endwin();
    gCursesOn = 0;
    std::fflush(stdout);
}

std::string TerminalBackend::rowForShell(const Screen& screen, int row) const {
    if (utf8_) return screen.rowText(row);
    std::string out;
    std::mbstate_t state{};
    for (int c = 1; c <= Screen::kCols; ++c) {
        const Look& look = looks_[screen.at(c, row).ch];
        if (look.wide != 0) {
            char mb[MB_LEN_MAX];
            const std::size_t n = std::wcrtomb(mb, look.wide, &state);
            if (n != static_cast<std::size_t>(-1)) {
                out.append(mb, n);
                continue;
            }
        }
        out += look.ascii;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void TerminalBackend::finish(const Screen& screen, int) {
    leaveCurses();
    finished_ = true;
    // The closing lines stay readable on the terminal's normal screen.
    int lastRow = 0;
    for (int r = 1; r <= Screen::kRows; ++r)
        if (!rowForShell(screen, r).empty()) lastRow = r;
    for (int r = 1; r <= lastRow; ++r) {
        const std::string text = rowForShell(screen, r);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
}

}  // namespace

std::unique_ptr<Backend> openTerminal() { return std::make_unique<TerminalBackend>(); }

}  // namespace korvan
