// The record of the game in play, as a saved game keeps it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace korvan {

// Texts are Kamenický byte strings of at most 255 bytes.
using Text = std::string;

// The values of the story flags. Each flag is a number of the saved game
// (its numbers are those of the files), and each has its values named
// here, in the order of the fields.

// corpseNoteState: the note in the dead man's pocket.
enum CorpseNoteState : std::int16_t {
    CorpseNoteUnread = 0,  // still in the pocket
    CorpseNoteBeingRead = 1,
    CorpseNoteRead = 2,
};

// corpseState: the dead man under the stones.
enum CorpseState : std::int16_t {
    CorpseBuried = 0,
    CorpseDugOut = 1,
    CorpseWithPolice = 2,  // the police have dealt with it
};

// stonesIntact: the stones at the burial place.
enum StonesState : std::int16_t {
    StonesRakedAway = 0,
    StonesIntact = 1,
};

// deadCardState: the dead man's ID card.
enum DeadCardState : std::int16_t {
    DeadCardNotFound = 0,
    DeadCardAtDump = 1,  // found, lying at the dump
    DeadCardTaken = 2,
};

// creditCardState: the credit card.
enum CreditCardState : std::int16_t {
    CreditCardNone = 0,
    CreditCardFromSmuggler = 1,
    CreditCardSwallowed = 2,  // by the cash machine
};

// smugglerState: the smuggler.
enum SmugglerState : std::int16_t {
    SmugglerWaiting = 1,
    SmugglerDealDone = 2,
};

// shovelState: the shovel.
enum ShovelState : std::int16_t {
    ShovelBought = 0,
    ShovelOnSale = 1,  // in the shop
    ShovelUsed = 2,    // for digging
};

// killerPresent: the killer at the chronicle, decided at every turn start.
enum KillerState : std::int16_t {
    KillerAway = 0,
    KillerAtChronicle = 1,
};

// bookPresent: the book in the toilet at home.
enum BookState : std::int16_t {
    BookGone = 0,
    BookInToilet = 1,
};

// slovakPolicemanPresent: the Slovak policeman.
enum SlovakPolicemanState : std::int16_t {
    SlovakPolicemanAway = 0,
    SlovakPolicemanThere = 1,
};

// russianPolicemanPresent: the Russian policeman.
enum RussianPolicemanState : std::int16_t {
    RussianPolicemanAway = 0,
    RussianPolicemanThere = 1,
};

// ticketBought: the air ticket.
enum TicketState : std::int16_t {
    TicketNotBought = 0,
    TicketBought = 1,
};

// bossState: the mafia boss.
enum BossState : std::int16_t {
    BossAlive = 1,
    BossShot = 2,
};

// briefcaseState: the mafia's briefcase.
enum BriefcaseState : std::int16_t {
    BriefcaseWithBoss = 1,
    BriefcaseTaken = 2,
};

// cardCodeState: the code of the credit card.
enum CardCodeState : std::int16_t {
    CardCodeUnknown = 0,
    CardCodeLearnt = 1,  // from the hacker
    CardCodeUsed = 2,    // at the cash machine
};

// moscowTripState: the trip to Moscow.
enum MoscowTripState : std::int16_t {
    MoscowTripNotArranged = 0,
    MoscowTripFriendCalled = 1,  // the friend in Moscow knows
    MoscowTripArrived = 3,
    MoscowTripCarWaiting = 4,  // the friend waits with a car
};

// bossMeetingState: the meeting with the boss.
enum BossMeetingState : std::int16_t {
    BossMeetingNone = 0,
    BossMeetingArranged = 1,
    BossMeetingIdentified = 2,  // at the boss's office
};

// policeCalled: the call to the police from the booth.
enum PoliceCallState : std::int16_t {
    PoliceNotCalled = 0,
    PoliceCalled = 1,
};

// crimeSceneState: the police at the scene of the crime.
enum CrimeSceneState : std::int16_t {
    CrimeSceneNone = 0,
    CrimeSceneExpected = 1,  // the police expect the player there
    CrimeSceneQuestioned = 2,
};

// fakeCardState: the fake ID card.
enum FakeCardState : std::int16_t {
    FakeCardNone = 0,
    FakeCardOrdered = 1,  // from the forger
    FakeCardDelivered = 2,
};

// bossNumberKnown: the boss's phone number.
enum BossNumberState : std::int16_t {
    BossNumberUnknown = 0,
    BossNumberKnown = 1,
};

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

    // Story flags, each holding a value of its enum above.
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
