#include "narrator/words.h"

namespace korvan::narration {

namespace {

// A word in the language of the run. Both the Slovak literal and the
// catalogue's translation end in a zero byte.
const char* translated(const char* slovak) { return message(slovak).data(); }

}  // namespace

Words wordsOfTheRun() {
    Words w = kSlovak;
    for (const char** word :
         {&w.anyKey, &w.ignored, &w.capitals, &w.typing[0], &w.typing[1], &w.typing[2], &w.newGame,
          &w.placesBrief, &w.placesWhole, &w.asBefore[0], &w.asBefore[1], &w.space, &w.erased,
          &w.up, &w.down, &w.right, &w.left})
        *word = translated(*word);
    return w;
}

}  // namespace korvan::narration
