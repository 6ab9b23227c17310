// The front of the web page: the screen drawn into the page's canvas as the
// window draws it (9x16 cells, the VGA font and colours), keys from the
// keyboard and the page's touch keys, the speaker as a square wave of Web
// Audio, saved games in the browser's storage. The page's side of it is
// site/front.js.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "browser/save_store.h"
#include "console/backend.h"
#include "console/glyphs.h"

namespace korvan {

class BrowserBackend : public Backend {
public:
    static constexpr int kWidth = vga::kPictureWidth;
    static constexpr int kHeight = vga::kPictureHeight;

    explicit BrowserBackend(SaveStore& saves);

    TimePoint now() override { return Clock::now(); }
    // Draws the screen, writes changed saved games back to the browser's
    // storage and sleeps until a key or the deadline: the page then runs
    // nothing at all.
    void wait(const Screen& screen, WaitKind kind, std::optional<TimePoint> deadline,
              std::deque<std::uint8_t>& keys) override;
    void poll(std::deque<std::uint8_t>& keys) override;
    void toneOn(double hertz) override;
    void toneOff() override;
    // Leaves the last screen on the page (the page offers to start again once
    // the program has ended).
    void finish(const Screen& screen, int code) override;

private:
    void present(const Screen& screen);

    SaveStore& saves_;
    std::vector<std::uint32_t> pixels_;  // RGBA, as the canvas takes them
    Screen shown_;
    bool drawn_ = false;
};

}  // namespace korvan
