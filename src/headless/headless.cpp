/*
 * Plays a script of keystrokes against a virtual clock. Presses queue steps; a wait without a
 * deadline takes one from the front, while a wait with one only moves the clock and uses no step.
 */
#include "headless/headless.h"

#include "console/keys.h"

namespace korvan {

void HeadlessBackend::type(std::string_view bytes) {
    for (char c : bytes) press(std::string(1, c));
}

void HeadlessBackend::pressUp() { pressExtended(key::scan::Up); }
void HeadlessBackend::pressDown() { pressExtended(key::scan::Down); }
void HeadlessBackend::pressLeft() { pressExtended(key::scan::Left); }
void HeadlessBackend::pressRight() { pressExtended(key::scan::Right); }
void HeadlessBackend::pressF(int n) { pressExtended(key::scan::f(n)); }

void HeadlessBackend::wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
                           std::deque<std::uint8_t>& keys) {
    // Recorded before the clock moves or an exception leaves, so the stop exists even when the
    // script has run out.
    stops_.push_back(Stop{kind, screen, now_ - start_,
                          deadline ? *deadline - start_ : std::chrono::nanoseconds{0}});
    if (deadline) {
        // A deadline already past leaves the clock alone, so time never runs backwards.
        if (*deadline > now_) now_ = *deadline;
        return;
    }
    if (script_.empty()) throw ScriptEnded{};
    const Step step = std::move(script_.front());
    script_.pop_front();
    for (char c : step.bytes) keys.push_back(static_cast<std::uint8_t>(c));
    if (step.close && !closeRequest().ask(keys.size())) throw ClosedAtOnce{};
}

void HeadlessBackend::finish(const Screen& screen, int code) {
    final_ = screen;
    exitCode_ = code;
}

void HeadlessBackend::toneOn(double hertz) {
    if (!sounding_) ++beeps_;
    // A new pitch while sounding ends the running tone at this instant: 440 Hz, then 880 Hz
    // without toneOff() between, gives two tones but one beep.
    if (sounding_ && !tones_.empty()) tones_.back().to = elapsed();
    tones_.push_back(Tone{hertz, elapsed(), std::nullopt});
    sounding_ = true;
}

void HeadlessBackend::toneOff() {
    if (sounding_ && !tones_.empty()) tones_.back().to = elapsed();
    sounding_ = false;
}

}  // namespace korvan
