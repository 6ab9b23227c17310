#include "narrator/narrator.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "console/status_layout.h"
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
    // The last argument splits the row at gaps of three or more blanks, which gives fields such as
    // "Deň: 3" and "Skóre: 40".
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

// The pieces of the place's row inside the frame.
std::vector<Piece> placePieces(const Screen& screen, int row, Cells cells) {
    return piecesOf(screen, row, cells, kInsideLeft, kInsideRight);
}

// The same for rows `top` to `bottom`.
std::vector<Piece> placePieces(const Screen& screen, int top, int bottom, Cells cells) {
    return piecesOf(screen, top, bottom, cells, kInsideLeft, kInsideRight);
}

// The turn wrote its place anew since the last wait: the things in view
// and the exits stand there (a scene over the frame writes neither).
bool placeDrawn(const Screen& screen) {
    return !placePieces(screen, kThingsRow, Cells::Written).empty() &&
           !placePieces(screen, kExitsRow, Cells::Written).empty();
}

// The place as the turn wrote it: rows kDescriptionTop to kExitsRow, each
// as the texts of its pieces. Only the written cells count, so that the
// tail of a longer line that a scene left beside a description line is
// not read with it.
std::vector<std::vector<std::string>> placeOf(const Screen& screen) {
    std::vector<std::vector<std::string>> rows;
    for (int r = kDescriptionTop; r <= kExitsRow; ++r)
        rows.push_back(textsOf(placePieces(screen, r, Cells::Written)));
    return rows;
}

// Turns the window's 1-based cursor into a 0-based index over the whole screen, so a typed line
// that wraps is still one range. With the full window, column 5 of row 21 gives 20 * 80 + 4 =
// 1604.
int cursorIndex(const Screen& screen) {
    const int row = screen.windowTop() + screen.whereY() - 1;
    const int col = screen.windowLeft() + screen.whereX() - 1;
    return (row - 1) * Screen::kCols + (col - 1);
}

std::string named(std::string_view typed, const narration::Words& words) {
    std::string out;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (!out.empty()) out += ' ';
        if (typed[i] == ' ') {
            out += words.space;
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
// right of where texts begin, short, under a blank row. Only one written
// since the last wait asks for this wait's key: the key that an older one
// asked for has been pressed.
bool hasNewPrompt(const Screen& screen) {
    for (int r = Screen::kRows; r > 1; --r) {
        const std::vector<Piece> pieces = piecesOf(screen, r, Cells::All);
        if (pieces.empty()) continue;
        return pieces.size() == 1 && pieces[0].col >= 20 && pieces[0].end - pieces[0].col < 20 &&
               piecesOf(screen, r - 1, Cells::All).empty() && screen.wasWritten(pieces[0].col, r);
    }
    return false;
}

// An entry of a list: its key, a blank, a dash and a blank before its text
// ("3 - Peniaze").
bool isEntry(const std::string& line) {
    const auto c = static_cast<unsigned char>(line.empty() ? 0 : line[0]);
    return line.size() > 4 && c < 0x80 && std::isalnum(c) != 0 && line.compare(1, 3, " - ") == 0;
}

// A heading among a list's entries: "- " and its text.
bool isHeading(const std::string& line) { return line.starts_with("- "); }

}  // namespace

bool Narrator::isTurnScreen(const Screen& screen) {
    return screen.at(kFrameLeft, kFrameTop).ch == 0xDA &&
           screen.at(kFrameRight, kFrameTop).ch == 0xBF &&
           screen.at(kFrameLeft, kFrameBottom).ch == 0xC0 &&
           screen.at(kFrameRight, kFrameBottom).ch == 0xD9;
}

std::vector<std::string> Narrator::switchPlaces() {
    brief_ = !brief_;
    return {brief_ ? words_.placesBrief : words_.placesWhole};
}

std::vector<std::string> Narrator::atWait(const Screen& screen, WaitKind kind,
                                          std::span<const Cue> given) {
    std::vector<Cue> cues = std::move(cues_);
    cues_.clear();
    cues.insert(cues.end(), given.begin(), given.end());
    if (has(cues, Cue::Arrival)) arrival_ = true;

    // The answer to a key that did nothing comes first, and is no
    // announcement of its own: a repeat still says what was said before.
    std::vector<std::string> answer;
    if (answerIgnored_ && has(cues, Cue::IgnoredCapital)) {
        answer.emplace_back(words_.capitals);
    } else if (answerIgnored_ && has(cues, Cue::Ignored)) {
        answer.emplace_back(words_.ignored);
    }

    std::vector<std::string> out;
    echoed_ = false;
    if (kind == WaitKind::Line && typing_) {
        typing(screen, out);
        echoed_ = !out.empty() && echo_;
        out.insert(out.begin(), answer.begin(), answer.end());
        return out;
    }
    if (typing_) endTyping(out);

    const bool turn = isTurnScreen(screen);
    if (turn) {
        sayTurnScreen(screen, kind == WaitKind::Key && has(cues, Cue::Command), out);
    } else {
        returning_ = true;
        if (has(cues, Cue::Status)) {
            sayStatusScreen(screen, out);
        } else {
            sayText(spoken(piecesOf(screen, 1, Screen::kRows, Cells::Written)),
                    hasNewPrompt(screen), out);
        }
    }
    if (has(cues, Cue::Keys)) append(out, bar_);
    if (has(cues, Cue::NewGame)) out.emplace_back(words_.newGame);
    if (has(cues, Cue::Pause) && !hasNewPrompt(screen)) out.emplace_back(words_.anyKey);

    if (kind == WaitKind::Line) {
        if (has(cues, Cue::SaveName) && !typingTold_) {
            for (const char* line : words_.typing) out.emplace_back(line);
            typingTold_ = true;
        }
        typing_ = true;
        typeStart_ = cursorIndex(screen);
        typed_.clear();
    }
    if (!out.empty()) last_ = out;
    out.insert(out.begin(), answer.begin(), answer.end());
    return out;
}

void Narrator::sayTurnScreen(const Screen& screen, bool command, std::vector<std::string>& out) {
    bar_ = barOf(screen);
    // New text first: what the game wrote below the frame.
    sayText(spoken(piecesOf(screen, kBelowFrameTop, kBelowFrameBottom, Cells::Written)),
            hasNewPrompt(screen), out);
    if (command || placeDrawn(screen)) {
        sayPlace(screen, out);
        if (command && !barSaid_) {
            append(out, bar_);
            barSaid_ = true;
        }
        return;
    }
    // A scene over the frame, before the turn writes its place: the place
    // is to be said again when it comes back.
    const std::vector<std::string> scene =
        spoken(placePieces(screen, kDescriptionTop, kExitsRow, Cells::Written));
    if (!scene.empty()) returning_ = true;
    append(out, scene);
    sayStatus(screen, out);
}

void Narrator::sayPlace(const Screen& screen, std::vector<std::string>& out) {
    PlaceRows place = placeOf(screen);
    const auto at = [](int r) { return static_cast<std::size_t>(r - kDescriptionTop); };
    const std::vector<std::string> description =
        spoken(placePieces(screen, kDescriptionTop, kDescriptionBottom, Cells::Written));
    std::string known;
    for (const std::string& sentence : description) known += sentence + '\n';
    const auto sayRow = [&](int r) { append(out, spoken(placePieces(screen, r, Cells::Written))); };

    if (arrival_) {
        // News first: the status fields that changed (at the first turn,
        // the whole status line comes after the place).
        const bool firstStatus = status_.empty();
        if (!firstStatus) sayStatus(screen, out);
        if (brief_ && heard_.contains(known)) {
            if (!description.empty()) out.push_back(description.front());
        } else {
            append(out, description);
        }
        for (int r : {kThingsRow, kNoExitRow, kExitsRow}) sayRow(r);
        heard_.insert(std::move(known));
        if (firstStatus) sayStatus(screen, out);
    } else {
        const bool same = place_.size() == place.size();
        const auto changed = [&](int r) { return !same || place_[at(r)] != place[at(r)]; };
        bool descriptionChanged = false;
        std::vector<Piece> lines;
        for (int r = kDescriptionTop; r <= kDescriptionBottom; ++r) {
            if (!changed(r)) continue;
            descriptionChanged = true;
            for (Piece& p : placePieces(screen, r, Cells::Written)) lines.push_back(std::move(p));
        }
        // Back from another screen: where the game stands.
        if (returning_ && !descriptionChanged && !description.empty())
            out.push_back(description.front());
        append(out, spoken(lines));
        for (int r : {kThingsRow, kNoExitRow, kExitsRow})
            if (changed(r)) sayRow(r);
        sayStatus(screen, out);
    }
    place_ = std::move(place);
    arrival_ = false;
    returning_ = false;
}

void Narrator::sayStatusScreen(const Screen& screen, std::vector<std::string>& out) {
    // The title, the standing, then the rest from the top.
    using namespace statusLayout;
    std::vector<Piece> first = piecesOf(screen, 1, kProfileTop - 1, Cells::Written);
    for (Piece& p : piecesOf(screen, kStandingTop, kStandingBottom, Cells::Written))
        first.push_back(std::move(p));
    std::vector<Piece> rest = piecesOf(screen, kProfileTop, kStandingTop - 1, Cells::Written);
    for (Piece& p : piecesOf(screen, kStandingBottom + 1, Screen::kRows, Cells::Written))
        rest.push_back(std::move(p));
    append(out, spoken(first));
    // The standing is what the screen is asked for: it is said every time.
    // Of the rest, a listener who heard it hears only what changed.
    std::vector<std::string> lines = spoken(rest);
    std::set<std::string> heard(lines.begin(), lines.end());
    for (std::string& line : lines)
        if (!brief_ || !statusRest_ || !statusRest_->contains(line)) out.push_back(std::move(line));
    statusRest_ = std::move(heard);
}

void Narrator::sayText(std::vector<std::string> lines, bool prompt, std::vector<std::string>& out) {
    if (std::none_of(lines.begin(), lines.end(), isEntry)) {
        sayMessage(std::move(lines), prompt, out);
        return;
    }
    // The lines of each list (its entries and headings) under the title
    // above them, as said this time.
    std::map<std::string, std::set<std::string>> lists;
    std::string title;
    for (std::size_t i = 0; i < lines.size();) {
        if (!isEntry(lines[i]) && !isHeading(lines[i])) {
            title = lines[i];
            out.push_back(std::move(lines[i++]));
            continue;
        }
        const auto before = lists_.find(title);
        std::set<std::string>& now = lists[title];
        // The lines from here on that read as under this title last time,
        // with two entries or more among them: the keys of the first entry
        // and the last, and that they are as before.
        std::size_t e = i, entries = 0, last = i;
        while (brief_ && before != lists_.end() && e < lines.size() &&
               (isEntry(lines[e]) || isHeading(lines[e])) && before->second.contains(lines[e])) {
            if (isEntry(lines[e])) {
                ++entries;
                last = e;
            }
            ++e;
        }
        if (entries >= 2) {
            std::size_t first = i;
            while (!isEntry(lines[first])) ++first;
            out.push_back(lines[first].substr(0, 1) + words_.asBefore[0] +
                          lines[last].substr(0, 1) + words_.asBefore[1]);
            for (; i < e; ++i) now.insert(std::move(lines[i]));
            continue;
        }
        now.insert(lines[i]);
        out.push_back(std::move(lines[i++]));
    }
    for (auto& [t, said] : lists) lists_[t] = std::move(said);
}

void Narrator::sayMessage(std::vector<std::string> lines, bool prompt,
                          std::vector<std::string>& out) {
    if (lines.empty()) return;
    // The sentences of the message, without the prompt under them.
    const std::size_t body = lines.size() - (prompt && lines.size() > 1 ? 1 : 0);
    std::set<std::string> sentences(lines.begin(), lines.begin() + static_cast<long>(body));
    std::set<std::string>& before = messages_[lines.front()];
    // A message that reads as one heard before, with the same first
    // sentence, and yet is another: that sentence, then what is new. The
    // same message again is said whole (it was asked for again).
    const bool variant = brief_ && !before.empty() && before != sentences;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!variant || i == 0 || i >= body || !before.contains(lines[i]))
            out.push_back(std::move(lines[i]));
    before = std::move(sentences);
}

void Narrator::sayStatus(const Screen& screen, std::vector<std::string>& out) {
    std::vector<std::string> fields = statusFields(screen);
    if (fields.empty()) return;  // not written yet
    std::vector<std::string> changed;
    // Fields are compared by position: if only the day moves from 3 to 4, just "Deň: 4" is said.
    // At first status_ is empty and the whole line counts as changed.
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
            out.push_back(named(std::string_view(now).substr(typed_.size()), words_));
        } else if (now.size() < typed_.size() && typed_.compare(0, now.size(), now) == 0) {
            out.push_back(words_.erased +
                          named(std::string_view(typed_).substr(now.size()), words_));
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
    // The place as the turn wrote it, when it did since the last wait;
    // otherwise whatever stands in the frame (a scene).
    const Cells place = placeDrawn(screen) ? Cells::Written : Cells::All;
    std::vector<std::string> out = spoken(placePieces(screen, kDescriptionTop, kExitsRow, place));
    append(out, spoken(piecesOf(screen, kBelowFrameTop, kBelowFrameBottom, Cells::All)));
    const std::vector<std::string> fields = statusFields(screen);
    if (!fields.empty()) out.push_back(joined(fields));
    append(out, barOf(screen));
    return out;
}

}  // namespace korvan
