// The record of the game in play, as a saved game keeps it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace korvan {

// Texts are Kamenický byte strings of at most 255 bytes.
using Text = std::string;

// Everything that a saved game holds, and nothing else: what a command
// works out on its way (the verb, the choice, the text to show, its outcome)
// it keeps to itself.
struct GameState {
    // Where the player stands. The exits and the description of the place
    // are the world's, loaded at every turn (Game::here).
    std::int16_t location = 0;

    // The player.
    std::int16_t money = 0;
    std::int16_t score = 0;
    std::int16_t itemCount = 0;
    std::array<Text, 10> inventory{};  // index 0 is slot 1
    std::int16_t day = 0;
    Text clock;

    // Story flags.
    std::int16_t corpseNoteState = 0;
    std::int16_t corpseState = 0;
    std::int16_t stonesIntact = 0;
    std::int16_t deadCardState = 0;
    std::int16_t creditCardState = 0;
    std::int16_t smugglerState = 0;
    std::int16_t shovelState = 0;
    std::int16_t killerPresent = 0;
    std::int16_t bookPresent = 0;
    std::int16_t slovakPolicemanPresent = 0;
    std::int16_t russianPolicemanPresent = 0;
    std::int16_t ticketBought = 0;
    std::int16_t bossState = 0;
    std::int16_t briefcaseState = 0;
    std::int16_t cardCodeState = 0;
    std::int16_t moscowTripState = 0;
    std::int16_t bossMeetingState = 0;
    std::int16_t policeCalled = 0;
    std::int16_t crimeSceneState = 0;
    std::int16_t fakeCardState = 0;
    std::int16_t bossNumberKnown = 0;

    // Kept only as lines of the saved game.
    std::int16_t reserved1 = 0;
    std::int16_t reserved2 = 0;
    std::int16_t reserved3 = 0;
    std::int16_t reserved4 = 0;
    std::int16_t reserved5 = 0;
    std::int16_t reserved6 = 0;
    std::int16_t reserved7 = 0;

    // Inventory slot n (1-based), as the rules number them.
    Text& slot(int n) { return inventory[static_cast<std::size_t>(n - 1)]; }
    const Text& slot(int n) const { return inventory[static_cast<std::size_t>(n - 1)]; }

    bool operator==(const GameState&) const = default;
};

// Adds `amount` to a number field, which wraps as a 16-bit number.
inline void add(std::int16_t& field, int amount) {
    field = static_cast<std::int16_t>(field + amount);
}

// Resets every field of `s` to the values of a new game.
void resetToNewGame(GameState& s);

}  // namespace korvan
