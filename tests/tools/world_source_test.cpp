/*
 * Tests the converter that turns UTF-8 world sources into the game's data files, first as a
 * library and then as a program. A source is parsed into records, with problems collected in a
 * list of errors, and the records are then rendered as exits or texts. One test reads the result
 * back through the game's own loader, so both sides must agree on the format. The last tests run
 * the built tool through the shell and look at its exit status, log and output directory.
 */
#include "world_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "harness.h"
#include "world/world.h"

namespace korvan {
namespace {

using test::k;
using test::readFile;
using test::TempDir;
using testing::ElementsAre;
using testing::HasSubstr;
using worldsrc::SourceKind;

// Lines of a data file: Kamenický bytes, CR LF.
std::string dat(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (auto line : lines) out += k(line) + "\r\n";
    return out;
}

std::vector<worldsrc::Record> parse(std::string_view text, SourceKind kind,
                                    std::vector<std::string>& errors) {
    return worldsrc::parseSource(text, "zdroj.txt", kind, errors);
}

TEST(WorldSource, LocationsBecomeTheGameFilesAndLoadBack) {
    // Record 12 comes before 5 to show the sorting. Also mixed in are a comment line, a comment
    // behind a header, blank lines inside and after a text, and a second record with CR LF ends,
    // whose CR must not be doubled in the output.
    const char* source =
        "# Komentár sa nepíše.\n"
        "@12 sever=13 východ=11 západ=99   # Hlavné námestie\n"
        "Hlavné námestie.\n"
        "\n"
        "Na sever je ulica.\n"
        "  \n"
        "\n"
        "@5   \r\n"
        "Päťka bez východov.\r\n";
    std::vector<std::string> errors;
    const auto records = parse(source, SourceKind::Locations, errors);
    EXPECT_THAT(errors, ElementsAre());
    ASSERT_EQ(records.size(), 2u);

    // Sorted by number; exits left-aligned in two columns; blank lines at a
    // record's end dropped, the one inside kept.
    EXPECT_EQ(worldsrc::exitsFile(records), "5 :0  0  0  0 \r\n12:13 0  11 99\r\n");
    EXPECT_EQ(worldsrc::textFile(records),
              dat({"5 :Päťka bez východov.", "12:Hlavné námestie.", "", "Na sever je ulica."}));

    TempDir dir;
    std::ofstream(dir.path() / "smery.dat", std::ios::binary) << worldsrc::exitsFile(records);
    std::ofstream(dir.path() / "popisy.dat", std::ios::binary) << worldsrc::textFile(records);
    const World world = World::inDirectory(dir.path());
    LocationRecord s = readLocation(world, 12);
    EXPECT_EQ(std::vector<int>({s.exitNorth, s.exitSouth, s.exitEast, s.exitWest}),
              std::vector<int>({13, 0, 11, 99}));
    EXPECT_EQ(s.descriptionLines[0], k("Hlavné námestie."));
    // The blank line inside the text survives the round trip and keeps its place; index 3, past
    // the end of the text, is empty too.
    EXPECT_EQ(s.descriptionLines[1], "");
    EXPECT_EQ(s.descriptionLines[2], k("Na sever je ulica."));
    EXPECT_EQ(s.descriptionLines[3], "");
    s = readLocation(world, 5);
    EXPECT_EQ(s.exitNorth, 0);
    EXPECT_EQ(s.descriptionLines[0], k("Päťka bez východov."));
}

TEST(WorldSource, TextsKeepTheirLines) {
    std::vector<std::string> errors;
    const auto records = parse("@3\nPrvý.\nSuma \n@30\nTridsiatka.\n", SourceKind::Texts, errors);
    EXPECT_THAT(errors, ElementsAre());
    // Trailing blanks stay: the game writes the amount of money after them.
    EXPECT_EQ(worldsrc::textFile(records), dat({"3 :Prvý.", "Suma ", "30:Tridsiatka."}));
}

struct BadSource {
    const char* text;
    SourceKind kind;
    const char* error;  // the whole "file:line: ..." or its beginning
};

TEST(WorldSource, ProblemsNameTheFileAndLine) {
    // Lines count from the header as 1. Columns count characters, not bytes: in "Zlé \xC3" the bad
    // byte is at column 5, although é takes two bytes. A record without text is reported at its
    // header.
    const BadSource cases[] = {
        {"@1\nA\nCena: 5 €.\n", SourceKind::Texts,
         "zdroj.txt:3: character '€' (U+20AC) at column 9 has no Kamenický byte"},
        {"@1\nA\n„Úvodzovky“\n", SourceKind::Texts, "zdroj.txt:3: character '„'"},
        {"@1\nA\nTab\tulátor\n", SourceKind::Texts, "zdroj.txt:3: character '\t' (U+0009)"},
        {"@1\nA\nDel\x7F\n", SourceKind::Texts, "zdroj.txt:3: character '\x7F' (U+007F)"},
        {"@1\nA\nZlé \xC3 UTF-8\n", SourceKind::Texts, "zdroj.txt:3: malformed UTF-8 at column 5"},
        {"@\n", SourceKind::Texts, "zdroj.txt:1: a header needs the record's number"},
        {"@x1\nA\n", SourceKind::Texts, "zdroj.txt:1: \"x1\" is not a record number from 1 to 99"},
        {"@100\nA\n", SourceKind::Texts,
         "zdroj.txt:1: \"100\" is not a record number from 1 to 99"},
        {"@0\nA\n", SourceKind::Texts, "zdroj.txt:1: \"0\" is not a record number from 1 to 99"},
        {"@99\nA\n", SourceKind::Locations,
         "zdroj.txt:1: \"99\" is not a record number from 1 to 98 (99 as an exit marks"},
        {"@3 sever=1\nA\n", SourceKind::Texts, "zdroj.txt:1: a text's header holds only"},
        {"@1 hore=2\nA\n", SourceKind::Locations, "zdroj.txt:1: \"hore=2\" is not an exit"},
        {"@1 sever\nA\n", SourceKind::Locations, "zdroj.txt:1: \"sever\" is not an exit"},
        {"@1 sever=2 sever=3\nA\n", SourceKind::Locations,
         "zdroj.txt:1: the exit sever is given twice"},
        {"@1 juh=100\nA\n", SourceKind::Locations,
         "zdroj.txt:1: the exit juh must be a location from 1 to 98, 0 for none or 99"},
        {"@1 juh=-1\nA\n", SourceKind::Locations, "zdroj.txt:1: the exit juh must be"},
        {"@1 západ=\nA\n", SourceKind::Locations, "zdroj.txt:1: the exit západ must be"},
        {"@1\nPrvý riadok.\n12:30 odbíja hodina.\n", SourceKind::Texts,
         "zdroj.txt:3: the third character is \":\", so the game would take this line"},
        {"@1\nPrvý riadok.\nHm: nie.\n", SourceKind::Locations,
         "zdroj.txt:3: the third character is \":\""},
        {"Úvod bez hlavičky.\n@1\nA\n", SourceKind::Texts,
         "zdroj.txt:1: text before the first record header"},
        {"@1\n\n\n@2\nA\n", SourceKind::Texts, "zdroj.txt:1: record 1 has no text"},
    };
    for (const BadSource& c : cases) {
        std::vector<std::string> errors;
        parse(c.text, c.kind, errors);
        // Exactly one error: a header that cannot be read must not also bring a complaint about
        // the text below it. The assertion guards errors[0] too, and when it fails it ends the
        // test, so later cases do not run.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_THAT(errors[0], testing::StartsWith(c.error)) << c.text;
    }
}

TEST(WorldSource, AHeaderThatCannotBeReadSkipsItsTextOnly) {
    std::vector<std::string> errors;
    const auto records =
        parse("@1 sever=x\nText jednotky.\n@2\nDvojka.\n", SourceKind::Locations, errors);
    EXPECT_EQ(errors.size(), 1u);
    // Record 1 is dropped together with its text, and reading resumes at the next header.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].number, 2);
}

TEST(WorldSource, NumbersDefinedTwiceAcrossSources) {
    std::vector<std::string> errors;
    auto all = worldsrc::parseSource("@7\nA\n", "bratislava.txt", SourceKind::Locations, errors);
    const auto more =
        worldsrc::parseSource("\n@8\nB\n@7\nC\n", "moskva.txt", SourceKind::Locations, errors);
    all.insert(all.end(), more.begin(), more.end());
    worldsrc::findDuplicates(all, errors);
    EXPECT_THAT(errors,
                ElementsAre("moskva.txt:4: record 7 is already defined at bratislava.txt:1"));
}

// The converter program itself, as the build runs it.
class Converter : public testing::Test {
protected:
    void source(const char* name, std::string_view text) {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
    }
    // Runs the tool on the four sources, which the test must have written before, and sends its
    // error output to a file that ends up in `log`. Returns the exit status, or -1 if the command
    // did not exit normally.
    int run() {
        const auto p = [&](const char* name) { return (dir.path() / name).string(); };
        const std::string command = std::string(KORVAN2_DATA_TOOL) + " --out " + p("out") +
                                    " --locations " + p("a.txt") + " " + p("b.txt") +
                                    " --examine " + p("e.txt") + " --use " + p("u.txt") + " 2>" +
                                    p("log");
        // Made here, before the tool starts, so a failed run leaves an empty directory that the
        // test can look into.
        std::filesystem::create_directories(dir.path() / "out");
        const int status = std::system(command.c_str());
        log = readFile(dir.path() / "log");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    TempDir dir;
    std::string log;
};

TEST_F(Converter, WritesTheFourFiles) {
    source("a.txt", "@1 sever=2\nDoma.\n");
    source("b.txt", "@2 juh=1\nVonku.\n");
    source("e.txt", "@3\nPeniaze.\n");
    source("u.txt", "@4\nKopanie.\n");
    ASSERT_EQ(run(), 0) << log;
    EXPECT_EQ(readFile(dir.path() / "out" / "smery.dat"), "1 :2  0  0  0 \r\n2 :0  1  0  0 \r\n");
    EXPECT_EQ(readFile(dir.path() / "out" / "popisy.dat"), "1 :Doma.\r\n2 :Vonku.\r\n");
    EXPECT_EQ(readFile(dir.path() / "out" / "predmety.dat"), "3 :Peniaze.\r\n");
    EXPECT_EQ(readFile(dir.path() / "out" / "pouzi.dat"), "4 :Kopanie.\r\n");
}

TEST_F(Converter, FailsWithEveryProblemAndWritesNothing) {
    source("a.txt", "@1 sever=2\nDoma.\n");
    source("b.txt", "@2 juh=1\nVonku za 5 €.\n@1\nZnova jednotka.\n");
    source("e.txt", "@3\nPeniaze.\n");
    source("u.txt", "@4\nKopanie.\n");
    EXPECT_EQ(run(), 1);
    EXPECT_THAT(log, HasSubstr((dir.path() / "b.txt").string() + ":2: character '€'"));
    EXPECT_THAT(log,
                HasSubstr((dir.path() / "b.txt").string() + ":3: record 1 is already defined"));
    EXPECT_THAT(log, HasSubstr("no data file written"));
    // The sources for the examine and use texts are in order, yet not even their files may be
    // written.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "out"));
}

}  // namespace
}  // namespace korvan
