#include "tty/signals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "language/system_reason.h"

namespace korvan::tty {

namespace {

// What the handlers share with the front.
volatile sig_atomic_t gActive = 0;
char gRestore[512];
std::size_t gRestoreLength = 0;
struct termios gShellModes;
volatile sig_atomic_t gHaveShellModes = 0;
volatile sig_atomic_t gWakeFd = -1;

struct sigaction gOldActions[NSIG];
bool gInstalled[NSIG];

// Faults of an instruction: returning from the handler runs it again, and
// the fault then ends the program with its old action, from the very place
// where it happened.
bool repeatsByItself(int sig, const siginfo_t* info) {
    const bool fault = sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
    return fault && info != nullptr && info->si_code > 0;
}

void onEndingSignal(int sig, siginfo_t* info, void*) {
    const int savedErrno = errno;
    restoreTerminal();
    ::sigaction(sig, &gOldActions[sig], nullptr);
    // Any other signal is sent again: it stays blocked until the handler
    // returns and is then delivered with the old action.
    if (!repeatsByItself(sig, info)) ::raise(sig);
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

void restoreAtExit() { restoreTerminal(); }

// A stack of its own for the handlers, so that a stack overflow still gives
// the terminal back.
alignas(16) char gSignalStack[64 * 1024];

}  // namespace

DefaultAction defaultAction(int sig) {
    using A = DefaultAction;
    // The real-time signals end the program.
    if (sig >= SIGRTMIN && sig <= SIGRTMAX) return A::Terminate;
    switch (sig) {
        case SIGHUP:
        case SIGINT:
        case SIGKILL:
        case SIGPIPE:
        case SIGALRM:
        case SIGTERM:
        case SIGUSR1:
        case SIGUSR2:
        case SIGPROF:
        case SIGVTALRM:
        case SIGIO:  // also SIGPOLL
#ifdef SIGPWR
        case SIGPWR:
#endif
#ifdef SIGSTKFLT
        case SIGSTKFLT:
#endif
            return A::Terminate;
        case SIGQUIT:
        case SIGILL:
        case SIGTRAP:
        case SIGABRT:
        case SIGBUS:
        case SIGFPE:
        case SIGSEGV:
        case SIGXCPU:
        case SIGXFSZ:
        case SIGSYS: return A::CoreDump;
        case SIGCHLD:
        case SIGURG:
        case SIGWINCH: return A::Ignore;
        case SIGSTOP:
        case SIGTSTP:
        case SIGTTIN:
        case SIGTTOU: return A::Stop;
        case SIGCONT: return A::Continue;
        default: return A::Unknown;  // kept by the C library for its own use
    }
}

void setRestore(std::string_view bytes, const struct termios* shellModes) {
    if (bytes.size() >= sizeof gRestore) bytes = bytes.substr(0, sizeof gRestore - 1);
    if (!bytes.empty()) std::memcpy(gRestore, bytes.data(), bytes.size());
    gRestoreLength = bytes.size();
    gHaveShellModes = shellModes != nullptr;
    if (shellModes != nullptr) gShellModes = *shellModes;
}

void setInGameMode(bool on) { gActive = on ? 1 : 0; }
bool inGameMode() { return gActive != 0; }

void restoreTerminal() {
    if (!gActive) return;
    gActive = 0;
    std::size_t done = 0;
    while (done < gRestoreLength) {
        const ssize_t n = ::write(STDOUT_FILENO, gRestore + done, gRestoreLength - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (gHaveShellModes) ::tcsetattr(STDIN_FILENO, TCSANOW, &gShellModes);
}

void installSignals(int wakeFd) {
    gWakeFd = wakeFd;
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        std::atexit(restoreAtExit);
        atExitRegistered = true;
    }
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t ours{};
        ours.ss_sp = gSignalStack;
        ours.ss_size = sizeof gSignalStack;
        ::sigaltstack(&ours, nullptr);
    }

    struct sigaction ending {};
    ending.sa_sigaction = onEndingSignal;
    ending.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&ending.sa_mask);
    struct sigaction wake {};
    wake.sa_handler = onWakeSignal;
    wake.sa_flags = SA_RESTART;
    sigemptyset(&wake.sa_mask);

    for (int sig = 1; sig <= SIGRTMAX && sig < NSIG; ++sig) {
        const bool wakes = sig == SIGWINCH || sig == SIGCONT || sig == SIGTSTP;
        // SIGKILL and SIGSTOP cannot be caught.
        if (!wakes && (!endsProgram(sig) || sig == SIGKILL)) continue;
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) != 0) continue;
        // A signal ignored by whoever started the game (nohup) stays
        // ignored; a fault of an instruction cannot be ignored.
        const bool fault = sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
        if (!wakes && !fault && !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) continue;
        gOldActions[sig] = old;
        if (::sigaction(sig, wakes ? &wake : &ending, nullptr) == 0) gInstalled[sig] = true;
    }
}

void uninstallSignals() {
    for (int sig = 1; sig < NSIG; ++sig) {
        if (!gInstalled[sig]) continue;
        ::sigaction(sig, &gOldActions[sig], nullptr);
        gInstalled[sig] = false;
    }
    gWakeFd = -1;
}

void stopJob() {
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
}

WakePipe::WakePipe(std::string_view failure) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error(withReason(failure, errno));
    read_ = fds[0];
    write_ = fds[1];
}

WakePipe::~WakePipe() {
    ::close(read_);
    ::close(write_);
}

std::vector<int> WakePipe::take() {
    std::vector<int> signals;
    unsigned char buf[64];
    for (;;) {
        const ssize_t n = ::read(read_, buf, sizeof buf);
        if (n <= 0) break;
        signals.insert(signals.end(), buf, buf + n);
    }
    return signals;
}

}  // namespace korvan::tty
