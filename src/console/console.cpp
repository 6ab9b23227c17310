/*
 * Turns the front's blocking waits and one queue of key bytes into key and line reads, pauses and
 * tones. Readers wait, check for a close request, then take a byte through popKey(), which keeps
 * the request's count of keys ahead in step with the queue.
 */
#include "console/console.h"

#include "console/keys.h"

namespace korvan {

bool Console::keyWaiting() {
    if (!inputWaiting()) backend_.poll(keys_);
    return inputWaiting();
}

void Console::waitFor(WaitKind kind) {
    while (!inputWaiting()) {
        backend_.wait(screen_, kind, std::nullopt, keys_);
        // The front has now had these marks, so the next wait reports only later writes.
        screen_.clearWritten();
    }
}

std::uint8_t Console::popKey() {
    const std::uint8_t k = keys_.front();
    keys_.pop_front();
    backend_.closeRequest().keyRead();
    return k;
}

void Console::waitForAnyKey() {
    if (!inputWaiting()) backend_.cue(Cue::Pause);
    waitFor(WaitKind::Key);
}

std::optional<std::uint8_t> Console::readKey() {
    waitFor(WaitKind::Key);
    // Checked before popping: the queue may be empty here, or hold only keys typed after the
    // request.
    if (closeWaiting()) return std::nullopt;
    return popKey();
}

void Console::waitForKey(std::uint8_t k) {
    for (;;) {
        if (!inputWaiting()) backend_.expect(k);
        const std::optional<std::uint8_t> got = readKey();
        if (!got || *got == k) return;
    }
}

// Steps back across a wrap: in an 80-column window, column 1 of row 2 leads to column 80 of row 1.
// put() advances the cursor, hence the second gotoXY().
void Console::eraseLastEchoed() {
    int x = screen_.whereX();
    int y = screen_.whereY();
    if (x > 1) {
        --x;
    } else if (y > 1) {
        x = screen_.windowRight() - screen_.windowLeft() + 1;
        --y;
    } else {
        return;
    }
    screen_.gotoXY(x, y);
    screen_.put(' ');
    screen_.gotoXY(x, y);
}

std::optional<std::string> Console::readLine() {
    std::string line;
    for (;;) {
        waitFor(WaitKind::Line);
        if (closeWaiting()) return std::nullopt;
        const std::uint8_t k = popKey();
        if (k == key::Extended) {
            // The scan code that follows belongs to the same key.
            waitFor(WaitKind::Line);
            if (closeWaiting()) return std::nullopt;
            popKey();
        } else if (k == key::Enter) {
            screen_.newLine();
            return line;
        } else if (k == key::Backspace) {
            if (!line.empty()) {
                line.pop_back();
                eraseLastEchoed();
            }
        } else if (k == key::Esc) {
            while (!line.empty()) {
                line.pop_back();
                eraseLastEchoed();
            }
        } else if (k >= 32 && line.size() < kMaxLine) {
            line += static_cast<char>(k);
            screen_.put(k);
        }
    }
}

void Console::delaySteps(unsigned n) {
    if (n == 0) return;
    // A fixed deadline keeps early wake-ups by keys from lengthening the pause; those keys stay
    // queued.
    const auto deadline = backend_.now() + n * kStep;
    while (backend_.now() < deadline) {
        backend_.wait(screen_, WaitKind::Delay, deadline, keys_);
        screen_.clearWritten();
    }
}

void Console::toneOn(int frequency) {
    // 1193180 / 18 = 66287 exceeds 16 bits, while / 19 = 62798 fits; this also keeps zero from the
    // division.
    if (frequency < 19) return;
    backend_.toneOn(timerPitch(frequency));
    toneSounding_ = true;
}

void Console::toneOff() {
    if (toneSounding_) backend_.toneOff();
    toneSounding_ = false;
}

void Console::exitProgram(int code) {
    backend_.finish(screen_, code);
    throw ProgramExit{code};
}

}  // namespace korvan
