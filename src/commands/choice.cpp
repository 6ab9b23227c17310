// The choice dialog: the things at the location, the carried items, and the
// one key that picks among them.
#include <array>
#include <cstdint>

#include "commands/commands.h"
#include "commands/layout.h"
#include "console/keys.h"
#include "game/backgrounds.h"
#include "game/places.h"
#include "game/things.h"

namespace korvan {

namespace {

// The things a location offers. The conditions of one location exclude each
// other, so at most one row applies.
void setPlaceThings(const GameState& s, Choice& c) {
    auto offer = [&](int location, bool condition, std::string_view first,
                     std::string_view second = {}) {
        if (s.location != location || !condition) return;
        c.placeThing1 = first;
        c.placeThing2 = second;
    };
    offer(place::Home, true, thing::PhoneBook, thing::Phone);
    offer(place::PhoneBooth, true, thing::PhoneBooth);
    offer(place::CashMachine, true, thing::CashMachine);
    offer(place::TicketOffice, true, thing::TicketOffice);
    offer(place::Hotel, true, thing::Phone);
    offer(place::Smuggler, true, thing::Smuggler);
    offer(place::Toilet, s.bookPresent == BookInToilet, thing::Toilet, thing::Book);
    offer(place::Dump, s.deadCardState == DeadCardAtDump, thing::DeadMansCard);
    offer(place::Chronicle, s.killerPresent != KillerAtChronicle, thing::Chronicle);
    offer(place::Chronicle, s.killerPresent == KillerAtChronicle, thing::Chronicle, thing::Killer);
    offer(place::BurialPlace, s.stonesIntact == StonesIntact, thing::Stones);
    offer(place::BurialPlace, s.stonesIntact == StonesRakedAway && s.corpseState == CorpseDugOut,
          thing::RakedStones, thing::Corpse);
    offer(place::BurialPlace,
          s.stonesIntact == StonesRakedAway && s.corpseState == CorpseWithPolice,
          thing::RakedStones);
    offer(place::SlovakPoliceman, s.slovakPolicemanPresent == SlovakPolicemanThere,
          thing::SlovakPoliceman);
    offer(place::RussianPoliceman, s.russianPolicemanPresent == RussianPolicemanThere,
          thing::RussianPoliceman);
    offer(place::BossOffice, s.bossState == BossAlive && s.briefcaseState == BriefcaseWithBoss,
          thing::Boss, thing::Briefcase);
    offer(place::BossOffice, s.bossState == BossShot && s.briefcaseState == BriefcaseWithBoss,
          thing::DeadBoss, thing::Briefcase);
    offer(place::BossOffice, s.bossState == BossShot && s.briefcaseState == BriefcaseTaken,
          thing::DeadBoss);
}

// The key of each inventory slot, slot 1 first.
constexpr std::array<char, 10> kSlotKeys = {'3', '4', '5', '6', '7', '8', '9', '0', 'A', 'B'};

// The slot (1-10) that a key picks, or 0. Letters count in either case.
int slotOfKey(std::uint8_t k) {
    if (k == 'a') k = 'A';
    if (k == 'b') k = 'B';
    for (std::size_t i = 0; i < kSlotKeys.size(); ++i)
        if (k == static_cast<std::uint8_t>(kSlotKeys[i])) return static_cast<int>(i) + 1;
    return 0;
}

// TRANSLATORS: what the player is about to do, in "Vyber, čo chceš
// {verb}:".
// room: 20
std::string_view verbText(Verb verb) {
    switch (verb) {
        case Verb::Examine: return "preskúmať"_t;
        case Verb::Take: return "vziať"_t;
        case Verb::Use: break;
    }
    return "použiť"_t;
}

}  // namespace

Choice ChoiceDialog(Game& g, Verb verb) {
    const GameState& s = g.s;
    Console& con = g.con;
    const bool taking = verb == Verb::Take;
    Choice c;

    dottedBackground(g);
    layout::openDialogWindow(con);
    // What each of the keys "3" to "B" picks; only listed slots get a name.
    std::array<Text, 10> offered{};
    con.clrScr();
    setPlaceThings(s, c);

    // TRANSLATORS: the dialog's question at 12,6, in its window of columns
    // 10-71. {verb} is "preskúmať", "vziať" or "použiť", up to 20
    // characters.
    // room: 40
    con.writeLnAt(3, 4, fill("Vyber, čo chceš {verb}:"_t, {{"verb", verbText(verb)}}));

    if (!c.placeThing1.empty()) {
        // TRANSLATORS: at 12,7, above the things of the place.
        // room: 60
        con.writeLnAt(3, 5, "- na mieste:"_t);
        con.gotoXY(3, 6);
        con.write("1 - ");
        con.writeLn(gameText(c.placeThing1));
        if (!c.placeThing2.empty()) {
            con.gotoXY(3, 7);
            con.write("2 - ");
            con.writeLn(gameText(c.placeThing2));
        }
    }

    if (taking && c.placeThing1.empty() && c.placeThing2.empty()) {
        // TRANSLATORS: at 12,6 and 12,7, in the dialog's window (up to
        // column 71), when there is nothing to take.
        // room: 60
        con.writeLnAt(3, 4, "Nemôžeš nič vziať, lebo tu nič nie je."_t);
        con.writeLnAt(3, 5, "Teda je tu veľa vecí, ale nič, čo by sa ti zišlo."_t);
        c.nothingToTake = true;
        // The key stays waiting: it is the next command.
        con.waitForAnyKey();
        con.resetWindow();
        con.clrScr();
        return c;
    }

    if (!taking) {
        // TRANSLATORS: at 12,10, above the things carried.
        // room: 60
        con.writeLnAt(3, 8, "- z inventára:"_t);
        const int listed = s.itemCount > 10 ? 10 : s.itemCount;
        // With ten slots the last line end falls on the window's last row and
        // lifts the whole dialog by one row; rows 1-3 are empty, so nothing
        // is lost.
        for (int k = 1; k <= listed; ++k) {
            con.gotoXY(3, 8 + k);
            con.write(std::string{kSlotKeys[static_cast<std::size_t>(k - 1)], ' ', '-', ' '});
            con.writeLn(gameText(s.slot(k)));
            offered[static_cast<std::size_t>(k - 1)] = s.slot(k);
        }
    }

    // Keys come one byte at a time: the zero byte of an extended key picks
    // nothing, and its scan code counts as a key of its own (F7 and F8 end in
    // "A" and "B").
    while (c.thing.empty()) {
        // A close of the game's window cancels as Esc does.
        const std::uint8_t k = con.readKey().value_or(key::Esc);
        if (k == key::Esc) {
            // The dialog stays on screen until the caller draws.
            con.resetWindow();
            c.cancelled = true;
            return c;
        }
        if (k == '1') c.thing = c.placeThing1;
        if (k == '2') c.thing = c.placeThing2;
        if (!taking) {
            if (const int slot = slotOfKey(k); slot != 0)
                c.thing = offered[static_cast<std::size_t>(slot - 1)];
        }
        if (c.thing.empty()) con.keyIgnored();
    }
    con.resetWindow();
    con.clrScr();
    return c;
}

}  // namespace korvan
