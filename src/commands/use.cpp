// The use command ("o"): the rules that solve most of the story's puzzles,
// the use text area, and the killer at the chronicle.
#include "commands/commands.h"
#include "commands/layout.h"
#include "game/backgrounds.h"
#include "game/death_screen.h"
#include "game/places.h"
#include "game/texts.h"
#include "game/things.h"
#include "language/texts.h"

namespace korvan {

namespace {

// One use of a thing, as the rules work it out.
struct Use {
    // The thing chosen; buying the shovel puts the shovel in its place.
    Text thing;
    Outcome outcome = Outcome::Fallback;
    // The text of pouzi.dat that a matched rule shows.
    int textId = 0;

    // A rule with a text of pouzi.dat.
    void withText(int id) {
        textId = id;
        outcome = Outcome::Matched;
    }
};

// The condition of the wrong thing in the boss's office while the boss waits.
bool wrongThingBeforeTheBoss(const GameState& s, std::string_view thing) {
    return s.location == place::BossOffice && thing != thing::OwnCard &&
           (s.clock == "12:10" || s.clock == "12:00") && s.bossMeetingState == BossMeetingArranged;
}

// The credit card at the cash machine. The rules test the code state 2,
// then 1, then 0, so the two that set it to 2 come after the one that
// tests for it.
void cashMachineRules(GameState& s, Use& u) {
    if (s.cardCodeState == CardCodeUsed) u.withText(useText::CashMachineEmpty);
    if (s.cardCodeState == CardCodeLearnt) {
        u.withText(useText::CashPaidOut);
        s.clock = "18:05";
        add(s.score, 30);
        add(s.money, 15000);
        s.cardCodeState = CardCodeUsed;
    }
    if (s.cardCodeState == CardCodeUnknown) {
        // Without the code the machine swallows the card; its slot stays,
        // empty, inside the count.
        u.withText(useText::CardKept);
        s.clock = "14:50";
        add(s.score, 10);
        s.creditCardState = CreditCardSwallowed;
        s.cardCodeState = CardCodeUsed;
        s.slot(6).clear();
    }
}

// The rules, each tested against the state the rules before it have left.
void useRules(Game& g, Use& u) {
    GameState& s = g.s;
    const Text& t = u.thing;

    if (t == thing::PhoneBook && s.location == place::Home) u.withText(useText::PhoneBook);
    if (t == thing::Phone && (s.location == place::Hotel || s.location == place::Home)) {
        phoneCall(g);
        u.outcome = Outcome::OwnMessage;
    }
    if (t == thing::Money && s.location == place::Shop && s.shovelState == ShovelOnSale) {
        u.withText(useText::ShovelBought);
        u.thing = thing::Shovel;
        // With no room for the shovel nothing is sold: no payment, no points.
        u.outcome = addToInventory(s, u.thing);
        if (u.outcome == Outcome::Matched) {
            s.shovelState = ShovelBought;
            add(s.money, -300);
            add(s.score, 20);
            s.clock = "8:30";
        }
    }
    if (t == thing::Toilet && s.location == place::Toilet) u.withText(useText::Toilet);
    if (t == thing::Book && s.location == place::Toilet) u.withText(useText::Book);
    if (t == thing::Money && s.location == place::FiveSkPlace) {
        u.withText(useText::FiveSk);
        add(s.money, -5);
    }
    if (t == thing::PhoneBooth && s.location == place::PhoneBooth &&
        s.deadCardState >= DeadCardNotFound && s.deadCardState <= DeadCardTaken)
        u.withText(useText::PhoneBooth);
    if (t == thing::CreditCard && s.location == place::CashMachine) cashMachineRules(s, u);
    if (t == thing::KillersCard && s.location == place::Smuggler &&
        s.smugglerState == SmugglerWaiting) {
        u.withText(useText::SmugglersDeal);
        s.clock = "14:40";
        add(s.score, 50);
        s.slot(6) = thing::CreditCard;
        s.smugglerState = SmugglerDealDone;
        s.creditCardState = CreditCardFromSmuggler;
    }
    if (t == thing::FakeCard && s.location == place::Chronicle &&
        s.killerPresent == KillerAtChronicle) {
        killerScene(g);
        u.outcome = Outcome::OwnMessage;
    }
    if (t == thing::Shovel && s.location == place::BurialPlace && s.shovelState == ShovelBought) {
        u.withText(useText::Digging);
        s.shovelState = ShovelUsed;
        s.stonesIntact = StonesRakedAway;
        s.corpseState = CorpseDugOut;
        add(s.score, 20);
    }
    if (t == thing::Money && s.location == place::TicketOffice && s.day == 3 &&
        s.clock == "10:30") {
        u.withText(useText::TicketBought);
        add(s.money, -10000);
        s.clock = "11:40";
        add(s.score, 30);
        s.ticketBought = TicketBought;
        s.slot(7) = thing::Ticket;
        add(s.itemCount, 1);
    }
    if (t == thing::Ticket && s.location == place::SlovakPoliceman && s.clock == "11:40") {
        u.withText(useText::TicketShown);
        s.clock = "12:00";
        add(s.score, 20);
    }
    if (t == thing::OwnCard && s.location == place::BossOffice && s.clock == "12:00") {
        u.withText(useText::CardShownToBoss);
        s.clock = "12:10";
        add(s.score, 50);
        s.bossMeetingState = BossMeetingIdentified;
    }
    if (wrongThingBeforeTheBoss(s, t)) u.withText(useText::WrongThingForBoss);
    if (t == thing::Revolver && s.location == place::BossOffice && s.clock == "12:10" &&
        s.bossMeetingState == BossMeetingIdentified) {
        u.withText(useText::BossShot);
        s.bossState = BossShot;
        s.clock = "12:20";
        add(s.score, 100);
    }
}

// The use text area: rows 17-21 cleared, and the lines from column 3.
void showUseText(Game& g, const ObjectText& text) {
    Console& con = g.con;
    con.setWindow(3, 17, 78, 21);
    con.clrScr();
    con.resetWindow();
    // Lines are written whole: past column 80 they wrap onto the next row,
    // where the next line then starts again at column 3.
    con.writeLines(3, 17, text.lines);
}

}  // namespace

void killerScene(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;

    messageBox(g);
    // TRANSLATORS: the killer at the chronicle, the first of two pages of
    // the message box from 5,19; its last sentence goes on on the next
    // page.
    // room: 74
    // lines: 5
    con.writeLines(
        5, 19,
        linesOf("Ukázal si zabijákovi falošnú ID Kartu, ktorú ti vyrobil tvoj známy.\n"
                "Zabiják si ju poriadne poprezeral, jeho pohľad niekoľkokrát prebehol z\n"
                "fotky na teba a z teba na fotku. Keď sa dostatočne ubezpečil o tom, že\n"
                "na fotke je tvoja tvár, rýchlo vytiahol pištol a chcel ťa zastreliť. To\n"
                "mu však prekazil neďaleko stojaci strážnik, ktorý ho obuškom ovalil a"_t));
    con.waitForAnyKey();
    messageBox(g);
    // TRANSLATORS: the second page, from 5,19; "Stlač 1" waits below it.
    // room: 74
    // lines: 5
    con.writeLines(5, 19,
                   linesOf("odtiahol preč. Ako ho odťahoval, všimol si si, že zabijákovi niečo\n"
                           "vypadlo z vrecka. Nenápadne si sa zohol pred neznámy predmet...\n"
                           "...zistil si, že to je zabijákova ID Karta. Kartu si, samozrejme,\n"
                           "pridal k svojej zbierke. Ale, čo to?! Na ID Karte bol prilepený\n"
                           "nejaký papierik. Je na ňom napísané: 32545390681990. Čo to asi je?"_t));
    // TRANSLATORS: the prompt at 35,25, without a line end (its last
    // character must not reach column 80).
    // room: 45
    con.writeAt(35, 25, "Stlač 1"_t);
    // The key that turned the first page is read first: a "1" ends this wait
    // at once.
    con.waitForKey('1');

    s.itemCount = 6;
    s.slot(6) = thing::KillersCard;
    s.clock = "13:50";
    add(s.score, 50);
    s.bossNumberKnown = BossNumberKnown;
}

Outcome useCommand(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;

    dottedBackground(g);
    const Choice choice = ChoiceDialog(g, Verb::Use);
    if (choice.cancelled) return Outcome::Fallback;  // the next turn draws over the dialog

    layout::shadeUpperRows(con);
    Use u{choice.thing};
    useRules(g, u);

    if (u.outcome == Outcome::Matched) showUseText(g, readUseText(g.world, u.textId));
    // The wrong thing before the boss: text 18 stays until a key, then death.
    if (wrongThingBeforeTheBoss(s, u.thing)) deathScreen(g);
    if (u.outcome == Outcome::Matched && s.location == place::PhoneBooth) {
        // The key that dismissed the booth's text is still waiting: it is
        // the first answer to the emergency prompt.
        con.waitForAnyKey();
        messageBox(g);
        emergencyCall(g);
    }
    if (u.outcome == Outcome::Fallback) {
        messageBox(g);
        // TRANSLATORS: at 5,19 in the message box, when nothing comes of a
        // use.
        // room: 74
        con.writeLnAt(5, 19, "Na tomto mieste a v tomto čase nemôžeš túto vec použiť."_t);
    }
    // After the telephones this returns at once on the key their last screen
    // left waiting; after the killer scene it waits for a new key.
    con.waitForAnyKey();
    return u.outcome;
}

}  // namespace korvan
