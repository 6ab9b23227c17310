/*
 * Copies records of the world files into the game state, picked by the location or text number
 * already stored there, so that number must be set before the call.
 */
#include "game/load.h"

#include <algorithm>

namespace korvan {

void loadLocation(const World& w, GameState& s) {
    for (auto& line : s.descriptionLines) line.clear();
    const LocationRecord r = readLocation(w, s.location);
    s.exitNorth = r.exitNorth;
    s.exitSouth = r.exitSouth;
    s.exitEast = r.exitEast;
    s.exitWest = r.exitWest;
    s.descriptionLines = r.descriptionLines;
}

namespace {

// `count` may not exceed the lines of either array; objectTextLines has five.
void copyLines(const ObjectText& text, GameState& s, std::size_t count) {
    std::copy_n(text.lines.begin(), count, s.objectTextLines.begin());
}

}  // namespace

void loadExamineText(const World& w, GameState& s) {
    for (std::size_t i = 0; i < 4; ++i) s.objectTextLines[i].clear();
    copyLines(readExamineText(w, s.textId), s, 4);
}

void loadUseText(const World& w, GameState& s) {
    for (auto& line : s.objectTextLines) line.clear();
    copyLines(readUseText(w, s.textId), s, 5);
}

}  // namespace korvan
