// The locations that the game's own rules name; every other location exists
// only in the world data.
#pragma once

#include <cstdint>

namespace korvan::place {

inline constexpr std::int16_t Home = 1;          // telephone and directory; a new game starts here
inline constexpr std::int16_t Shop = 4;          // the shovel costs 300 Sk
inline constexpr std::int16_t Toilet = 8;        // the toilet at home, with a book
inline constexpr std::int16_t FiveSkPlace = 25;  // using money costs 5 Sk
inline constexpr std::int16_t PhoneBooth = 28;
inline constexpr std::int16_t Dump = 35;  // the dead man's ID card
inline constexpr std::int16_t CashMachine = 37;
inline constexpr std::int16_t Smuggler = 41;
inline constexpr std::int16_t Chronicle = 50;    // the killer waits here on day 2
inline constexpr std::int16_t BurialPlace = 51;  // under the stones; the police's questions
inline constexpr std::int16_t TicketOffice = 55;
inline constexpr std::int16_t SlovakPoliceman = 56;  // the air ticket is shown here
inline constexpr std::int16_t RussianPoliceman = 57;
inline constexpr std::int16_t WayOut = 68;  // out of the boss's building
inline constexpr std::int16_t BossOffice = 69;
inline constexpr std::int16_t Hotel = 72;  // the hotel room in Moscow, with a telephone

// An exit that leads here is death.
inline constexpr std::int16_t Deadly = 99;

// Each named location with what the rules make of it, for the authors'
// tools (UTF-8).
struct Named {
    int number;
    const char* what;
};
inline constexpr Named kNamed[] = {
    {Home, "home"},
    {Shop, "the shop with the shovel"},
    {Toilet, "the toilet at home"},
    {FiveSkPlace, "where money costs 5 Sk"},
    {PhoneBooth, "the street phone booth"},
    {Dump, "the dump"},
    {CashMachine, "the cash machine"},
    {Smuggler, "the smuggler"},
    {Chronicle, "the chronicle in the museum"},
    {BurialPlace, "the burial place under the stones"},
    {TicketOffice, "the ticket office"},
    {SlovakPoliceman, "the Slovak policeman"},
    {RussianPoliceman, "the Russian policeman"},
    {WayOut, "the way out of the boss's building"},
    {BossOffice, "the boss's office"},
    {Hotel, "the hotel room"},
};

}  // namespace korvan::place
