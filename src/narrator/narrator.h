// What a listener hears: at every wait of the game, the announcement of the
// screen, made from what the game wrote since the last wait, from the turn
// screen's layout and from what the game tells its front (the cues). Every
// front that speaks or writes for a listener uses one Narrator.
//
// The rules:
// - new text first: a message, a scene, a dialog, then the rest of the wait;
// - the first arrival at a place says it whole (the description, the
//   things in view and the exits); a later arrival, in brief, says the
//   description's first sentence, the things and the exits (switchPlaces()
//   makes every arrival whole, and every rule "in brief" below says all,
//   and then brief again); the status fields that changed come before the
//   place;
// - later turns at the same place say only its lines that changed, and
//   after another screen (a message, a dialog, a scene over the place) the
//   description's first sentence first, to say where the game stands;
// - the place is read from the cells that the turn wrote, never from what
//   a scene left beside them;
// - whatever the game wrote is said, also when the screen reads as before
//   (in brief, shorter where it says so below);
// - the status line says only its fields that changed since it was last
//   said, with their own labels; the status screen its standing (the day,
//   the clock, the score, the money) right after its title, every time,
//   and then, in brief, only the lines of the rest that changed since it
//   was last heard;
// - in brief, the entries of a list ("3 - Peniaze") that read as in the
//   last list under the same title, two or more in a row, are said as one
//   short cue with the keys of the first and the last (the headings among
//   them with them); the entries that are new or moved are said whole;
// - in brief, a message with the first sentence of one heard before, but
//   not the same, says that sentence and then only what is new (a prompt
//   under it too); the same message again is said whole;
// - the command bar is said at the first turn, when the player asks for
//   help and on request (wholeScreen(), which says the place first and the
//   bar last);
// - no frame, shade or rules; the arrows are words; the items of a list
//   one a line; long numbers in groups of digits;
// - the lines that the screen's width broke are joined into sentences, one
//   sentence a line;
// - a wait for any key that nothing on screen asks for ends with the same
//   short cue every time (kAnyKey);
// - a key that does nothing gets one short answer, the same every time,
//   before anything else (when the front asks for it: setAnswerIgnored());
// - the first prompt for a saved game's name says how the typing works;
//   the characters of a typed line are echoed one by one and an erased one
//   is named; without echo the typed line is said once, whole, when the
//   typing ends.
//
// The narrator's own words are those of narrator/words.h.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/screen.h"
#include "narrator/words.h"

namespace korvan {

class Narrator {
public:
    // The cue at the end of a wait for any key, in Slovak; a listener hears
    // it in the language of the run.
    static constexpr const char* kAnyKey = narration::kSlovak.anyKey;

    // `echoTyping`: each typed character is said as it comes (a listener at
    // a terminal, a speech service); otherwise a typed line is said once.
    explicit Narrator(bool echoTyping = true) : echo_(echoTyping) {}

    // Whether a key that the game ignored is answered (a listener who
    // presses keys; not a script's transcript). Off at first.
    void setAnswerIgnored(bool answer) { answerIgnored_ = answer; }

    // What was heard before said in brief (at first: the places, the lists,
    // the status screen, a message that differs from the last one with its
    // first sentence), or everything always whole.
    bool brief() const { return brief_; }
    void setBrief(bool brief) { brief_ = brief; }
    // The player's switch between the two: what is said of the change.
    std::vector<std::string> switchPlaces();

    // Records a cue of the game for the coming wait.
    void cue(Cue c) { cues_.push_back(c); }

    // The announcement at a wait on `screen`: UTF-8 lines, one sentence or
    // one short item each, empty when there is nothing to say. `cues` are
    // taken together with those given to cue() since the last wait.
    std::vector<std::string> atWait(const Screen& screen, WaitKind kind,
                                    std::span<const Cue> cues = {});

    // What is still owed when the program ends (a typed line held back).
    std::vector<std::string> close();

    // The last announcement that was more than an echo of typing or the
    // answer to an ignored key.
    const std::vector<std::string>& last() const { return last_; }
    // True when the last atWait() only echoed typing (a character or an
    // erased one).
    bool echoed() const { return echoed_; }

    // Everything on `screen` during the wait that atWait() announced: the
    // turn screen's place first (as the turn wrote it), then what is below
    // it, the whole status line and the command bar last; another screen
    // top to bottom; without the drawing.
    std::vector<std::string> wholeScreen(const Screen& screen) const;

    // True for the turn screen's layout: the frame of the place on rows 4
    // to 17 under the command bar.
    static bool isTurnScreen(const Screen& screen);

private:
    using PlaceRows = std::vector<std::vector<std::string>>;
    void sayTurnScreen(const Screen& screen, bool command, std::vector<std::string>& out);
    void sayPlace(const Screen& screen, std::vector<std::string>& out);
    void sayStatus(const Screen& screen, std::vector<std::string>& out);
    void sayStatusScreen(const Screen& screen, std::vector<std::string>& out);
    // The text of another screen, or of a message (its last line a prompt
    // when `prompt`).
    void sayText(std::vector<std::string> lines, bool prompt, std::vector<std::string>& out);
    void sayMessage(std::vector<std::string> lines, bool prompt, std::vector<std::string>& out);
    void typing(const Screen& screen, std::vector<std::string>& out);
    void endTyping(std::vector<std::string>& out);

    // In the language of the run as the narrator is made.
    const narration::Words words_ = narration::wordsOfTheRun();
    bool echo_;
    bool answerIgnored_ = false;
    bool brief_ = true;
    std::vector<Cue> cues_;
    bool arrival_ = false;    // an arrival not yet said
    bool returning_ = false;  // another screen came since the place was said
    bool barSaid_ = false;
    bool typingTold_ = false;
    std::vector<std::string> bar_;     // the command bar as last seen
    std::vector<std::string> status_;  // the status fields as last said
    PlaceRows place_;                  // rows 5-16 as last said
    std::set<std::string> heard_;      // the descriptions of the places arrived at
    // The entries of the lists, as last said under each title.
    std::map<std::string, std::set<std::string>> lists_;
    // The sentences of the messages, as last said under each first one.
    std::map<std::string, std::set<std::string>> messages_;
    // The status screen's lines after the standing, as last said.
    std::optional<std::set<std::string>> statusRest_;
    // The line being typed: where it starts and what it holds.
    bool typing_ = false;
    int typeStart_ = 0;  // (row - 1) * kCols + (col - 1)
    std::string typed_;  // UTF-8
    std::vector<std::string> last_;
    bool echoed_ = false;
};

}  // namespace korvan
