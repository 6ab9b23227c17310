// The front of the web page: the screen drawn into the page's canvas as the
// window draws it (9x16 cells, the VGA font and colours), keys from the
// keyboard and the page's touch keys, the speaker as a square wave of Web
// Audio, saved games in the browser's storage. The page's side of it is
// site/front.js.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "browser/save_store.h"
#include "console/backend.h"
#include "console/glyphs.h"
#include "narrator/narrator.h"

namespace korvan {

// Thrown from a wait before play when the page asks to go on with the game
// that it kept when it was last hidden: `save` is that game as a saved
// game's file.
struct ResumeRequest {
    std::string save;
};

class BrowserBackend : public Backend {
public:
    static constexpr int kWidth = vga::kPictureWidth;
    static constexpr int kHeight = vga::kPictureHeight;

    explicit BrowserBackend(SaveStore& saves);

    TimePoint now() override { return Clock::now(); }
    // Draws the screen, hands the page what a listener hears, writes changed
    // saved games back to the browser's storage and sleeps until a key or
    // the deadline: the page then runs nothing at all.
    void wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
              std::deque<std::uint8_t>& keys) override;
    void cue(Cue c) override;
    void expect(std::uint8_t k) override { expected_ = k; }
    void poll(std::deque<std::uint8_t>& keys) override;
    void toneOn(double hertz) override;
    void toneOff() override;
    // Leaves the last screen on the page (the page offers to start again once
    // the program has ended).
    void finish(const Screen& screen, int code) override;

    // The saved fields of the game in play as a save would write them: with
    // them the page knows whether leaving it would lose anything, and keeps
    // the game as it stood at its last command for the next visit.
    void watchProgress(std::function<std::string()> progress) { progress_ = std::move(progress); }

private:
    void present(const Screen& screen);

    SaveStore& saves_;
    std::vector<std::uint32_t> pixels_;  // RGBA, as the canvas takes them
    Screen shown_;
    bool drawn_ = false;
    std::function<std::string()> progress_;
    bool commandWait_ = false;              // the coming wait is for a command on the turn screen
    bool pause_ = false;                    // the coming wait is for any key
    std::optional<std::uint8_t> expected_;  // the coming wait is for this key alone
    bool inPlay_ = false;                   // the turn screen has waited for a command
    bool played_ = false;                   // a command has been given there
    bool checkProgress_ = false;            // the page is to hear whether the game is saved
    // The page's text field speaks each typed character itself: the
    // narrator says a typed line once.
    Narrator narrator_{false};
};

}  // namespace korvan
