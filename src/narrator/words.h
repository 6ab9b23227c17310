// The narrator's own words, beside those it reads off the screen: one table
// for each language the narrator speaks. Every word the narrator adds to
// the screen's is here, and nowhere else.
#pragma once

#include <array>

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

inline constexpr Words kSlovak{
    .anyKey = "Stlač kláves.",
    .ignored = "Tento kláves tu nič nerobí.",
    .capitals = "Príkazy sú malé písmená.",
    .typing = {"Napíš názov a stlač Enter.", "Backspace zmaže posledný znak, Esc celý názov.",
               "Enter bez názvu znamená názov default."},
    .newGame = "Začína nová hra.",
    .placesBrief = "Známe miesta stručne.",
    .placesWhole = "Miesta vždy celé.",
    .asBefore = {" až ", " ako predtým."},
    .space = "medzera",
    .erased = "zmazané: ",
    .up = "hore",
    .down = "dole",
    .right = "vpravo",
    .left = "vľavo",
};

}  // namespace korvan::narration
