// The names of the things the object commands know, in the accusative case
// exactly as the player sees them (Kamenický bytes). The rules compare
// these Slovak names and saved games store them in every language; they are
// translated only where they are shown (gameText()).
#pragma once

#include <string_view>

#include "language/texts.h"

namespace korvan::thing {

// TRANSLATORS: a thing's name as the lists of things show it, after "1 - "
// or "3 - " in the dialog's window (up to column 71), and after "Zobral
// si " (translated without the accusative: saved games keep the Slovak).
// room: 50
inline constexpr std::string_view PhoneBook = "Telefónny zoznam"_n;
inline constexpr std::string_view Phone = "Telefón"_n;
inline constexpr std::string_view PhoneBooth = "Telefónnu búdku"_n;
inline constexpr std::string_view CashMachine = "Bankomat"_n;
inline constexpr std::string_view TicketOffice = "Pokladňu"_n;
inline constexpr std::string_view Smuggler = "Pašeráka"_n;
inline constexpr std::string_view Toilet = "Záchod"_n;
inline constexpr std::string_view Book = "Knihu"_n;
inline constexpr std::string_view Chronicle = "Kroniku"_n;
inline constexpr std::string_view Killer = "Zabijáka"_n;
inline constexpr std::string_view Stones = "Kamene"_n;
inline constexpr std::string_view RakedStones = "Odhrabané kamene"_n;
inline constexpr std::string_view Corpse = "Mŕtvolu"_n;
inline constexpr std::string_view SlovakPoliceman = "Slovenského policajta"_n;
inline constexpr std::string_view RussianPoliceman = "Ruského policajta"_n;
inline constexpr std::string_view Boss = "Šéfa mafie"_n;
inline constexpr std::string_view DeadBoss = "Mŕtveho šéfa mafie"_n;
inline constexpr std::string_view Briefcase = "Aktovku"_n;
inline constexpr std::string_view Money = "Peniaze"_n;
inline constexpr std::string_view OwnCard = "ID Kartu (vlastnú)"_n;
inline constexpr std::string_view DeadMansCard = "ID Kartu (mŕtvoly)"_n;
inline constexpr std::string_view FakeCard = "ID Kartu (falošnú)"_n;
inline constexpr std::string_view KillersCard = "ID Kartu (zabijáka)"_n;
inline constexpr std::string_view Shovel = "Lopatu"_n;
inline constexpr std::string_view CreditCard = "Kreditkartu"_n;
inline constexpr std::string_view Ticket = "Cestovný lístok"_n;
inline constexpr std::string_view Revolver = "Revolver"_n;

}  // namespace korvan::thing
