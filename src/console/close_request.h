// The player's request to close the game by a means of the front's own (a
// window's close button) rather than by a key, on its way from the front
// that saw it to the game, which answers it with its quit question.
//
// While a game is in play, a request waits behind the keys typed before it,
// as a key typed ahead would. Every wait for a key ends on it and the
// screen that waits takes it as its key: a choice list and the telephones
// as a cancel, a typed line as given up, a screen of text as read; the
// next command read asks the quit question. A timed delay runs to its end
// first. A second request before the question is answered, and a request
// where no game is in play (the title menu and its screens, the screens
// after a game is over), ends the game at once: the front then does what a
// terminal's hang-up does.
#pragma once

#include <cstddef>
#include <optional>

namespace korvan {

class CloseRequest {
public:
    // The front: the player asked, with `keysWaiting` keys not yet read by
    // the game. True when the game will answer (the front's wait returns as
    // it does for a key); false when the front is to end the game at once.
    bool ask(std::size_t keysWaiting) {
        if (!inPlay_ || open_) return false;
        open_ = true;
        keysBefore_ = keysWaiting;
        ++asked_;
        return true;
    }
    // How many requests the game has taken on: a front's wait returns when
    // the number changes.
    unsigned asked() const { return asked_; }

    // The console: the request is the next thing the player gave, every key
    // before it read.
    bool next() const { return keysBefore_ == std::size_t{0}; }
    // A key was read from the front of the line.
    void keyRead() {
        if (keysBefore_ && *keysBefore_ > 0) --*keysBefore_;
    }
    // The quit question answers the request: it leaves the line, and until
    // the player answers, another request ends the game at once.
    void take() { keysBefore_.reset(); }
    // The player answered the quit question no: a later request asks again.
    void declined() {
        if (!keysBefore_) open_ = false;
    }
    // A game is in play from its first turn until it is lost or won.
    void setInPlay(bool inPlay) { inPlay_ = inPlay; }

private:
    bool inPlay_ = false;
    bool open_ = false;                      // asked and not yet answered
    std::optional<std::size_t> keysBefore_;  // while it waits: the keys ahead of it
    unsigned asked_ = 0;
};

}  // namespace korvan
