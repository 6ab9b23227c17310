// The window's voice: the narrator's announcements spoken by the desktop's
// speech service (speech-dispatcher, the one screen readers use), in
// Slovak. A key press cuts off what is being said; F12, a key the game
// never reads, turns the voice off and on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/screen.h"
#include "narrator/narrator.h"

namespace korvan::window {

class Speech {
public:
    // Connects to the speech service at the address that SPEECHD_ADDRESS
    // gives, or at its usual one. Without the service it says so once on
    // `errFd` and stays silent; the game plays on.
    explicit Speech(int errFd = 2);
    ~Speech();
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    void cue(Cue c) { narrator_.cue(c); }
    // The announcement of a wait, after whatever is still being said.
    void atWait(const Screen& screen, WaitKind kind);
    // A key was pressed: what is being said, and what waits to be said,
    // stops.
    void keyPressed();
    // F12: the voice off, or on again (each said).
    void toggle();

    bool connected() const { return connection_ != nullptr; }
    bool enabled() const { return enabled_; }

    // The text sent for an announcement: its lines, one a line.
    static std::string textOf(const std::vector<std::string>& lines);

private:
    void say(const std::string& text);

    struct Connection;
    std::unique_ptr<Connection> connection_;
    Narrator narrator_;
    bool enabled_ = true;
};

}  // namespace korvan::window
