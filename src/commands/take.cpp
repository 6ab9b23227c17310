// The take command ("v"): only the dead man's ID card and the dead boss's
// briefcase can really be taken; everything else has its own answer.
#include "commands/commands.h"
#include "game/backgrounds.h"
#include "game/death_screen.h"
#include "game/places.h"
#include "game/things.h"
#include "language/texts.h"

namespace korvan {

namespace {

// A paragraph, line by line from column 5 of `row` in the message box.
void say(Console& con, int row, std::string_view paragraph) {
    con.writeLines(5, row, linesOf(paragraph));
}

// The answer to taking `t`: Fallback when no rule knows it, or the
// inventory is full.
Outcome takeRules(Game& g, const Text& t) {
    GameState& s = g.s;
    Console& con = g.con;
    const int at = s.location;
    Outcome outcome = Outcome::Fallback;

    // TRANSLATORS: an answer of the take command, line by line from 5,19 in
    // the message box.
    // room: 74
    // lines: 5
    if ((at == place::Hotel || at == place::Home) && t == thing::Phone) {
        say(con, 19, "Nie, to vážne nie je mobilný telefón..."_t);
        outcome = Outcome::OwnMessage;
    } else if (at == place::Home && t == thing::PhoneBook) {
        say(con, 19, "Snáď so sebou nebudeš nosiť telefónny zoznam?!"_t);
        outcome = Outcome::OwnMessage;
    } else if (at == place::Toilet && t == thing::Toilet) {
        say(con, 19, "Uáááá, ten človek asi zošalel! On chce zobrať záchod!"_t);
        outcome = Outcome::OwnMessage;
    } else if (at == place::Toilet && t == thing::Book) {
        say(con, 19,
            "Nemáš čas čítať knihy, máš dôležitejšiu úlohu.\n"
            "Aj keď uznávam: je to fakt výborný román."_t);
        outcome = Outcome::OwnMessage;
    } else if (at == place::Dump && t == thing::DeadMansCard && s.deadCardState == DeadCardAtDump) {
        // With no room the card stays where it lies, and earns nothing yet.
        outcome = addToInventory(s, t);
        if (outcome == Outcome::Matched) {
            s.deadCardState = DeadCardTaken;
            s.score = static_cast<std::int16_t>(s.score + 10);
        }
    } else if (at == place::BurialPlace && t == thing::Stones) {
        say(con, 19,
            "Tých kameňov je tam dobrá tona. No dobre tak nie tona, ale proste\n"
            "ich tam je dosť veľa. A aj tak neviem na čo by ti napokon boli dobré."_t);
        outcome = Outcome::OwnMessage;
    } else if (at == place::BurialPlace && t == thing::RakedStones) {
        say(con, 19,
            "Nemáš rozum? Ty chceš so sebou vláčiť kamene? A ešte k tomu také\n"
            "zakrvavené..."_t);
        outcome = Outcome::OwnMessage;
    } else if (at == place::BurialPlace && t == thing::Corpse) {
        say(con, 19,
            "Pomóóóc, ľudia utekajte! On chce so sebou nosiť mŕtvolu! Á, vrah,\n"
            "masový vrah a psychopat! Ááá! (no to už by stačilo...)\n"
            "Radšej by si to mal ísť ohlásiť na zodpovedné miesta."_t);
        outcome = Outcome::OwnMessage;
    } else if (at == place::BossOffice && t == thing::Boss) {
        say(con, 19, "Čo ho chceš uniesť? Zastreľ ho a hotovo!"_t);
        outcome = Outcome::OwnMessage;
    } else if (at == place::BossOffice && t == thing::Briefcase && s.clock == "12:20") {
        // With no room the briefcase stays with the dead boss.
        outcome = addToInventory(s, t);
        if (outcome == Outcome::Matched) {
            s.score = static_cast<std::int16_t>(s.score + 100);
            s.briefcaseState = BriefcaseTaken;
        }
    } else if (at == place::BossOffice && t == thing::Briefcase) {
        say(con, 19,
            "Ako si tak siahal po aktovke, všimol si si začudovaný šéfov pohľad...\n"
            "Čo si si však už nevšimol, bolo, že šéf vytiahol svoj revolver značky\n"
            "Magnum a za to, že si ho chcel okradnúť, ťa zastrelil..."_t);
        deathScreen(g);
    } else if (at == place::BossOffice && t == thing::DeadBoss) {
        say(con, 19,
            "Mal by si odtiaľto čo najskôr zmiznúť a nie odpratávať mŕtvolu. Aj\n"
            "tak gorily počuli výstrely."_t);
        outcome = Outcome::OwnMessage;
    }
    return outcome;
}

}  // namespace

Outcome takeCommand(Game& g) {
    Console& con = g.con;

    const Choice choice = ChoiceDialog(g, Verb::Take);
    if (choice.cancelled) return Outcome::Fallback;  // the next turn draws over the dialog
    // The dialog has said there is nothing here; its key is the next command.
    if (choice.nothingToTake) return Outcome::Fallback;

    messageBox(g);
    const Outcome outcome = takeRules(g, choice.thing);

    con.gotoXY(5, 21);
    if (outcome == Outcome::Matched) {
        // TRANSLATORS: at 5,21 in the message box; {thing} is the name the
        // lists show ("ID Kartu (mŕtvoly)", "Aktovku"), up to 20 characters.
        // room: 54
        con.writeLn(fill("Zobral si {thing}."_t, {{"thing", gameText(choice.thing)}}));
    } else if (outcome == Outcome::Fallback) {
        // TRANSLATORS: at 5,21 in the message box, when the hands are full.
        // room: 74
        con.writeLn("Túto vec nemožeš zobrať, lebo viac vecí neunesieš!"_t);
    }
    // The key stays waiting: it is the next command.
    con.waitForAnyKey();
    return outcome;
}

}  // namespace korvan
