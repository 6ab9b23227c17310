// The window's voice: the narrator's announcements spoken by the desktop's
// speech service (speech-dispatcher, the one screen readers use), in
// Slovak. A key press cuts off what is being said; F12, a key the game
// never reads, turns the voice off and on; Ctrl-R says the last
// announcement again, Ctrl-L the whole screen, and Ctrl-K switches what
// was heard before (the places, the lists, ...) between brief and whole.
// A key that does nothing in the game is answered.
//
// The service is spoken to on a thread of the voice's own, so that the
// game never waits for it: the newest announcement takes the place of one
// not yet sent, every exchange has a time limit, and whatever the service
// does (no answer, nonsense, a closed socket) costs the game nothing. A
// voice that is lost says so once (a line on the error output, and a
// short tone that the window plays when takeLoss() says so), and comes
// back by itself when the service is there again, or at once on F12.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/backend.h"
#include "console/screen.h"
#include "narrator/narrator.h"

namespace korvan::window {

class Speech {
public:
    enum class Start {
        Asked,           // --speak
        IfScreenReader,  // only where the desktop's screen reader is on
    };

    // Finds the service where SPEECHD_ADDRESS says, or at its usual place,
    // and starts it if nothing is there, as the service's own client
    // library does. `wake` is called on the voice's thread when it has
    // news for the game's thread (see takeLoss()); notes go to `errFd`.
    Speech(Start start, std::function<void()> wake, int errFd = 2);
    ~Speech();
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    void cue(Cue c) { narrator_.cue(c); }
    // The announcement of a wait, after whatever is still being said.
    void atWait(const Screen& screen, WaitKind kind);
    // A key was pressed: what is being said, and what waits to be said,
    // stops.
    void keyPressed();
    // F12: the voice off, or on again (each said); on again, and while the
    // voice is lost, the service is looked for at once.
    void toggle();
    // Ctrl-R: the last announcement again; Ctrl-L: everything on `screen`.
    void repeat();
    void sayWhole(const Screen& screen);
    // Ctrl-K: what was heard before in brief, or always whole (said).
    void switchPlaces();
    bool brief() const { return narrator_.brief(); }
    void setBrief(bool brief) { narrator_.setBrief(brief); }

    // A key pressed in the window, `shown` on it: F12, and Ctrl-R, Ctrl-L
    // and Ctrl-K while the voice is on, are the voice's own (true: the game
    // does not get them); any other key cuts off the speech.
    bool keyDown(SDL_Keycode sym, Uint16 mod, bool repeated, const Screen& shown);

    // The voice is on: asked for (or the screen reader's), and not turned
    // off. Until the desktop has answered whether its screen reader is on,
    // it is not.
    bool speaking() const;
    // True once for each time the voice was lost.
    bool takeLoss();

    // The text sent for an announcement: its lines, one a line.
    static std::string textOf(const std::vector<std::string>& lines);

    struct Shared;

private:
    void post(std::string text, bool echo = false);
    // The voice's thread, unless it runs: false (and said) where the system
    // cannot give it one.
    bool startThread();

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    Narrator narrator_;
};

}  // namespace korvan::window
