// The names of the things the object commands know, in the accusative case
// exactly as the player sees them (Kamenický bytes).
#pragma once

#include <string_view>

#include "console/kamenicky.h"

namespace korvan::thing {

inline constexpr std::string_view PhoneBook = "Telefónny zoznam"_k;
inline constexpr std::string_view Phone = "Telefón"_k;
inline constexpr std::string_view PhoneBooth = "Telefónnu búdku"_k;
inline constexpr std::string_view CashMachine = "Bankomat"_k;
inline constexpr std::string_view TicketOffice = "Pokladňu"_k;
inline constexpr std::string_view Smuggler = "Pašeráka"_k;
inline constexpr std::string_view Toilet = "Záchod"_k;
inline constexpr std::string_view Book = "Knihu"_k;
inline constexpr std::string_view Chronicle = "Kroniku"_k;
inline constexpr std::string_view Killer = "Zabijáka"_k;
inline constexpr std::string_view Stones = "Kamene"_k;
inline constexpr std::string_view RakedStones = "Odhrabané kamene"_k;
inline constexpr std::string_view Corpse = "Mŕtvolu"_k;
inline constexpr std::string_view SlovakPoliceman = "Slovenského policajta"_k;
inline constexpr std::string_view RussianPoliceman = "Ruského policajta"_k;
inline constexpr std::string_view Boss = "Šéfa mafie"_k;
inline constexpr std::string_view DeadBoss = "Mŕtveho šéfa mafie"_k;
inline constexpr std::string_view Briefcase = "Aktovku"_k;

inline constexpr std::string_view Money = "Peniaze"_k;
inline constexpr std::string_view OwnCard = "ID Kartu (vlastnú)"_k;
inline constexpr std::string_view DeadMansCard = "ID Kartu (mŕtvoly)"_k;
inline constexpr std::string_view FakeCard = "ID Kartu (falošnú)"_k;
inline constexpr std::string_view KillersCard = "ID Kartu (zabijáka)"_k;
inline constexpr std::string_view Shovel = "Lopatu"_k;
inline constexpr std::string_view CreditCard = "Kreditkartu"_k;
inline constexpr std::string_view Ticket = "Cestovný lístok"_k;
inline constexpr std::string_view Revolver = "Revolver"_k;

}  // namespace korvan::thing
