// The telephones: the contact list of the telephone at home and in the
// Moscow hotel, and the emergency numbers of the street booth.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "game/backgrounds.h"
#include "language/texts.h"

namespace korvan {

namespace {

// TRANSLATORS: the telephone's list of numbers, from 5,19 in the message
// box, one row each.
// room: 74
constexpr std::array<std::string_view, 5> kContacts = {
    "Aké číslo vytočíš (teda vyťukáš, lepšie povedané (či napísané?) )?"_n,
    "1 - Falzifikátor"_n,
    "2 - Hacker"_n,
    "3 - Kamarát (Moskva)"_n,
    "4 - (7467/61/)01016409"_n,
};

// A call that goes through writes its five rows straight over the contact
// list, each row padded with blanks to cover the list's row beneath it.
void callText(Console& con, std::string_view paragraph) {
    const std::vector<std::string_view> lines = linesOf(paragraph);
    for (std::size_t i = 0; i < kContacts.size(); ++i) {
        std::string row(i < lines.size() ? lines[i] : std::string_view());
        const std::size_t beneath = gameText(kContacts[i]).size();
        if (row.size() < beneath) row.resize(beneath, ' ');
        con.writeLnAt(5, 19 + static_cast<int>(i), row);
    }
}

// Matched when the call to `contact` goes through, else Fallback.
Outcome callRules(Game& g, std::string_view contact) {
    GameState& s = g.s;
    Console& con = g.con;
    Outcome outcome = Outcome::Fallback;

    // TRANSLATORS: a call that goes through, from 5,19 in the message box,
    // over the list of numbers.
    // room: 74
    // lines: 5
    if (contact == "falzi" && s.clock == "13:10" && s.day == 1 && s.score == 150) {
        callText(con,
                 "Zavolal si tvojmu známemu falzifikátorovi, že by si potreboval vyrobiť\n"
                 "falošnú ID Kartu podľa tej, čo si našiel na smetisku. Falzifikátor ti\n"
                 "povedal, že ju mu môžeš priniesť ukázať, nech si urobí kópiu...\n"
                 "Došiel si k falzifikátorovi, dal si mu kartu, on si urobil kópiu. Ešte\n"
                 "si sa s ním porozprával a vrátil sa domov. Falošná ID Karta dôjde poštou."_t);
        s.fakeCardState = FakeCardOrdered;
        s.clock = "17:01";
        add(s.score, 50);
        outcome = Outcome::Matched;
    }
    if (contact == "hacker" && s.clock == "14:40" && s.day == 2 &&
        s.creditCardState == CreditCardFromSmuggler) {
        callText(con,
                 "Zavolal si tvojmu kamarátovi hackerovi, že by si potreboval zistiť\n"
                 "kód jednej kreditkarty. Nadiktoval si mu jej číslo a počkal asi pať\n"
                 "minút, kým si nezačul na druhej strane telefónu radostné zvolanie:\n"
                 "\"Mám to!\" Hneď potom si dostal potrebný kód: 3052. Poďakoval si a zložil."_t);
        s.cardCodeState = CardCodeLearnt;
        s.clock = "16:25";
        add(s.score, 50);
        outcome = Outcome::Matched;
    }
    if (contact == "kamar" && s.clock == "8:00" && s.day == 3 &&
        s.moscowTripState == MoscowTripNotArranged) {
        callText(con,
                 "Zavolal si svojmu kamarátovi do Moskvy, že dnes prídeš lietadlom.\n"
                 "Povedal si mu, že ťa má prísť čakať na letisko. Dohodli ste sa a tak\n"
                 "si zložil telefón."_t);
        s.moscowTripState = MoscowTripFriendCalled;
        s.clock = "10:30";
        add(s.score, 20);
        outcome = Outcome::Matched;
    }
    if (contact == "sef" && s.clock == "8:00" && s.day == 4 &&
        s.bossMeetingState == BossMeetingNone) {
        callText(con,
                 "Vytočil si číslo, ktoré vedie až k šéfovi mafie. Slizký hlas na\n"
                 "druhom konci telefónu sa ťa spýtal, čo chceš. Povedal si mu\n"
                 "vymyslený príbeh o Jánovi Beňovskému a o tom, ako si ho zabil.\n"
                 "Šéf mafie ti povedal, že nech si dnes o 12:00 uňho. Nemáš\n"
                 "si zabudnúť doniesť svoju ID Kartu, aby si overil totožnosť."_t);
        s.bossMeetingState = BossMeetingArranged;
        s.clock = "10:00";
        add(s.score, 50);
        outcome = Outcome::Matched;
    }
    if (contact == "kamar" && s.clock == "10:00" && s.day == 4 &&
        s.bossMeetingState == BossMeetingArranged) {
        callText(con,
                 "Zavolal si kamarátovi, že si pripravený na akciu a nech ťa čaká\n"
                 "s autom. Všetko ste si presne dohodli... A ide sa na to."_t);
        s.clock = "12:00";
        add(s.score, 50);
        s.moscowTripState = MoscowTripCarWaiting;
        outcome = Outcome::Matched;
    }
    return outcome;
}

}  // namespace

Outcome phoneCall(Game& g) {
    const GameState& s = g.s;
    Console& con = g.con;

    messageBox(g);
    const int listed = s.bossNumberKnown == BossNumberKnown ? 5 : 4;
    for (int i = 0; i < listed; ++i)
        con.writeLnAt(5, 19 + i, gameText(kContacts[static_cast<std::size_t>(i)]));

    // Key "4" dials the boss even while his number is not listed. A close of
    // the game's window hangs up before a number is dialled.
    std::string_view contact;
    while (contact.empty()) {
        const std::optional<std::uint8_t> k = con.readKey();
        if (!k) return Outcome::Fallback;
        switch (*k) {
            case '1': contact = "falzi"; break;
            case '2': contact = "hacker"; break;
            case '3': contact = "kamar"; break;
            case '4': contact = "sef"; break;
            default: con.keyIgnored(); break;
        }
    }

    const Outcome outcome = callRules(g, contact);

    if (outcome == Outcome::Fallback) {
        messageBox(g);
        // TRANSLATORS: a call that nobody answers, from 5,20 in the message
        // box.
        // room: 74
        // lines: 4
        con.writeLines(
            5, 20,
            linesOf("Vyťukal si číslo a čakáš... Zvoní to! Zvoní to. Zvoní to... ...a zvoní.\n"
                    "Nikto to nezdvíha... Zložil si slúchadlo."_t));
    }
    // The key stays waiting for the use command, and then the next turn.
    con.waitForAnyKey();
    return outcome;
}

void emergencyCall(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;

    // TRANSLATORS: the street booth's question, from 5,19 in the message
    // box; the keys 1, 2 and 3 stay.
    // room: 74
    con.writeLnAt(5, 19, "Aké číslo vytočíš?"_t);
    con.writeLnAt(5, 20, "1 - 158 (Polícia), 2 - 155 (Záchranka), 3 - 150 (Hasiči)"_t);

    // The first key read is the one that dismissed the booth's text. A close
    // of the game's window leaves the booth without a call.
    for (;;) {
        const std::optional<std::uint8_t> k = con.readKey();
        if (!k) return;
        // TRANSLATORS: the booth's answer to a number, from 5,19 in the
        // message box.
        // room: 74
        // lines: 5
        if (k == '1' && s.deadCardState == DeadCardTaken && s.corpseState == CorpseDugOut &&
            s.policeCalled == PoliceNotCalled) {
            messageBox(g);
            con.writeLines(
                5, 19,
                linesOf("Zavolal si na políciu, že si objavil mŕtvolu. Nadiktoval si im\n"
                        "svoje meno a presné miesto a čas, kde a kedy si ju objavil.\n"
                        "Povedali ti, že máš prísť na miesto činu, že tam už budú."_t));
            s.crimeSceneState = CrimeSceneExpected;
            s.policeCalled = PoliceCalled;
            add(s.score, 20);
            s.clock = "12:24";
            con.waitForAnyKey();
            return;
        }
        if (k == '1' && s.corpseState == CorpseDugOut && s.policeCalled == PoliceNotCalled) {
            // The dead man's card is not taken yet.
            messageBox(g);
            con.writeLines(
                5, 19,
                linesOf("Nejaký šiesty zmysel ťa varoval, aby si ešte políciu nevolal.\n"
                        "V tušení nebezpečenstva si poslúchol a rýchlo vyšiel von z búdky."_t));
            con.waitForAnyKey();
            return;
        }
        if (k == '1' || k == '2' || k == '3') {
            messageBox(g);
            con.writeLines(
                5, 19,
                linesOf("Ja ti dám!!! Nemáš dôvod a budeš vyvolávať na také dôležité miesta!\n"
                        "Čo keď niekto práve v tejto chvíli súrne potrebuje políciu,\n"
                        "hasičov alebo záchranku?! A ty by si blokoval linku, no!"_t));
            con.waitForAnyKey();
            return;
        }
        con.keyIgnored();
    }
}

}  // namespace korvan
