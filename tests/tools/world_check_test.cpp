/*
 * Builds a miniature game world in memory, writes it as the four data files into a temporary
 * directory and runs the world checker over them. The fixture holds exits and texts as maps,
 * files() turns them into bytes, and check() lets a test alter those bytes before it writes them
 * and returns the report. One test pins the unbroken world as passing; the table of broken worlds
 * rests on that, since each entry starts from the same fixture and spoils something. The last
 * tests compare two reports and draw a graph from one.
 */
#include "world_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "harness.h"

namespace korvan {
namespace {

using test::k;
using test::TempDir;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// A small world that keeps every rule: Bratislava is a street running
// north from home (1) through the story's places, with the toilet (8) east
// of home and a deadly end (90) beyond the policeman (56); Moscow runs north
// from the hotel (72) past the policeman (57) to the way out (68) and the
// office (69). Texts are short, except a few lines exactly as wide as their
// place allows.
struct Fixture {
    // A 0 means no way in that direction, and a 99 marks the location itself as deadly. The map
    // sorts by number, which fixes the line order of smery.dat and so the line numbers the tests
    // expect.
    std::map<int, std::array<int, 4>> exits;                             // north, south, east, west
    // The first string of a record shares its line with the key and the others follow on lines of
    // their own. An empty vector still makes a record, one without text.
    std::map<int, std::vector<std::string>> descriptions, examine, use;  // UTF-8

    Fixture() {
        // Listed from south to north, so the neighbours in the array become the exits: 25 gets
        // north 28 and south 4. Home has nothing to its south and gets 0, while 56, the last,
        // leads north to 90.
        const int street[] = {1, 4, 25, 28, 35, 37, 41, 50, 51, 55, 56};
        for (std::size_t i = 0; i < std::size(street); ++i) {
            const int north = i + 1 < std::size(street) ? street[i + 1] : 90;
            const int south = i > 0 ? street[i - 1] : 0;
            exits[street[i]] = {north, south, 0, 0};
        }
        exits[1][2] = 8;
        exits[8] = {0, 0, 0, 1};
        // The 99 makes 90 deadly. Its other exits stay 0, because a way out of a deadly location
        // is itself a problem the checker reports.
        exits[90] = {99, 0, 0, 0};
        exits[72] = {57, 0, 0, 0};
        exits[57] = {68, 72, 0, 0};
        exits[68] = {69, 57, 0, 0};
        exits[69] = {0, 68, 0, 0};
        // Must run after the exits are complete: a location with an exits line but no description,
        // or the reverse, would break the fixture.
        for (const auto& [n, e] : exits) descriptions[n] = {"Miesto " + std::to_string(n) + "."};
        descriptions[1].push_back(std::string(77, 'd'));
        for (int n = 1; n <= 30; ++n)
            if (n != 18 && n != 19) examine[n] = {"Predmet " + std::to_string(n) + "."};
        examine[2].push_back(std::string(75, 'p'));
        // The third line is 64 characters and a blank, 65 in all. The game appends up to 10 more
        // for the amount, which just fills the 75 characters the examine box holds.
        examine[3] = {"Peňaženka.", "Prepočítal si ich.", std::string(64, 'm') + " ", "Koniec."};
        for (int n : {1, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
            use[n] = {"Použitie " + std::to_string(n) + "."};
        // Has to follow the loop, which gives record 4 a single line. Now it has five lines, the
        // most the game reads for a use text, and the last has the full width of 76.
        use[4] = {"a", "b", "c", "d", std::string(76, 'u')};
    }

    // The four files as the build writes them: Kamenický bytes, CR LF.
    std::map<std::string, std::string> files() const {
        auto key = [](int n) { return *recordKey(n); };
        auto two = [](int n) {
            std::string s = std::to_string(n);
            return s.size() == 1 ? s + " " : s;
        };
        // The key, three characters such as "4 :" or "12:", is written once per record, before its
        // first line. A later line with a colon as its third character therefore looks like a new
        // record, which some broken cases exploit.
        auto texts = [&](const std::map<int, std::vector<std::string>>& records) {
            std::string out;
            for (const auto& [n, lines] : records) {
                out += key(n);
                for (const auto& line : lines) out += k(line) + "\r\n";
                // A record without lines still needs its line end, or the next key would run on
                // behind this one.
                if (lines.empty()) out += "\r\n";
            }
            return out;
        };
        std::string smery;
        for (const auto& [n, e] : exits)
            smery +=
                key(n) + two(e[0]) + " " + two(e[1]) + " " + two(e[2]) + " " + two(e[3]) + "\r\n";
        return {{"smery.dat", smery},
                {"popisy.dat", texts(descriptions)},
                {"predmety.dat", texts(examine)},
                {"pouzi.dat", texts(use)}};
    }
};

struct Checked {
    TempDir dir;
    worldcheck::Report report;
};

// Writes the fixture (after `edit` has changed its files) and checks it.
std::unique_ptr<Checked> check(
    const Fixture& f,
    const std::function<void(std::map<std::string, std::string>&)>& edit = nullptr) {
    auto files = f.files();
    // Works on the finished bytes, so it can make what the maps cannot hold, such as a key given
    // twice or a misaligned exit. A file erased from the map here is never written.
    if (edit) edit(files);
    auto c = std::make_unique<Checked>();
    // Each stream is a temporary that closes at the end of its statement, so the bytes are written
    // out before the check opens the files. Binary mode keeps CR LF as it is.
    for (const auto& [name, bytes] : files)
        std::ofstream(c->dir.path() / name, std::ios::binary) << bytes;
    c->report = worldcheck::checkWorld(World::inDirectory(c->dir.path()));
    return c;
}

std::string problems(const worldcheck::Report& r) {
    std::string out;
    for (const auto& p : r.problems) out += "  " + p + "\n";
    return out;
}

// Changes the first occurrence only. ASSERT_NE needs a void function and leaves just this one: if
// the text is not found, the test is marked failed but the caller goes on with unchanged bytes.
void replace(std::string& text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(WorldCheck, TheFixtureKeepsEveryRule) {
    const auto c = check(Fixture());
    const auto& r = c->report;
    EXPECT_TRUE(r.ok()) << problems(r);
    // The 11 places of the street, the toilet and the deadly end make 13, and Moscow adds 4.
    // Location 90 counts as Bratislava because a walk from home reaches it.
    EXPECT_EQ(r.places.size(), 17u);
    EXPECT_EQ(r.bratislava, std::set<int>({1, 4, 8, 25, 28, 35, 37, 41, 50, 51, 55, 56, 90}));
    EXPECT_EQ(r.moscow, std::set<int>({57, 68, 69, 72}));
    EXPECT_EQ(r.deadly, std::set<int>({90}));
    EXPECT_EQ(r.examineTexts, 28);
    EXPECT_EQ(r.useTexts, 16);
    EXPECT_EQ(r.stepsFromHome.at(8), 1);
    // 56 is the eleventh place of the street, so ten steps from home. The office is three from the
    // hotel, by way of 57 and 68.
    EXPECT_EQ(r.stepsFromHome.at(56), 10);
    EXPECT_EQ(r.stepsFromHotel.at(69), 3);
    EXPECT_THAT(worldcheck::summary(r),
                HasSubstr("World: 17 locations (Bratislava 13, Moscow 4; "
                          "1 deadly: 90), 28 examine texts, 16 use texts."));
    EXPECT_THAT(worldcheck::summary(r), HasSubstr("World check passed."));
}

struct BrokenWorld {
    const char* name;
    std::function<void(Fixture&)> change;
    // Alters the bytes after `change` has altered the maps. A case may use both: the control
    // character one first sets a short text, then replaces it in the file.
    std::function<void(std::map<std::string, std::string>&)> edit;
    const char* problem;  // a part of one reported problem
};

// Each rule of the checker, broken once.
TEST(WorldCheck, EachRuleIsCaught) {
    const BrokenWorld cases[] = {
        // Records that must be there.
        {"a named location without a description", [](Fixture& f) { f.descriptions.erase(41); },
         nullptr, "popisy.dat: no record of location 41 (the smuggler)"},
        {"a named location without exits", [](Fixture& f) { f.exits.erase(55); }, nullptr,
         "smery.dat: no record of location 55 (the ticket office)"},
        {"an exit to a location without a record", [](Fixture& f) { f.exits[56][2] = 77; }, nullptr,
         "smery.dat:12: location 56: the exit to the east (77) has no record in smery.dat"},
        {"an exit to a location without a description",
         [](Fixture& f) {
             // Location 77 gets an exits line, with a way back to 56, but no text. The exit then
             // has its record in smery.dat and lacks only the one in popisy.dat.
             f.exits[56][2] = 77;
             f.exits[77] = {0, 0, 0, 56};
         },
         nullptr, "location 56: the exit to the east (77) has no record in popisy.dat"},
        {"a description without exits", [](Fixture& f) { f.descriptions[77] = {"Nikde."}; },
         nullptr, "location 77 has a description but no exits line in smery.dat"},
        {"a missing examine text", [](Fixture& f) { f.examine.erase(24); }, nullptr,
         "predmety.dat: no record of examine text 24 (Zabijáka)"},
        {"a missing use text", [](Fixture& f) { f.use.erase(12); }, nullptr,
         "pouzi.dat: no record of use text 12 (the cash machine paying out)"},
        {"an examine text nobody looks up", [](Fixture& f) { f.examine[18] = {"Nič."}; }, nullptr,
         "record 18 is never looked up by the game (examine texts are 1-17 and 20-30)"},
        {"a use text nobody looks up", [](Fixture& f) { f.use[2] = {"Nič."}; }, nullptr,
         "record 2 is never looked up by the game (use texts are 1, 3, 4 and 7-19)"},
        {"an empty description", [](Fixture& f) { f.descriptions[4] = {""}; }, nullptr,
         "popisy.dat:3: location 4 has an empty description"},
        {"an empty use text", [](Fixture& f) { f.use[9] = {}; }, nullptr,
         "use text 9 (the book) is empty"},

        // Keys: the loaders compare the first three characters of every line.
        {"a text line beginning with the key of a later record",
         [](Fixture& f) { f.descriptions[37].push_back("41: tak tu niečo nesedí."); }, nullptr,
         "popisy.dat:10: begins with \"41:\" like line 9: the game looks a record up by the first "
         "three characters of every line and only ever finds line 9 for record 41"},
        {"a key twice in smery.dat", nullptr,
         [](auto& files) { files["smery.dat"] += "4 :0  0  0  0 \r\n"; },
         "smery.dat:18: begins with \"4 :\" like line 2"},
        {"a key twice in pouzi.dat", nullptr,
         [](auto& files) { files["pouzi.dat"] += "19:Znova.\r\n"; },
         "pouzi.dat:21: begins with \"19:\" like line 20"},
        {"a text line ending its record early",
         [](Fixture& f) { f.descriptions[28].push_back("Hm: a ďalej nič."); }, nullptr,
         "popisy.dat:7: its third character is \":\", so the game ends the record before it "
         "here, but \"Hm:\" is no record's key"},
        {"a line before the first record", nullptr,
         [](auto& files) { files["predmety.dat"].insert(0, "Nadpis\r\n"); },
         "predmety.dat:1: belongs to no record, so the game never shows it"},
        {"a line in smery.dat that is no exits line", nullptr,
         [](auto& files) { files["smery.dat"] += "koniec\r\n"; },
         "smery.dat:18: is not an exits line"},
        {"a control character", [](Fixture& f) { f.descriptions[4] = {"Tu"}; },
         [](auto& files) { replace(files["popisy.dat"], "4 :Tu", "4 :T\x01u"); },
         "popisy.dat:3: holds the control character 0x01"},

        // What fits where it is shown.
        {"a tenth description line",
         [](Fixture& f) { f.descriptions[4] = std::vector<std::string>(10, "riadok"); }, nullptr,
         "popisy.dat:12: record 4 already has 9 lines, the most the game reads, so this line is "
         "never shown"},
        {"a fifth examine line",
         [](Fixture& f) { f.examine[5] = std::vector<std::string>(5, "riadok"); }, nullptr,
         "record 5 already has 4 lines"},
        {"a sixth use line", [](Fixture& f) { f.use[7] = std::vector<std::string>(6, "riadok"); },
         nullptr, "record 7 already has 5 lines"},
        {"a description line past the frame",
         [](Fixture& f) { f.descriptions[1][1] = std::string(78, 'd'); }, nullptr,
         "popisy.dat:2: location 1, line 2 is 78 characters long; the frame (from column 3) "
         "holds 77"},
        {"a description header past the frame",
         [](Fixture& f) { f.descriptions[50][0] = std::string(78, 'x'); }, nullptr,
         "location 50, line 1 is 78 characters long"},
        {"an examine line as wide as the box",
         [](Fixture& f) { f.examine[2][1] = std::string(76, 'p'); }, nullptr,
         "predmety.dat:3: examine text 2 (Telefón at home), line 2 is 76 characters long; the "
         "examine box (76 columns, where a full row would wrap and the next line end would scroll "
         "the box) holds 75"},
        {"a money line without room for the amount",
         [](Fixture& f) { f.examine[3][2] = std::string(65, 'm') + " "; }, nullptr,
         "examine text 3 (Peniaze), line 3 is 66 characters long; with the amount and \" SK.\" "
         "appended (up to 10 characters), the examine box holds 65"},
        {"a money line the amount sticks to", [](Fixture& f) { f.examine[3][2] = "Spolu:"; },
         nullptr,
         "predmety.dat:6: examine text 3 (Peniaze), line 3 must end in a blank: the game writes "
         "the amount right after it"},
        {"a use line past column 78", [](Fixture& f) { f.use[4][4] = std::string(77, 'u'); },
         nullptr,
         "use text 4 (digging under the stones), line 5 is 77 characters long; the use text area "
         "(columns 3-78) holds 76"},

        // The exits line.
        {"a right-aligned exit", nullptr,
         [](auto& files) { replace(files["smery.dat"], "4 :25 1 ", "4 :25  1"); },
         "smery.dat:2: location 4: the exits must be four two-character numbers, left-aligned and "
         "separated by blanks, as in \"12:13 0  11 99\"; the line reads \"4 :25  1 0  0 \""},
        {"an exit with a leading zero", nullptr,
         [](auto& files) { replace(files["smery.dat"], "4 :25 1 ", "4 :25 01"); },
         "location 4: the exits must be four two-character numbers"},
        {"an exits line with more after it", nullptr,
         [](auto& files) { replace(files["smery.dat"], "8 :0  0  0  1 ", "8 :0  0  0  1  x"); },
         "location 8: the exits must be four two-character numbers"},
        {"an exits line cut short", nullptr,
         [](auto& files) { replace(files["smery.dat"], "8 :0  0  0  1 ", "8 :0  0  0"); },
         "location 8: the exits must be four two-character numbers"},

        // Deadly locations.
        {"a named location that kills", [](Fixture& f) { f.exits[50][3] = 99; }, nullptr,
         "location 50 (the chronicle in the museum) is deadly (99), but the story needs the "
         "player to live there"},
        {"a way out of a deadly location", [](Fixture& f) { f.exits[90][1] = 56; }, nullptr,
         "location 90: the exit to the south (56) is never taken: the location is deadly (99)"},

        // The map.
        {"a story place out of reach", [](Fixture& f) { f.exits[37][0] = 0; }, nullptr,
         "smery.dat: location 41 (the smuggler) cannot be reached on foot from home (1)"},
        {"a dead end", [](Fixture& f) { f.exits[55][1] = 0; }, nullptr,
         "no walk leads back to home (1) from location(s) 55, 56"},
        {"a walk from Bratislava to Moscow",
         [](Fixture& f) {
             // The link goes both ways, so home and hotel each reach all 17 locations and the
             // message lists them all. With the first exit alone, only the Moscow places would be
             // reachable from both.
             f.exits[56][2] = 72;
             f.exits[72][3] = 56;
         },
         nullptr,
         "location(s) 1, 4, 8, 25, 28, 35, 37, 41, 50, 51, 55, 56, 57, 68, 69, 72, 90 can be "
         "reached on foot both from home (1) and from the hotel (72)"},
        {"a location nobody reaches",
         [](Fixture& f) {
             f.exits[95] = {0, 0, 0, 0};
             f.descriptions[95] = {"Ostrov."};
         },
         nullptr,
         "smery.dat:18: location 95 cannot be reached on foot, neither from home (1) nor from "
         "the hotel (72)"},
        {"a record for location 0, where no exit leads",
         [](Fixture& f) {
             f.exits[0] = {1, 0, 0, 0};
             f.descriptions[0] = {"Nula."};
         },
         nullptr,
         "smery.dat:1: location 0 cannot be reached on foot, neither from home (1) nor from the "
         "hotel (72)"},
        {"an office with another way out", [](Fixture& f) { f.exits[69][2] = 57; }, nullptr,
         "the boss's office (69) must be left only through the way out (68), but its exit to the "
         "east leads to 57"},
        {"an office without a way out", [](Fixture& f) { f.exits[69][1] = 0; }, nullptr,
         "the boss's office (69) has no exit to the way out (68)"},
        {"the Russian policeman in Bratislava",
         [](Fixture& f) {
             // The hotel now leads straight to the way out, bypassing 57, which hangs east of 56
             // instead. Home reaches it and the hotel does not.
             f.exits[72] = {68, 0, 0, 0};
             f.exits[68] = {69, 72, 0, 0};
             f.exits[56][2] = 57;
             f.exits[57] = {0, 0, 0, 56};
         },
         nullptr,
         "location 57 (the Russian policeman) cannot be reached on foot from the hotel (72)"},
        {"a missing file", nullptr, [](auto& files) { files.erase("pouzi.dat"); },
         "pouzi.dat: cannot be opened"},
    };
    for (const BrokenWorld& c : cases) {
        // A fresh fixture for each case, so that one case's damage does not carry over into the
        // next.
        Fixture f;
        if (c.change) c.change(f);
        const auto checked = check(f, c.edit);
        const auto& r = checked->report;
        EXPECT_FALSE(r.ok()) << c.name;
        // Asks only that the expected problem is among those reported, since one break may cause
        // several.
        EXPECT_THAT(r.problems, Contains(HasSubstr(c.problem))) << c.name << "\n" << problems(r);
        EXPECT_THAT(worldcheck::summary(r), HasSubstr("World check failed")) << c.name;
    }
}

// A world in another language beside the original: the same locations,
// exits, examine texts and use texts, whatever its words.
TEST(WorldCheck, ATranslationKeepsTheOriginalsRecordsAndExits) {
    const auto original = check(Fixture());
    Fixture english;
    // Location 1 loses its second line here, so the comparison must accept a different number of
    // lines as well as different words.
    for (auto& [n, lines] : english.descriptions) lines = {"Place " + std::to_string(n) + "."};
    english.examine[3][0] = "Your wallet.";
    auto same = check(english);
    // The differences are added to the second report, next to whatever its own check found; the
    // first serves as the reference.
    worldcheck::compareWorlds(original->report, same->report);
    EXPECT_TRUE(same->report.ok()) << problems(same->report);

    english.exits[56][2] = 91;  // a way the original does not have, to a place it lacks
    english.exits[91] = {0, 0, 0, 56};
    english.descriptions[91] = {"Nowhere."};
    english.examine.erase(24);
    english.use[2] = {"Nothing."};
    auto changed = check(english);
    worldcheck::compareWorlds(original->report, changed->report);
    EXPECT_THAT(changed->report.problems,
                testing::IsSupersetOf({
                    "smery.dat: location 91 is not in the original",
                    "smery.dat:12: location 56 has the exits north 90, south 55, east 91, west 0; "
                    "the original has north 90, south 55, east 0, west 0",
                    "predmety.dat: examine text 24 of the original is missing",
                    "pouzi.dat: use text 2 is not in the original",
                }))
        << problems(changed->report);
}

TEST(WorldCheck, TheMapForAuthors) {
    Fixture f;
    // The label takes the first sentence only, so the second must not appear in it.
    f.descriptions[1][0] = "Si doma. Pekne doma.";
    // The full stops after the initials must not end the sentence.
    f.descriptions[55][0] = "Letisko M. R. Štefánika. Veľké.";
    f.exits[56][2] = 91;  // one way
    f.exits[91] = {0, 0, 0, 0};
    // One long sentence, so the label is cut after a whole word and gets three dots. Its quotes
    // have to come out escaped, or they would end the label in the graph file.
    f.descriptions[91] = {"Slepá ulička \"bez návratu\", ktorá sa ťahá a ťahá ďaleko."};
    const auto c = check(f);
    std::ostringstream out;
    worldcheck::writeMap(c->report, out);
    const std::string dot = out.str();
    EXPECT_THAT(dot, HasSubstr("digraph korvan2 {"));
    EXPECT_THAT(dot, HasSubstr("subgraph cluster_bratislava {"));
    EXPECT_THAT(dot, HasSubstr("subgraph cluster_moskva {"));
    EXPECT_THAT(dot, HasSubstr("    1 [label=\"1\\nSi doma.\", penwidth=2.5];"));
    EXPECT_THAT(dot, HasSubstr("    55 [label=\"55\\nLetisko M. R. Štefánika.\", penwidth=2.5];"));
    EXPECT_THAT(dot, HasSubstr("    91 [label=\"91\\nSlepá ulička \\\"bez návratu\\\",...\"];"));
    EXPECT_THAT(dot, HasSubstr("    90 [label=\"90\\nMiesto 90.\", shape=octagon, color=red"));
    // Two exits that lead back to each other become one edge without arrowheads, labelled at both
    // ends: V for východ (east) at 1 and Z for západ (west) at 8.
    EXPECT_THAT(dot, HasSubstr("  1 -> 8 [taillabel=\"V\", headlabel=\"Z\", dir=none];"));
    EXPECT_THAT(dot, Not(HasSubstr("  8 -> 1 ")));
    // Neither 90 nor 91 has a way back, yet they are drawn differently: the way into the deadly
    // location is red, the plain one-way exit dashed.
    EXPECT_THAT(dot, HasSubstr("  56 -> 90 [taillabel=\"S\", color=red];"));
    EXPECT_THAT(dot, HasSubstr("  56 -> 91 [taillabel=\"V\", style=dashed];"));
    EXPECT_EQ(dot.back(), '\n');
}

}  // namespace
}  // namespace korvan
