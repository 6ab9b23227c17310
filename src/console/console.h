// The game's console: the text screen, the keyboard buffer, delays and the
// speaker, over whichever front runs the game.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/screen.h"

namespace korvan {

// Thrown by exitProgram() so that the program unwinds to main() and ends
// there with the code.
struct ProgramExit {
    int code;
};

class Console {
public:
    // Length of one delay step: 3579 counts of the PC timer, which falls by
    // two per tick of 1.193182 MHz.
    static constexpr std::chrono::nanoseconds kStep{1'499'800};
    static constexpr std::size_t kMaxLine = 126;

    explicit Console(Backend& backend) : backend_(backend) {}

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // Screen shorthands.
    void gotoXY(int x, int y) { screen_.gotoXY(x, y); }
    void write(std::string_view s) { screen_.write(s); }
    void writeLn(std::string_view s = {}) { screen_.writeLn(s); }
    // Moves to (x, y) and writes the text followed by a line end.
    void writeLnAt(int x, int y, std::string_view s) {
        screen_.gotoXY(x, y);
        screen_.writeLn(s);
    }
    // Writes the lines one per row from (x, y) downward, each followed by a
    // line end.
    template <class Lines>
    void writeLines(int x, int y, const Lines& lines) {
        for (std::string_view line : lines) writeLnAt(x, y++, line);
    }
    void writeLines(int x, int y, std::initializer_list<std::string_view> lines) {
        writeLines<std::initializer_list<std::string_view>>(x, y, lines);
    }
    // Moves to (x, y) and writes the text without a line end.
    void writeAt(int x, int y, std::string_view s) {
        screen_.gotoXY(x, y);
        screen_.write(s);
    }
    void clrScr() { screen_.clrScr(); }
    void setWindow(int x1, int y1, int x2, int y2) { screen_.setWindow(x1, y1, x2, y2); }
    void resetWindow() { screen_.resetWindow(); }
    void textColor(int c) { screen_.textColor(c); }
    void textBackground(int c) { screen_.textBackground(c); }
    void hideCursor() { screen_.setCursorVisible(false); }

    // Tells the front what the coming wait is about. A command key that
    // already waits is read without a wait, and there is none to tell of.
    void cue(Cue c) {
        if (c != Cue::Command || !inputWaiting()) backend_.cue(c);
    }

    // True when a key, or the player's request to close the game, waits in
    // the buffer. Does not block.
    bool keyWaiting();
    // Blocks until a key waits; reads nothing, so the key stays for the next
    // reader.
    void waitForAnyKey();
    // Reads one key byte, waiting for it if none is there. Empty when the
    // player has asked to close the game (console/close_request.h) and every
    // key typed before that has been read: the request stays waiting, and
    // every wait for a key ends on it until the quit question takes it.
    std::optional<std::uint8_t> readKey();
    // Reads and discards key bytes until `k` has been read, or a request to
    // close the game is next.
    void waitForKey(std::uint8_t k);
    // Line input with echo at the cursor: bytes from 32 up (at most 126 of
    // them), Backspace removes the last, Esc the whole line, Enter ends the
    // line and moves to the next row. Extended keys are ignored. Empty when
    // the player asks to close the game before Enter.
    std::optional<std::string> readLine();

    // The player asked to close the game and the request is next in line.
    bool closeWaiting() const { return backend_.closeRequest().next(); }
    // The quit question answers a request that is next in line; until the
    // player answers, another request ends the game at once.
    void takeClose() {
        if (closeWaiting()) backend_.closeRequest().take();
    }
    // The player answered the quit question no.
    void closeDeclined() { backend_.closeRequest().declined(); }
    // Whether a game is in play, which a close waits to ask about; elsewhere
    // the front ends at once.
    void setGameInPlay(bool inPlay) { backend_.closeRequest().setInPlay(inPlay); }

    // n steps of kStep, timed to a deadline taken at the start.
    void delaySteps(unsigned n);

    // The speaker sounds the tone that the PC's timer makes of `frequency`:
    // its clock of 1193180 Hz divided by the whole divisor 1193180 / f, so
    // the pitch is 1193180 / (1193180 / f) Hz. Below 19 Hz the divisor does
    // not fit the timer and nothing sounds.
    void toneOn(int frequency);
    void toneOff();
    static constexpr int kTimerHz = 1193180;
    static double timerPitch(int frequency) {
        return double(kTimerHz) / double(kTimerHz / frequency);
    }

    // Ends the program with `code` (throws ProgramExit).
    [[noreturn]] void exitProgram(int code);

private:
    bool inputWaiting() const { return !keys_.empty() || closeWaiting(); }
    void waitFor(WaitKind kind);
    std::uint8_t popKey();
    void eraseLastEchoed();

    Backend& backend_;
    Screen screen_;
    std::deque<std::uint8_t> keys_;
    bool toneSounding_ = false;
};

}  // namespace korvan
