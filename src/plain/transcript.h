// The game's screens as lines of plain text, for screen readers, pipes and
// scripts.
//
// At every wait the rows whose words changed since the last output are
// given, top to bottom, with the frame, the shade and the padding blanks
// taken away, so that only the words remain. A row that holds nothing but
// frame or shade gives nothing; a row that went blank gives nothing either,
// but its words are given again when they come back.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/screen.h"

namespace korvan::plain {

// The words of a screen row (80 Kamenický bytes): every frame, shade or
// block character and every run of blanks at either end dropped; a run of
// more than three blanks inside the text, or a stretch of frame or shade
// between two texts, becomes three blanks.
std::string wordsOf(std::string_view row);

// True for a byte that draws and carries no words: the shades, the blocks
// and the single and double box lines of 0xB0-0xDF.
constexpr bool isDrawing(unsigned char b) { return b >= 0xB0 && b <= 0xDF; }

class Transcript {
public:
    // The lines to write at a wait on `screen` (Kamenický bytes, without
    // line ends). While a line is being typed, the row under the cursor is
    // held back after the first wait, so that the typed text comes once,
    // whole, when the typing ends, and not once for every key.
    std::vector<std::string> update(const Screen& screen, WaitKind kind);

    // The lines still owed when the program ends: the typed line held back
    // (see update()).
    std::vector<std::string> close();

private:
    void releaseTyped(std::vector<std::string>& out);

    std::array<std::string, Screen::kRows> shown_{};  // the words of each row last given
    // While a line is typed: the row under the cursor and its words at the
    // last wait.
    std::optional<int> typingRow_;
    std::string typed_;
};

}  // namespace korvan::plain
