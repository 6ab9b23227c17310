#include "tty/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

namespace korvan {
namespace {

// The signal number with its name, for the messages.
std::string named(int sig) {
    const char* name = sigabbrev_np(sig);
    return std::to_string(sig) + " (" + (name ? name : "real-time") + ")";
}

// Runs `child` in a process of its own that makes no core file; its status.
template <class F>
int inChild(F&& child) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_DUMPABLE, 0);
        // A process group of its own, whose parent is in the same session:
        // never an orphaned group, where the kernel would drop the stop
        // signals (as it does when the tests run without a terminal).
        ::setpgid(0, 0);
        sigset_t all;
        sigemptyset(&all);
        ::sigprocmask(SIG_SETMASK, &all, nullptr);
        child();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return status;
}

// The table of default actions says what the kernel does with each signal
// that nobody handles.
TEST(TerminalSignals, TheTableOfDefaultActionsIsWhatTheSystemDoes) {
    int ending = 0;
    for (int sig = 1; sig <= SIGRTMAX; ++sig) {
        SCOPED_TRACE(named(sig));
        const tty::DefaultAction action = tty::defaultAction(sig);
        if (action == tty::DefaultAction::Unknown) {
            // Only the signals that the C library keeps for itself.
            EXPECT_TRUE(sig > SIGSYS && sig < SIGRTMIN);
            continue;
        }
        const int status = inChild([sig] {
            ::signal(sig, SIG_DFL);
            ::raise(sig);
        });
        if (tty::endsProgram(sig)) {
            ++ending;
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
        } else if (action == tty::DefaultAction::Stop) {
            EXPECT_TRUE(WIFSTOPPED(status));
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
    }
    EXPECT_GE(ending, 20 + SIGRTMAX - SIGRTMIN);
}

// Every signal that ends the program gives the terminal back first and then
// ends it as it would have; one that was ignored at the start stays so.
TEST(TerminalSignals, EverySignalThatEndsTheGameGivesTheTerminalBackFirst) {
    for (int sig = 1; sig <= SIGRTMAX; ++sig) {
        if (!tty::endsProgram(sig) || sig == SIGKILL) continue;
        SCOPED_TRACE(named(sig));
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const int status = inChild([&] {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            tty::installSignals(-1);
            tty::setRestore("given back", nullptr);
            tty::setInGameMode(true);
            ::raise(sig);
            ::_exit(0);
        });
        ::close(out[1]);
        char buf[64] = {};
        const ssize_t n = ::read(out[0], buf, sizeof buf - 1);
        ::close(out[0]);
        EXPECT_EQ(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0), "given back");
        // A sanitizer reports the faults it handles and exits on its own.
        const bool fault = sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
        EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == sig) ||
                    (fault && WIFEXITED(status) && WEXITSTATUS(status) != 0))
            << "status " << status;
    }

    // Ignored by whoever started the game: still ignored.
    const int status = inChild([] {
        ::signal(SIGPIPE, SIG_IGN);
        tty::installSignals(-1);
        tty::setInGameMode(true);
        ::raise(SIGPIPE);
        ::_exit(7);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
}

}  // namespace
}  // namespace korvan
