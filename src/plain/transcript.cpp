/*
 * Gives out the rows whose words differ from those last recorded for them in shown_. The row being
 * typed on is held back in typed_ and given out once, when the cursor waits on another row,
 * another kind of wait comes or close() is called.
 */
#include "plain/transcript.h"

namespace korvan::plain {

namespace {

constexpr std::size_t kGap = 3;

bool isBlank(unsigned char b) { return b == ' ' || b == 0 || b == 0xFF; }

}  // namespace

std::string wordsOf(std::string_view row) {
    std::string out;
    std::size_t gap = 0;  // blanks (or drawing) seen since the last word
    bool drawn = false;   // a drawing character among them
    for (const char c : row) {
        const auto b = static_cast<unsigned char>(c);
        if (isBlank(b) || isDrawing(b)) {
            ++gap;
            drawn = drawn || isDrawing(b);
            continue;
        }
        // Two blanks stay two, six become three, and a single drawing character also becomes
        // three; leading and trailing ones are dropped.
        if (!out.empty() && gap > 0) out.append(drawn || gap > kGap ? kGap : gap, ' ');
        gap = 0;
        drawn = false;
        out += c;
    }
    return out;
}

void Transcript::releaseTyped(std::vector<std::string>& out) {
    if (!typingRow_) return;
    std::string& shown = shown_[static_cast<std::size_t>(*typingRow_ - 1)];
    // A line typed empty still clears the record, but gives no output.
    if (typed_ != shown) {
        shown = typed_;
        if (!typed_.empty()) out.push_back(typed_);
    }
    typingRow_.reset();
    typed_.clear();
}

std::vector<std::string> Transcript::update(const Screen& screen, WaitKind kind) {
    std::vector<std::string> out;
    std::optional<int> holdBack;
    // The cursor counts from the window's top: top 5 and cursor row 3 give screen row 7.
    const int cursorRow = screen.windowTop() + screen.whereY() - 1;
    if (kind == WaitKind::Line) {
        // The first wait of a typed line shows its prompt; the later ones
        // only keep what has been typed so far.
        if (typingRow_ && *typingRow_ != cursorRow) releaseTyped(out);
        // Unset after a release, so the new row's prompt goes out below.
        if (typingRow_) holdBack = cursorRow;
        typingRow_ = cursorRow;
        typed_ = wordsOf(screen.rowBytes(cursorRow));
    } else {
        releaseTyped(out);
    }
    for (int r = 1; r <= Screen::kRows; ++r) {
        if (holdBack && r == *holdBack) continue;
        std::string words = wordsOf(screen.rowBytes(r));
        std::string& shown = shown_[static_cast<std::size_t>(r - 1)];
        if (words == shown) continue;
        // Blank rows are recorded too, so the same words are given out again when they return.
        shown = std::move(words);
        if (!shown.empty()) out.push_back(shown);
    }
    return out;
}

std::vector<std::string> Transcript::close() {
    std::vector<std::string> out;
    releaseTyped(out);
    return out;
}

}  // namespace korvan::plain
