// The narrator's own words, beside those it reads off the screen: the
// Slovak ones here, and each in the language of the run as the catalogue of
// the program's messages gives it (po/<language>.po). Every word the
// narrator adds to the screen's is here, and nowhere else.
#pragma once

#include <array>

#include "language/texts.h"

namespace korvan::narration {

struct Words {
    // The cue at the end of a wait for any key that nothing on screen asks
    // for.
    const char* anyKey;
    // The answer to a key that does nothing where it was pressed, and to a
    // capital letter on the turn screen.
    const char* ignored;
    const char* capitals;
    // How a saved game's name is typed, said at the first prompt for one.
    std::array<const char*, 3> typing;
    // A load from the title menu failed.
    const char* newGame;
    // The places, switched: a place heard before in brief, or always whole.
    const char* placesBrief;
    const char* placesWhole;
    // The entries of a list that read as in the last list under its title:
    // the first key, the first word, the last key, the second.
    std::array<const char*, 2> asBefore;
    // The echo of typing: a blank typed, and what Backspace erased (followed
    // by the character).
    const char* space;
    const char* erased;
    // The arrows of the screen.
    const char* up;
    const char* down;
    const char* right;
    const char* left;
};

// TRANSLATORS: what a listener hears besides the screen's own words: the
// cue of a pause, the answers to a key that does nothing, how a saved
// game's name is typed, the switch of the places, the echo of typing and
// the arrows of the command bar.
inline constexpr Words kSlovak{
    .anyKey = noted("Stlač kláves."),
    .ignored = noted("Tento kláves tu nič nerobí."),
    .capitals = noted("Príkazy sú malé písmená."),
    .typing = {noted("Napíš názov a stlač Enter."),
               noted("Backspace zmaže posledný znak, Esc celý názov."),
               noted("Enter bez názvu znamená názov default.")},
    .newGame = noted("Začína nová hra."),
    .placesBrief = noted("Známe miesta stručne."),
    .placesWhole = noted("Miesta vždy celé."),
    .asBefore = {noted(" až "), noted(" ako predtým.")},
    .space = noted("medzera"),
    .erased = noted("zmazané: "),
    .up = noted("hore"),
    .down = noted("dole"),
    .right = noted("vpravo"),
    .left = noted("vľavo"),
};

// The words in the language of the run.
Words wordsOfTheRun();

}  // namespace korvan::narration
