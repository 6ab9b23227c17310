/*
 * Starts the game and plays it turn by turn. Each pass loads the current place, draws it, and
 * hands over to a single key command, whose changes to the shared Game the next pass picks up.
 * Nothing is drawn after the command, so its effect on the main screen shows only in the following
 * pass.
 */
#include "play/turn_loop.h"

#include <optional>

#include "commands/commands.h"
#include "console/keys.h"
#include "console/turn_layout.h"
#include "frontend/frontend.h"
#include "game/load.h"
#include "game/new_game.h"
#include "game/turn_screen.h"
#include "game/walking.h"
#include "save/save.h"
#include "story/story.h"
#include "world/world.h"

namespace korvan {

void runGame(Game& g) {
    newGame(g);
    titleMenu(g);
    for (;;) runTurn(g);
}

void runTurn(Game& g) {
    // A close of the game's window waits from here on for the quit question.
    g.con.setGameInPlay(true);
    loadLocation(g);
    drawTurnBackground(g);
    runTurnStartEvents(g);
    writeStatusLine(g);
    g.con.writeLines(turnScreen::kTextColumn, turnScreen::kDescriptionTop, g.here.descriptionLines);
    showVisibleThings(g);
    showExits(g);
    // Cues an arrival once per change of place or day, not at every redraw. A successful loadGame
    // sets shown.place to 0, so that loading a game at the same place and day counts as an arrival
    // too.
    if (g.s.location != g.shown.place || g.s.day != g.shown.day) {
        g.shown = {g.s.location, g.s.day};
        g.con.cue(Cue::Arrival);
    }
    dispatchCommand(g);
}

void dispatchCommand(Game& g) {
    g.con.cue(Cue::Command);
    const std::optional<std::uint8_t> k = g.con.readKey();
    if (!k) {
        // The player closed the game's window: the quit command.
        confirmQuit(g);
        return;
    }
    if (*k == key::Extended) {
        // An arrow key comes as two codes; the second is read here, or the next turn would take it
        // for a command.
        switch (g.con.readKey().value_or(0)) {
            case key::scan::Up: goNorth(g); break;
            case key::scan::Down: goSouth(g); break;
            case key::scan::Right: goEast(g); break;
            case key::scan::Left: goWest(g); break;
            default: break;
        }
        return;
    }
    // A key without a command still ends the pass, so the turn-start events run again before the
    // next key.
    switch (*k) {
        case 'h': searchCommand(g); break;
        case 'p': examineCommand(g); break;
        case 'v': takeCommand(g); break;
        case 'o': useCommand(g); break;
        case 'c': waitCommand(g); break;
        case 'i': inventoryCommand(g); break;
        case 'd': nextDayCommand(g); break;
        case 'q': statusScreen(g); break;
        case 'w': helpScreen(g); break;
        case 's': saveGame(g); break;
        case 'l': loadGame(g); break;
        case 'x': confirmQuit(g); break;
        default: break;
    }
}

}  // namespace korvan
