// A front without a terminal, for tests: keys come from a script, time is
// virtual, and every place where the game waits is recorded together with
// the screen the player would see at that moment.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"

namespace korvan {

// Thrown when the game waits for a key and the script has none left: the
// test then looks at the screen where the game stands.
struct ScriptEnded {};

// Thrown where a window would end the game at once on its close: a second
// close, or a close while no game is in play.
struct ClosedAtOnce {};

class HeadlessBackend : public Backend {
public:
    struct Stop {
        WaitKind kind;
        Screen screen;                   // what the player sees while the game waits
        std::chrono::nanoseconds at;     // virtual time since the start
        std::chrono::nanoseconds until;  // for a delay: its deadline
    };

    // Keystrokes, one per wait: every byte of `bytes` is one key.
    void type(std::string_view bytes);
    // One keystroke of the given bytes (an extended key is two bytes).
    void press(std::string bytes) { script_.push_back(Step{std::move(bytes), false}); }
    void pressExtended(std::uint8_t scanCode) { press(std::string{'\0', char(scanCode)}); }
    void pressUp();
    void pressDown();
    void pressLeft();
    void pressRight();
    void pressEnter() { press("\r"); }
    void pressEsc() { press("\x1b"); }
    void pressF(int n);
    // The player closes the game's window, as one step of the script; the
    // keys of `typedFirst` arrive in the same step, before the close.
    void close(std::string typedFirst = {}) {
        script_.push_back(Step{std::move(typedFirst), true});
    }

    std::size_t keysLeft() const { return script_.size(); }

    const std::vector<Stop>& stops() const { return stops_; }
    const Stop& lastStop() const { return stops_.back(); }
    void clearStops() { stops_.clear(); }
    // Tones started while the speaker was silent.
    int beeps() const { return beeps_; }
    struct Tone {
        double hertz;
        std::chrono::nanoseconds from;  // virtual time since the start
        std::optional<std::chrono::nanoseconds> to;
    };
    // Every tone the speaker sounded, with its pitch and its virtual times.
    const std::vector<Tone>& tones() const { return tones_; }
    std::optional<int> exitCode() const { return exitCode_; }
    // The screen as it was when the program ended.
    const Screen& finalScreen() const { return final_; }
    std::chrono::nanoseconds elapsed() const { return now_ - start_; }

    TimePoint now() override { return now_; }
    void wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
              std::deque<std::uint8_t>& keys) override;
    void poll(std::deque<std::uint8_t>&) override {}
    void toneOn(double hertz) override;
    void toneOff() override;
    void finish(const Screen& screen, int code) override;

private:
    // One keystroke (its bytes), or a close of the window.
    struct Step {
        std::string bytes;
        bool close;
    };
    std::deque<Step> script_;
    std::vector<Stop> stops_;
    TimePoint start_{};
    TimePoint now_{};
    int beeps_ = 0;
    std::vector<Tone> tones_;
    bool sounding_ = false;
    std::optional<int> exitCode_;
    Screen final_;
};

}  // namespace korvan
