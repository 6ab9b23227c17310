// What a listener hears: at every wait of the game, the announcement of the
// screen, made from what the game wrote since the last wait, from the turn
// screen's layout and from what the game tells its front (the cues). Every
// front that speaks or writes for a listener uses one Narrator.
//
// The rules:
// - new text first: a message, a scene, a dialog, then the rest of the wait;
// - an arrival says the whole place (the description, the things in view
//   and the exits); later turns at the same place say only its lines that
//   changed;
// - whatever the game wrote is said, also when the screen reads as before;
// - the status line says only its fields that changed since it was last
//   said, with their own labels;
// - the command bar is said at the first turn, when the player asks for
//   help and on request (wholeScreen());
// - no frame, shade or rules; the arrows are words;
// - the lines that the screen's width broke are joined into sentences, one
//   sentence a line;
// - a wait for any key that nothing on screen asks for ends with the same
//   short cue every time (kAnyKey);
// - the characters of a typed line are echoed one by one and an erased one
//   is named; without echo the typed line is said once, whole, when the
//   typing ends.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/screen.h"
#include "language/texts.h"

namespace korvan {

class Narrator {
public:
    // The cue at the end of a wait for any key, in Slovak; a listener hears
    // it in the language of the run.
    static constexpr const char* kAnyKey = noted("Stlač kláves.");

    // `echoTyping`: each typed character is said as it comes (a listener at
    // a terminal, a speech service); otherwise a typed line is said once.
    explicit Narrator(bool echoTyping = true) : echo_(echoTyping) {}

    // Records a cue of the game for the coming wait.
    void cue(Cue c) { cues_.push_back(c); }

    // The announcement at a wait on `screen`: UTF-8 lines, one sentence or
    // one short item each, empty when there is nothing to say. `cues` are
    // taken together with those given to cue() since the last wait.
    std::vector<std::string> atWait(const Screen& screen, WaitKind kind,
                                    std::span<const Cue> cues = {});

    // What is still owed when the program ends (a typed line held back).
    std::vector<std::string> close();

    // The last announcement that was more than an echo of typing.
    const std::vector<std::string>& last() const { return last_; }
    // True when the last atWait() only echoed typing (a character or an
    // erased one).
    bool echoed() const { return echoed_; }

    // Everything on `screen`, top to bottom, the command bar and the whole
    // status line included, without the drawing.
    std::vector<std::string> wholeScreen(const Screen& screen) const;

    // True for the turn screen's layout: the frame of the place on rows 4
    // to 17 under the command bar.
    static bool isTurnScreen(const Screen& screen);

private:
    void sayTurnScreen(const Screen& screen, bool command, std::vector<std::string>& out);
    void sayStatus(const Screen& screen, std::vector<std::string>& out);
    void typing(const Screen& screen, std::vector<std::string>& out);
    void endTyping(std::vector<std::string>& out);

    bool echo_;
    std::vector<Cue> cues_;
    bool arrival_ = false;  // an arrival not yet said
    bool barSaid_ = false;
    std::vector<std::string> bar_;                 // the command bar as last seen
    std::vector<std::string> status_;              // the status fields as last said
    std::vector<std::vector<std::string>> place_;  // rows 5-16 as last said
    // The line being typed: where it starts and what it holds.
    bool typing_ = false;
    int typeStart_ = 0;  // (row - 1) * kCols + (col - 1)
    std::string typed_;  // UTF-8
    std::vector<std::string> last_;
    bool echoed_ = false;
};

}  // namespace korvan
