// The signals of the fronts on a terminal: the terminal front, and plain
// text while it reads keys from a terminal.
//
// Every signal whose default action ends the program first gives the
// terminal back (its normal screen, attributes, cursor and modes) and then
// ends the program as its default action would. SIGWINCH, SIGCONT and
// SIGTSTP only wake the waiting loop: their number is written to a pipe.
// Only one terminal is open at a time.
#pragma once

#include <termios.h>

#include <string_view>
#include <vector>

namespace korvan::tty {

// What a signal does when nobody handles it.
enum class DefaultAction { Terminate, CoreDump, Ignore, Stop, Continue, Unknown };
DefaultAction defaultAction(int sig);
// True for the signals that end the program by default.
inline bool endsProgram(int sig) {
    const DefaultAction a = defaultAction(sig);
    return a == DefaultAction::Terminate || a == DefaultAction::CoreDump;
}

// The bytes that give the terminal its normal screen, attributes and cursor
// back, and the terminal's modes as the game found them (null: unknown).
void setRestore(std::string_view bytes, const struct termios* shellModes);
// The terminal is in the game's mode (raw input, the game's screen), or no
// longer.
void setInGameMode(bool on);
bool inGameMode();
// Gives the terminal back if it is in the game's mode; async-signal-safe.
void restoreTerminal();

// Installs the handlers; the signals that wake the loop write their number
// to `wakeFd`. A signal ignored by whoever started the game stays ignored.
void installSignals(int wakeFd);
// Stops the game's whole job as Ctrl-Z stops it, and returns once it goes
// on (fg). The caller has given the terminal back before.
void stopJob();

// Puts back what was there before install().
void uninstallSignals();

// The pipe that wakes a front's waiting loop: give writeFd() to install()
// and poll readFd() with the input.
class WakePipe {
public:
    // Throws std::runtime_error with `failure` (UTF-8, a sentence without
    // its full stop) and the system's reason when no pipe can be made.
    explicit WakePipe(std::string_view failure);
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    int readFd() const { return read_; }
    int writeFd() const { return write_; }
    // The signals that have woken the loop since the last call, oldest
    // first.
    std::vector<int> take();

private:
    int read_ = -1;
    int write_ = -1;
};

}  // namespace korvan::tty
