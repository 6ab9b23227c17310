// The numbers of the object texts: the examine texts of predmety.dat, each
// with the thing it describes, and the use texts of pouzi.dat, each with
// the rule that shows it. The commands and the authors' world checker read
// these same tables.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/places.h"
#include "game/things.h"

namespace korvan {

namespace examineText {
inline constexpr std::int16_t PhoneBook = 1;
inline constexpr std::int16_t HomePhone = 2;
inline constexpr std::int16_t Money = 3;
inline constexpr std::int16_t OwnCard = 4;
inline constexpr std::int16_t DeadMansCard = 5;
inline constexpr std::int16_t FakeCard = 6;
inline constexpr std::int16_t KillersCard = 7;
inline constexpr std::int16_t PhoneBooth = 8;
inline constexpr std::int16_t Corpse = 9;  // only while the note lies on it
inline constexpr std::int16_t Stones = 10;
inline constexpr std::int16_t Shovel = 11;
inline constexpr std::int16_t Toilet = 12;
inline constexpr std::int16_t Book = 13;
inline constexpr std::int16_t Chronicle = 14;
inline constexpr std::int16_t TicketOffice = 15;
inline constexpr std::int16_t SlovakPoliceman = 16;
inline constexpr std::int16_t RussianPoliceman = 17;
inline constexpr std::int16_t Boss = 20;
inline constexpr std::int16_t Revolver = 21;
inline constexpr std::int16_t Briefcase = 22;
inline constexpr std::int16_t RakedStones = 23;
inline constexpr std::int16_t Killer = 24;
inline constexpr std::int16_t Smuggler = 25;
inline constexpr std::int16_t CreditCard = 26;
inline constexpr std::int16_t CashMachine = 27;
inline constexpr std::int16_t Ticket = 28;
inline constexpr std::int16_t HotelPhone = 29;
inline constexpr std::int16_t DeadBoss = 30;

struct Entry {
    std::int16_t number;
    std::string_view thing;  // Kamenický, as the choice dialog names it
    std::int16_t at;         // the only location where it is examined; 0: anywhere
    const char* where;       // for the authors (UTF-8): what tells the texts of one thing apart
};

inline constexpr Entry kTable[] = {
    {PhoneBook, thing::PhoneBook, place::Home, ""},
    {HomePhone, thing::Phone, place::Home, " at home"},
    {Money, thing::Money, 0, ""},
    {OwnCard, thing::OwnCard, 0, ""},
    {DeadMansCard, thing::DeadMansCard, 0, ""},
    {FakeCard, thing::FakeCard, 0, ""},
    {KillersCard, thing::KillersCard, 0, ""},
    {PhoneBooth, thing::PhoneBooth, 0, ""},
    {Corpse, thing::Corpse, place::BurialPlace, ""},
    {Stones, thing::Stones, 0, ""},
    {Shovel, thing::Shovel, 0, ""},
    {Toilet, thing::Toilet, place::Toilet, ""},
    {Book, thing::Book, 0, ""},
    {Chronicle, thing::Chronicle, place::Chronicle, ""},
    {TicketOffice, thing::TicketOffice, place::TicketOffice, ""},
    {SlovakPoliceman, thing::SlovakPoliceman, 0, ""},
    {RussianPoliceman, thing::RussianPoliceman, 0, ""},
    {Boss, thing::Boss, 0, ""},
    {Revolver, thing::Revolver, 0, ""},
    {Briefcase, thing::Briefcase, 0, ""},
    {RakedStones, thing::RakedStones, 0, ""},
    {Killer, thing::Killer, 0, ""},
    {Smuggler, thing::Smuggler, 0, ""},
    {CreditCard, thing::CreditCard, 0, ""},
    {CashMachine, thing::CashMachine, place::CashMachine, ""},
    {Ticket, thing::Ticket, 0, ""},
    {HotelPhone, thing::Phone, place::Hotel, " in the hotel"},
    {DeadBoss, thing::DeadBoss, 0, ""},
};
}  // namespace examineText

namespace useText {
inline constexpr std::int16_t PhoneBook = 1;
inline constexpr std::int16_t ShovelBought = 3;
inline constexpr std::int16_t Digging = 4;
inline constexpr std::int16_t Toilet = 7;
inline constexpr std::int16_t PhoneBooth = 8;
inline constexpr std::int16_t Book = 9;
inline constexpr std::int16_t FiveSk = 10;
inline constexpr std::int16_t SmugglersDeal = 11;
inline constexpr std::int16_t CashPaidOut = 12;
inline constexpr std::int16_t CardKept = 13;
inline constexpr std::int16_t CashMachineEmpty = 14;
inline constexpr std::int16_t TicketBought = 15;
inline constexpr std::int16_t TicketShown = 16;
inline constexpr std::int16_t CardShownToBoss = 17;
inline constexpr std::int16_t WrongThingForBoss = 18;
inline constexpr std::int16_t BossShot = 19;

struct Entry {
    std::int16_t number;
    const char* what;  // the rule that shows it, for the authors (UTF-8)
};

inline constexpr Entry kTable[] = {
    {PhoneBook, "reading the telephone directory"},
    {ShovelBought, "buying the shovel"},
    {Digging, "digging under the stones"},
    {Toilet, "the toilet"},
    {PhoneBooth, "the street phone booth"},
    {Book, "the book"},
    {FiveSk, "paying 5 Sk"},
    {SmugglersDeal, "the smuggler's deal"},
    {CashPaidOut, "the cash machine paying out"},
    {CardKept, "the cash machine keeping the card"},
    {CashMachineEmpty, "the emptied cash machine"},
    {TicketBought, "buying the air ticket"},
    {TicketShown, "showing the air ticket"},
    {CardShownToBoss, "showing one's ID card to the boss"},
    {WrongThingForBoss, "the wrong thing in the boss's office"},
    {BossShot, "shooting the boss"},
};
}  // namespace useText

}  // namespace korvan
