// The examine command ("p"): the text of a thing from predmety.dat in a box
// in the middle of the screen, the money with its amount, and the note in
// the corpse's pocket.
#include <algorithm>

#include "commands/commands.h"
#include "commands/layout.h"
#include "console/keys.h"
#include "game/number_text.h"
#include "game/places.h"
#include "game/texts.h"
#include "game/things.h"
#include "language/texts.h"

namespace korvan {

namespace {

// The examine box: screen columns 3-78, rows 12-16.
constexpr int kBoxLeft = 3, kBoxTop = 12, kBoxRight = 78, kBoxBottom = 16;
constexpr std::size_t kBoxWidth = kBoxRight - kBoxLeft + 1;

bool corpseWithNote(const GameState& s, std::string_view thing) {
    return s.location == place::BurialPlace && thing == thing::Corpse &&
           s.corpseState == CorpseDugOut;
}

// The object text of `thing`, or 0 when no thing of that name can be
// examined here. The corpse has its text only while the note lies on it.
int examineTextOf(const GameState& s, std::string_view thing) {
    for (const examineText::Entry& e : examineText::kTable) {
        if (thing != e.thing || (e.at != 0 && s.location != e.at)) continue;
        if (e.number == examineText::Corpse && !corpseWithNote(s, thing)) continue;
        return e.number;
    }
    return 0;
}

// One row of the box, cut to its width and written without a line end, so
// that neither a wrap nor the last row's line end scrolls the box.
void boxRow(Console& con, int row, std::string_view text) {
    con.writeAt(1, row, text.substr(0, std::min(text.size(), kBoxWidth)));
}

// The note, its four lines and the prompt on the box's last row, all in
// view at once; worth 10 points, and only Enter goes on.
void readCorpseNote(Game& g) {
    Console& con = g.con;
    // TRANSLATORS: the note in the dead man's pocket, rows 1-4 of the
    // examine box from 3,12 (columns 3-78); the prompt comes on its row 5.
    // room: 75
    // lines: 4
    const std::vector<std::string_view> note = linesOf(
        "Vo vrecku mŕtvoly si objavil nejaký pokrčený papier.\n"
        "Vyrovnal si ho a začal čítať. Je na ňom iba tento krátky odkaz:\n"
        "\"Stretneme sa v utorok o 13:10 v múzeu Belvorta. Preukážte sa\n"
        "vašou ID Kartou.\""_t);
    for (std::size_t i = 0; i < note.size(); ++i) boxRow(con, static_cast<int>(i) + 1, note[i]);
    // TRANSLATORS: the prompt on row 5 of the examine box, at 3,16; its
    // blanks set it in the middle.
    // room: 75
    boxRow(con, 5, "                               Stlač ENTER"_t);
    g.s.score = static_cast<std::int16_t>(g.s.score + 10);
    con.waitForKey(key::Enter);
}

}  // namespace

void examineCommand(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;

    const Choice choice = ChoiceDialog(g, Verb::Examine);
    if (choice.cancelled) return;  // the next turn draws over the dialog
    const Text& thing = choice.thing;

    layout::shadeUpperRows(con);
    con.setWindow(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    con.clrScr();

    const int id = examineTextOf(s, thing);

    if (corpseWithNote(s, thing)) {
        if (s.corpseNoteState == CorpseNoteUnread) s.corpseNoteState = CorpseNoteBeingRead;
        if (s.corpseNoteState == CorpseNoteBeingRead) {
            readCorpseNote(g);
            s.corpseNoteState = CorpseNoteRead;
        }
    }

    // A name that no row knows (only an edited saved game holds one) shows
    // an empty box.
    ObjectText text;
    if (id != 0) text = readExamineText(g.world, id);

    if (thing == thing::Money) {
        Text& line = text.lines[2];
        line += number(s.money);
        line += " SK.";
        if (line.size() > 255) line.resize(255);
    }

    con.clrScr();
    for (int r = 1; r <= 4; ++r) boxRow(con, r, text.lines[static_cast<std::size_t>(r - 1)]);

    // Any key closes the text, and it is consumed: it never runs as a
    // command.
    con.readAnyKey();

    con.resetWindow();
}

}  // namespace korvan
