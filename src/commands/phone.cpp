// The telephones: the contact list of the telephone at home and in the
// Moscow hotel, and the emergency numbers of the street booth.
#include <array>
#include <cstdint>
#include <string>

#include "commands/commands.h"
#include "game/backgrounds.h"

namespace korvan {

namespace {

const std::string k37Blanks(37, ' ');

// A call that goes through writes its five rows straight over the contact
// list; the rows are at least as long as the list lines beneath them.
void callText(Console& con, const std::array<std::string_view, 5>& rows) {
    con.writeLines(5, 19, rows);
}

// Matched when the call to `contact` goes through, else Fallback.
Outcome callRules(Game& g, std::string_view contact) {
    GameState& s = g.s;
    Console& con = g.con;
    Outcome outcome = Outcome::Fallback;

    if (contact == "falzi" && s.clock == "13:10" && s.day == 1 && s.score == 150) {
        callText(con,
                 {"Zavolal si tvojmu známemu falzifikátorovi, že by si potreboval vyrobiť"_k,
                  "falošnú ID Kartu podľa tej, čo si našiel na smetisku. Falzifikátor ti"_k,
                  "povedal, že ju mu môžeš priniesť ukázať, nech si urobí kópiu..."_k,
                  "Došiel si k falzifikátorovi, dal si mu kartu, on si urobil kópiu. Ešte"_k,
                  "si sa s ním porozprával a vrátil sa domov. Falošná ID Karta dôjde poštou."_k});
        s.fakeCardState = FakeCardOrdered;
        s.clock = "17:01";
        add(s.score, 50);
        outcome = Outcome::Matched;
    }
    if (contact == "hacker" && s.clock == "14:40" && s.day == 2 &&
        s.creditCardState == CreditCardFromSmuggler) {
        callText(con,
                 {"Zavolal si tvojmu kamarátovi hackerovi, že by si potreboval zistiť"_k,
                  "kód jednej kreditkarty. Nadiktoval si mu jej číslo a počkal asi pať"_k,
                  "minút, kým si nezačul na druhej strane telefónu radostné zvolanie:"_k,
                  "\"Mám to!\" Hneď potom si dostal potrebný kód: 3052. Poďakoval si a zložil."_k,
                  k37Blanks});
        s.cardCodeState = CardCodeLearnt;
        s.clock = "16:25";
        add(s.score, 50);
        outcome = Outcome::Matched;
    }
    if (contact == "kamar" && s.clock == "8:00" && s.day == 3 &&
        s.moscowTripState == MoscowTripNotArranged) {
        callText(con, {"Zavolal si svojmu kamarátovi do Moskvy, že dnes prídeš lietadlom.    "_k,
                       "Povedal si mu, že ťa má prísť čakať na letisko. Dohodli ste sa a tak "_k,
                       "si zložil telefón."_k, k37Blanks, k37Blanks});
        s.moscowTripState = MoscowTripFriendCalled;
        s.clock = "10:30";
        add(s.score, 20);
        outcome = Outcome::Matched;
    }
    if (contact == "sef" && s.clock == "8:00" && s.day == 4 &&
        s.bossMeetingState == BossMeetingNone) {
        callText(con, {"Vytočil si číslo, ktoré vedie až k šéfovi mafie. Slizký hlas na       "_k,
                       "druhom konci telefónu sa ťa spýtal, čo chceš. Povedal si mu"_k,
                       "vymyslený príbeh o Jánovi Beňovskému a o tom, ako si ho zabil."_k,
                       "Šéf mafie ti povedal, že nech si dnes o 12:00 uňho. Nemáš"_k,
                       "si zabudnúť doniesť svoju ID Kartu, aby si overil totožnosť."_k});
        s.bossMeetingState = BossMeetingArranged;
        s.clock = "10:00";
        add(s.score, 50);
        outcome = Outcome::Matched;
    }
    if (contact == "kamar" && s.clock == "10:00" && s.day == 4 &&
        s.bossMeetingState == BossMeetingArranged) {
        callText(con, {"Zavolal si kamarátovi, že si pripravený na akciu a nech ťa čaká        "_k,
                       "s autom. Všetko ste si presne dohodli... A ide sa na to."_k, k37Blanks,
                       k37Blanks, k37Blanks});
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
    con.writeLnAt(5, 19, "Aké číslo vytočíš (teda vyťukáš, lepšie povedané (či napísané?) )?"_k);
    con.writeLnAt(5, 20, "1 - Falzifikátor"_k);
    con.writeLnAt(5, 21, "2 - Hacker"_k);
    con.writeLnAt(5, 22, "3 - Kamarát (Moskva)"_k);
    if (s.bossNumberKnown == BossNumberKnown) con.writeLnAt(5, 23, "4 - (7467/61/)01016409"_k);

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
            default: break;
        }
    }

    const Outcome outcome = callRules(g, contact);

    if (outcome == Outcome::Fallback) {
        messageBox(g);
        con.writeLnAt(5, 20,
                      "Vyťukal si číslo a čakáš... Zvoní to! Zvoní to. Zvoní to... ...a zvoní."_k);
        con.writeLnAt(5, 21, "Nikto to nezdvíha... Zložil si slúchadlo."_k);
    }
    // The key stays waiting for the use command, and then the next turn.
    con.waitForAnyKey();
    return outcome;
}

void emergencyCall(Game& g) {
    GameState& s = g.s;
    Console& con = g.con;

    con.writeLnAt(5, 19, "Aké číslo vytočíš?"_k);
    con.writeLnAt(5, 20, "1 - 158 (Polícia), 2 - 155 (Záchranka), 3 - 150 (Hasiči)"_k);

    // The first key read is the one that dismissed the booth's text. A close
    // of the game's window leaves the booth without a call.
    for (;;) {
        const std::optional<std::uint8_t> k = con.readKey();
        if (!k) return;
        if (k == '1' && s.deadCardState == DeadCardTaken && s.corpseState == CorpseDugOut &&
            s.policeCalled == PoliceNotCalled) {
            messageBox(g);
            con.writeLnAt(5, 19,
                          "Zavolal si na políciu, že si objavil mŕtvolu. Nadiktoval si im"_k);
            con.writeLnAt(5, 20, "svoje meno a presné miesto a čas, kde a kedy si ju objavil."_k);
            con.writeLnAt(5, 21, "Povedali ti, že máš prísť na miesto činu, že tam už budú."_k);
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
            con.writeLnAt(5, 19, "Nejaký šiesty zmysel ťa varoval, aby si ešte políciu nevolal."_k);
            con.writeLnAt(5, 20,
                          "V tušení nebezpečenstva si poslúchol a rýchlo vyšiel von z búdky."_k);
            con.waitForAnyKey();
            return;
        }
        if (k == '1' || k == '2' || k == '3') {
            messageBox(g);
            con.writeLnAt(5, 19,
                          "Ja ti dám!!! Nemáš dôvod a budeš vyvolávať na také dôležité miesta!"_k);
            con.writeLnAt(5, 20, "Čo keď niekto práve v tejto chvíli súrne potrebuje políciu,"_k);
            con.writeLnAt(5, 21, "hasičov alebo záchranku?! A ty by si blokoval linku, no!"_k);
            con.waitForAnyKey();
            return;
        }
    }
}

}  // namespace korvan
