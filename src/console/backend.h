// What the console needs from the thing that shows the screen and delivers
// keys: a real terminal, a headless script for tests, or any other front.
// Game code never talks to a front; it uses the Console.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

#include "console/close_request.h"
#include "console/screen.h"

namespace korvan {

// What the game is waiting for when it hands control to the front.
enum class WaitKind {
    Key,    // a key press (read, or only awaited)
    Line,   // a key press while a line of text is being typed
    Delay,  // the end of a timed pause
};

// What the game tells the front about the screen it is about to wait on,
// beyond its cells: a listener hears the screen rather than sees it, and a
// front may need to know what a key would mean there.
enum class Cue : std::uint8_t {
    Arrival,  // the turn screen shows a place just entered (a walk, a load, a new day, a scene)
    Command,  // the next key read is a command on the turn screen
    Pause,    // the wait is for any key, and nothing on the screen asks for it
    Keys,     // the player asked for help: a listener hears the command keys
};

class Backend {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;

    virtual ~Backend() = default;

    virtual TimePoint now() = 0;

    // Shows `screen` and blocks until at least one key has arrived, the
    // player has asked to close the game (closeRequest()) or, when a
    // deadline is given, until the deadline has passed. Arrived key bytes
    // are appended to `keys` (an extended key as its two bytes). Never
    // spins.
    virtual void wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
                      std::deque<std::uint8_t>& keys) = 0;

    // The game tells what the coming wait is about; fronts that have no use
    // for it ignore it.
    virtual void cue(Cue) {}

    // The coming wait is for the key `k` alone, which the screen asks for
    // ("Stlač ENTER"): every other key is read and dropped. A front that
    // offers its own way to answer (a touch on the screen) gives that key.
    virtual void expect(std::uint8_t /*k*/) {}

    // Appends keys that have already arrived, without blocking.
    virtual void poll(std::deque<std::uint8_t>& keys) = 0;

    // The speaker sounds a tone of `hertz` until toneOff(). A second toneOn()
    // while one sounds changes its pitch.
    virtual void toneOn(double hertz) = 0;
    // The speaker falls silent.
    virtual void toneOff() = 0;

    // The program ends with `code`; `screen` is its last screen.
    virtual void finish(const Screen& screen, int code) = 0;

    // A front whose player can close the game without a key (a window)
    // reports it here; the console hands it to the game.
    CloseRequest& closeRequest() { return close_; }

private:
    CloseRequest close_;
};

}  // namespace korvan
