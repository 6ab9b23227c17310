#include "narrator/narrator.h"

#include <algorithm>

#include "console/turn_layout.h"
#include "narrator/reading.h"

namespace korvan {

namespace {

using narration::Cells;
using narration::Piece;
using narration::piecesOf;
using narration::spoken;

// The turn screen's areas, as the game draws them.
using namespace turnScreen;
// The columns inside the frame.
constexpr int kInsideLeft = kFrameLeft + 1, kInsideRight = kFrameRight - 1;

void append(std::vector<std::string>& out, std::vector<std::string> lines) {
    for (std::string& l : lines) out.push_back(std::move(l));
}

bool has(std::span<const Cue> cues, Cue c) {
    return std::find(cues.begin(), cues.end(), c) != cues.end();
}

std::vector<std::string> textsOf(const std::vector<Piece>& pieces) {
    std::vector<std::string> out;
    for (const Piece& p : pieces) out.push_back(p.text);
    return out;
}

// The fields of the status line, each with its label.
std::vector<std::string> statusFields(const Screen& screen) {
    return textsOf(piecesOf(screen, kStatusRow, Cells::All, 1, Screen::kCols, true));
}

std::string joined(const std::vector<std::string>& fields) {
    std::string out;
    for (const std::string& f : fields) {
        if (!out.empty()) out += ", ";
        out += f;
    }
    return out;
}

std::vector<std::string> barOf(const Screen& screen) {
    std::vector<std::string> out;
    for (int r = kBarTop; r <= kBarBottom; ++r)
        append(out, textsOf(piecesOf(screen, r, Cells::All)));
    return out;
}

// The place's rows inside the frame, each as its pieces.
std::vector<std::string> placeRow(const Screen& screen, int row) {
    return textsOf(piecesOf(screen, row, Cells::All, kInsideLeft, kInsideRight));
}

int cursorIndex(const Screen& screen) {
    const int row = screen.windowTop() + screen.whereY() - 1;
    const int col = screen.windowLeft() + screen.whereX() - 1;
    return (row - 1) * Screen::kCols + (col - 1);
}

std::string named(std::string_view typed) {
    std::string out;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (!out.empty()) out += ' ';
        if (typed[i] == ' ') {
            out += "medzera";
            continue;
        }
        // One character, with the bytes that follow its lead byte.
        std::size_t e = i + 1;
        while (e < typed.size() && (static_cast<unsigned char>(typed[e]) & 0xC0) == 0x80) ++e;
        out += typed.substr(i, e - i);
        i = e - 1;
    }
    return out;
}

// A prompt stands alone on the screen's lowest row of text, far to the
// right of where texts begin, short, under a blank row.
bool hasPrompt(const Screen& screen) {
    for (int r = Screen::kRows; r > 1; --r) {
        const std::vector<Piece> pieces = piecesOf(screen, r, Cells::All);
        if (pieces.empty()) continue;
        return pieces.size() == 1 && pieces[0].col >= 20 && pieces[0].end - pieces[0].col < 20 &&
               piecesOf(screen, r - 1, Cells::All).empty();
    }
    return false;
}

}  // namespace

bool Narrator::isTurnScreen(const Screen& screen) {
    return screen.at(kFrameLeft, kFrameTop).ch == 0xDA &&
           screen.at(kFrameRight, kFrameTop).ch == 0xBF &&
           screen.at(kFrameLeft, kFrameBottom).ch == 0xC0 &&
           screen.at(kFrameRight, kFrameBottom).ch == 0xD9;
}

std::vector<std::string> Narrator::atWait(const Screen& screen, WaitKind kind,
                                          std::span<const Cue> given) {
    std::vector<Cue> cues = std::move(cues_);
    cues_.clear();
    cues.insert(cues.end(), given.begin(), given.end());
    if (has(cues, Cue::Arrival)) arrival_ = true;

    std::vector<std::string> out;
    echoed_ = false;
    if (kind == WaitKind::Line && typing_) {
        typing(screen, out);
        echoed_ = !out.empty() && echo_;
        return out;
    }
    if (typing_) endTyping(out);

    if (isTurnScreen(screen)) {
        sayTurnScreen(screen, kind == WaitKind::Key && has(cues, Cue::Command), out);
    } else {
        append(out, spoken(piecesOf(screen, 1, Screen::kRows, Cells::Written)));
    }
    if (has(cues, Cue::Keys)) append(out, bar_);
    if (has(cues, Cue::Pause) && !hasPrompt(screen)) out.emplace_back(kAnyKey);

    if (kind == WaitKind::Line) {
        typing_ = true;
        typeStart_ = cursorIndex(screen);
        typed_.clear();
    }
    if (!out.empty()) last_ = out;
    return out;
}

void Narrator::sayTurnScreen(const Screen& screen, bool command, std::vector<std::string>& out) {
    bar_ = barOf(screen);
    // New text first: what the game wrote below the frame, then over it.
    append(out, spoken(piecesOf(screen, kBelowFrameTop, kBelowFrameBottom, Cells::Written)));
    std::vector<std::vector<std::string>> place;
    for (int r = kDescriptionTop; r <= kExitsRow; ++r) place.push_back(placeRow(screen, r));
    if (!command) {
        append(out, spoken(piecesOf(screen, kDescriptionTop, kExitsRow, Cells::Written)));
        // The whole place drawn anew (a turn that went on without a wait):
        // just said, so an arrival is said.
        if (screen.wasWritten(kTextColumn, kThingsRow) &&
            screen.wasWritten(kTextColumn, kExitsRow)) {
            place_ = std::move(place);
            arrival_ = false;
        }
        sayStatus(screen, out);
        return;
    }

    const auto rowSaid = [&](int r) {
        return arrival_ || place_.size() != place.size() ||
               place_[static_cast<std::size_t>(r - kDescriptionTop)] !=
                   place[static_cast<std::size_t>(r - kDescriptionTop)];
    };
    std::vector<Piece> description;
    for (int r = kDescriptionTop; r <= kDescriptionBottom; ++r)
        if (rowSaid(r))
            for (Piece& p : piecesOf(screen, r, Cells::All, kInsideLeft, kInsideRight))
                description.push_back(std::move(p));
    append(out, spoken(description));
    for (int r : {kThingsRow, kNoExitRow, kExitsRow})
        if (rowSaid(r))
            append(out, spoken(piecesOf(screen, r, Cells::All, kInsideLeft, kInsideRight)));
    place_ = std::move(place);
    arrival_ = false;

    sayStatus(screen, out);
    if (!barSaid_) {
        append(out, bar_);
        barSaid_ = true;
    }
}

void Narrator::sayStatus(const Screen& screen, std::vector<std::string>& out) {
    std::vector<std::string> fields = statusFields(screen);
    if (fields.empty()) return;  // not written yet
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (i >= status_.size() || status_[i] != fields[i]) changed.push_back(fields[i]);
    if (!changed.empty()) out.push_back(joined(changed));
    status_ = std::move(fields);
}

void Narrator::typing(const Screen& screen, std::vector<std::string>& out) {
    const int cursor = cursorIndex(screen);
    std::string now =
        cursor > typeStart_ ? narration::cellsText(screen, typeStart_, cursor) : std::string();
    if (echo_) {
        if (now.size() > typed_.size() && now.compare(0, typed_.size(), typed_) == 0) {
            out.push_back(named(std::string_view(now).substr(typed_.size())));
        } else if (now.size() < typed_.size() && typed_.compare(0, now.size(), now) == 0) {
            out.push_back("zmazané: " + named(std::string_view(typed_).substr(now.size())));
        } else if (now != typed_) {
            out.push_back(now);
        }
    }
    typed_ = std::move(now);
}

void Narrator::endTyping(std::vector<std::string>& out) {
    if (!echo_ && !typed_.empty()) out.push_back(typed_);
    typing_ = false;
    typed_.clear();
}

std::vector<std::string> Narrator::close() {
    std::vector<std::string> out;
    if (typing_) endTyping(out);
    return out;
}

std::vector<std::string> Narrator::wholeScreen(const Screen& screen) const {
    if (!isTurnScreen(screen)) return spoken(piecesOf(screen, 1, Screen::kRows, Cells::All));
    std::vector<std::string> out = barOf(screen);
    append(out, spoken(piecesOf(screen, kFrameTop, kBelowFrameBottom, Cells::All)));
    const std::vector<std::string> fields = statusFields(screen);
    if (!fields.empty()) out.push_back(joined(fields));
    return out;
}

}  // namespace korvan
