// The translators' catalogues: reading and writing PO files, the world's
// template, and a translated world made from a catalogue, with every fault
// that must stop the build.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "harness.h"
#include "po_file.h"
#include "translation.h"
#include "world_catalog.h"

namespace korvan {
namespace {

using test::k;
using test::readFile;
using test::TempDir;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using worldsrc::SourceKind;

const char* const kCatalogue =
    "# A translator's note.\n"
    "#, fuzzy\n"
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Language: en\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\n"
    "#. Place 12: its description.\n"
    "#. room: 77\n"
    "#: data/a.txt:3\n"
    "#, fuzzy, python-brace-format\n"
    "#| msgid \"Staré.\"\n"
    "msgctxt \"place 12\"\n"
    "msgid \"\"\n"
    "\"Prvý \\\"riadok\\\".\\n\"\n"
    "\"Druhý\\triadok.\"\n"
    "msgstr \"\"\n"
    "\"First \\\"line\\\".\\n\"\n"
    "\"Second\\tline.\"\n"
    "\n"
    "msgid \"Bez kontextu\"\n"
    "msgstr \"Without a context\"\n"
    "\n"
    "#~ msgctxt \"place 13\"\n"
    "#~ msgid \"Zabudnuté.\"\n"
    "#~ msgstr \"Forgotten.\"\n";

// Checks the parsed fields entry by entry, then writes the entries back and compares the result
// with the source text, less the two parts that the reader drops.
TEST(PoFile, ReadsEntriesWithTheirLinesAndWritesThemBackAlike) {
    std::vector<std::string> errors;
    const po::Catalogue c = po::parse(kCatalogue, "en.po", errors);
    EXPECT_THAT(errors, ElementsAre());
    ASSERT_EQ(c.entries.size(), 3u);  // the obsolete entry is left out
    const po::Entry& header = *c.header();
    EXPECT_EQ(header.headerField("language"), "en");
    EXPECT_EQ(header.headerField("Plural-Forms"), std::nullopt);
    EXPECT_THAT(header.translatorComments, ElementsAre("A translator's note."));

    const po::Entry& place = c.entries[1];
    EXPECT_EQ(place.line, 8);
    EXPECT_EQ(place.context, "place 12");
    // The empty first string and the quoted ones after it join into one text. Its line break comes
    // from the escape \n, not from the line ends between the strings.
    EXPECT_EQ(place.id, "Prvý \"riadok\".\nDruhý\triadok.");
    EXPECT_EQ(place.translation, "First \"line\".\nSecond\tline.");
    EXPECT_THAT(place.extractedComments, ElementsAre("Place 12: its description.", "room: 77"));
    EXPECT_THAT(place.references, ElementsAre("data/a.txt:3"));
    EXPECT_THAT(place.flags, ElementsAre("fuzzy", "python-brace-format"));
    EXPECT_TRUE(place.fuzzy());
    EXPECT_EQ(place.translationLine, 17);
    EXPECT_EQ(place.lineOfTranslationLine(0), 18);
    EXPECT_EQ(place.lineOfTranslationLine(1), 19);
    EXPECT_EQ(place.lineOfTranslationLine(2), 17);
    EXPECT_EQ(c.entries[2].context, std::nullopt);

    // Written as msgmerge --no-wrap writes it (the "#|" line is the merge's
    // own and is not kept).
    std::string again;
    // write() ends an entry with an empty line, so the joined entries have blank lines between
    // them and one after the last.
    for (const po::Entry& e : c.entries) again += po::write(e);
    std::string expected = kCatalogue;
    // size() counts bytes, as erase() does. The é takes two of them in UTF-8, so a length counted
    // by hand in characters would leave a byte behind.
    expected.erase(expected.find("#| "), std::string_view("#| msgid \"Staré.\"\n").size());
    // Without a length erase() cuts everything from the first "#~ " to the end, so the obsolete
    // entry must stay the last one in kCatalogue.
    expected.erase(expected.find("#~ "));
    EXPECT_EQ(again, expected);
}

// Each text has one fault and must give exactly one problem: the reader may not add a second
// complaint that merely follows from the first.
TEST(PoFile, ProblemsNameTheLine) {
    // The line named is the one at fault, such as 2 for the string left open there. Where
    // something is lacking it is the entry's first: msgid "a" without a msgstr is reported at 1,
    // though the blank line that ends the entry is 2. A repeated entry is named by its own line,
    // 4, and the message adds the line of the first, 1.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"msgid \"a\"\nmsgstr \"b\n", "x.po:2: the string has no closing quote"},
        {"msgid \"a\\q\"\nmsgstr \"\"\n", "x.po:1: unknown escape \\q"},
        {"msgid \"a\" x\nmsgstr \"\"\n", "x.po:1: there is something after the closing quote"},
        {"msgid a\nmsgstr \"\"\n", "x.po:1: a quoted string is expected here"},
        {"\"a\"\n", "x.po:1: a string that follows no keyword"},
        {"msgid \"a\"\nmsgid \"b\"\nmsgstr \"\"\n", "x.po:2: a second msgid in one entry"},
        {"msgid \"a\"\nmsgctxt \"c\"\nmsgstr \"\"\n", "x.po:2: msgctxt must come before msgid"},
        {"msgid \"a\"\nmsgstr \"b\"\nmsgstr \"c\"\n", "x.po:3: \"msgstr\" is not expected here"},
        {"msgstr \"b\"\n", "x.po:1: \"msgstr\" is not expected here"},
        {"#. a comment alone\n", "x.po:1: an entry without msgid"},
        {"msgid \"a\"\n\n", "x.po:1: an entry without msgstr"},
        {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n",
         "x.po:4: the same msgctxt and msgid as the entry at line 1"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        po::parse(c.text, "x.po", errors);
        EXPECT_THAT(errors, ElementsAre(StartsWith(c.error))) << c.text;
    }
    // Both texts are sound PO, so parse() adds nothing and the two problems come from
    // requireUtf8(). A catalogue without a header has no line to name, hence the bare "x.po:"; a
    // header with another charset is named by its line.
    std::vector<std::string> errors;
    po::requireUtf8(po::parse("msgid \"a\"\nmsgstr \"b\"\n", "x.po", errors), errors);
    po::requireUtf8(
        po::parse("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-2\\n\"\n",
                  "y.po", errors),
        errors);
    EXPECT_THAT(errors, ElementsAre(StartsWith("x.po: has no header entry"),
                                    StartsWith("y.po:1: the header must give \"Content-Type: "
                                               "text/plain; charset=UTF-8\"")));
}

// A small world: two places, the money and one other examine text, and a
// use text.
worldsrc::Sources smallWorld() {
    // The positions in these texts matter: a record is known by the line of its "@", so place 1 is
    // data/a.txt:1 and place 2, after two lines of text, data/a.txt:4. The template's references
    // and several expected problems repeat these numbers.
    std::vector<std::string> errors;
    worldsrc::Sources w;
    w.places = worldsrc::parseSource(
        "@1 sever=2\nSi doma.\nNa sever je ulica.\n@2 juh=1 západ=99\nUlica.\n", "data/a.txt",
        SourceKind::Locations, errors);
    // The blank at the end of "Suma " belongs to the text: the game writes the amount of money
    // right after it.
    w.examine = worldsrc::parseSource(
        "@3\nPeňaženka.\nPrepočítal si ich.\nSuma \nDobre.\n@4\nTvoja karta.\n", "data/e.txt",
        SourceKind::Texts, errors);
    w.use = worldsrc::parseSource("@8\nZavolal si.\n", "data/u.txt", SourceKind::Texts, errors);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
    EXPECT_THAT(errors, ElementsAre());
    return w;
}

// Reads the template with the same parser as a translation, so most checks look at entries and not
// at the layout of the file.
TEST(WorldCatalogue, TheTemplateHoldsEveryRecordWithItsRules) {
    const std::string pot = worldsrc::catalogueTemplate(smallWorld());
    std::vector<std::string> errors;
    const po::Catalogue c = po::parse(pot, "world.pot", errors);
    EXPECT_THAT(errors, ElementsAre());
    // The header, two places, two examine texts and one use text make 6.
    ASSERT_EQ(c.entries.size(), 6u);
    EXPECT_TRUE(c.entries[0].isHeader());
    EXPECT_EQ(c.entries[0].headerField("Content-Type"), "text/plain; charset=UTF-8");

    std::vector<std::string> contexts;
    for (const po::Entry& e : c.entries)
        if (e.context) contexts.push_back(*e.context);
    EXPECT_THAT(contexts, ElementsAre("place 1", "place 2", "examine 3", "examine 4", "use 8"));
    for (const po::Entry& e : c.entries) {
        // The header is left out because its msgstr holds fields, such as Content-Type, from the
        // start.
        if (!e.isHeader()) {
            EXPECT_EQ(e.translation, "");
        }
    }

    const po::Entry& home = c.entries[1];
    EXPECT_EQ(home.id, "Si doma.\nNa sever je ulica.");
    EXPECT_THAT(home.references, ElementsAre("data/a.txt:1"));
    // The description is wrapped over two comment lines, while "lines: 9" and "room: 77" each have
    // a line of their own.
    EXPECT_THAT(
        home.extractedComments,
        ElementsAre(StartsWith("Place 1 (home): its description, shown inside the frame"),
                    "screen from column 3. Ways out: north to place 2.", "lines: 9", "room: 77"));
    EXPECT_THAT(c.entries[2].extractedComments[0], StartsWith("Place 2, a deadly one:"));
    // Joined with blanks, so that the expected words do not depend on where the comment is
    // wrapped. The limit in them follows from the room: 75 characters less 10 for the amount leave
    // 65.
    std::string money;
    for (const std::string& line : c.entries[3].extractedComments) money += line + " ";
    EXPECT_THAT(money,
                HasSubstr("The third line is followed on the screen by the amount of money and "
                          "\" SK.\" (up to 10 characters, \"5000 SK.\"): it ends in a "
                          "blank and holds at most 65 characters. lines: 4 room: 75"));
    EXPECT_THAT(c.entries[4].id, "Tvoja karta.");
    EXPECT_THAT(c.entries[5].extractedComments.back(), "room: 76");

    // The rules the comments state are the ones the checks apply.
    const catalog::Rules rules = catalog::rulesOf(home, "world.pot", errors);
    EXPECT_THAT(errors, ElementsAre());
    EXPECT_EQ(rules.room, 77u);
    EXPECT_EQ(rules.maxLines, 9u);
    EXPECT_FALSE(rules.exact);
}

// A catalogue of the small world with every entry translated; `change`
// replaces a part of it.
std::string translated(std::string_view from = "", std::string_view to = "") {
    // Starting from the template keeps the contexts, references and rules the real ones. It also
    // means that a longer or shorter comment in the template moves the lines that the fault test
    // expects.
    std::string po = worldsrc::catalogueTemplate(smallWorld());
    // Both arguments are PO source, with quotes and escapes, not plain text. The search includes
    // the empty msgstr, so it finds an entry that is still untranslated and changes nothing but
    // its msgstr.
    const auto fill = [&po](std::string_view id, std::string_view translation) {
        const std::string at = "msgid " + std::string(id) + "\nmsgstr \"\"";
        const std::size_t i = po.find(at);
        // A failed ASSERT leaves the lambda alone: the failure is recorded and the other entries
        // are still filled in.
        ASSERT_NE(i, std::string::npos) << id;
        po.replace(i, at.size(),
                   "msgid " + std::string(id) + "\nmsgstr " + std::string(translation));
    };
    fill("\"\"\n\"Si doma.\\n\"\n\"Na sever je ulica.\"",
         "\"\"\n\"You are at home.\\n\"\n\"North is the street.\"");
    fill("\"Ulica.\"", "\"The street.\"");
    fill("\"\"\n\"Peňaženka.\\n\"\n\"Prepočítal si ich.\\n\"\n\"Suma \\n\"\n\"Dobre.\"",
         "\"\"\n\"Your wallet.\\n\"\n\"You counted it.\\n\"\n\"In all \\n\"\n\"Good.\"");
    fill("\"Tvoja karta.\"", "\"Your card.\"");
    fill("\"Zavolal si.\"", "\"You called.\"");
    // 14 is the length of the field as it stands in the file: two quotes, 9 characters for the
    // name and its colon, a blank, and the backslash and n of the escape.
    po.replace(po.find("\"Language: \\n\""), 14, "\"Language: en\\n\"");
    // The change comes after the filling, so `from` can be a piece of a translation. The first
    // occurrence alone is replaced, so `from` must be long enough to pick out the right entry.
    if (!from.empty()) {
        const std::size_t i = po.find(from);
        EXPECT_NE(i, std::string::npos) << from;
        // A `from` that is not found has already failed the test; replace() at npos would throw as
        // well.
        if (i != std::string::npos) po.replace(i, from.size(), to);
    }
    return po;
}

// Translates `w` in place and returns the problems found in doing so. Reading the catalogue must
// give none, so whatever a test changes in it has to leave the PO syntax whole. With `ascii` a
// character outside plain ASCII is a problem; without it accents pass.
std::vector<std::string> translate(worldsrc::Sources& w, const std::string& po, bool ascii = true) {
    std::vector<std::string> errors;
    const po::Catalogue c = po::parse(po, "en.po", errors);
    EXPECT_THAT(errors, ElementsAre());
    catalog::Options options;
    options.ascii = ascii;
    worldsrc::translate(w, c, options, errors);
    return errors;
}

TEST(WorldCatalogue, ATranslatedCatalogueMakesTheWorldInItsLanguage) {
    worldsrc::Sources w = smallWorld();
    EXPECT_THAT(translate(w, translated()), ElementsAre());
    // The exits come from the sources, untouched by the translation. Place 2 has juh=1 in the
    // second column and západ=99 in the fourth, with 0 where there is no way.
    EXPECT_EQ(worldsrc::exitsFile(w.places), "1 :2  0  0  0 \r\n2 :0  1  0  99\r\n");
    // A record's number and a colon stand before its first line, and its other lines follow bare.
    // In "1 :" the colon is the third character, which is why a translated line with a colon there
    // is refused.
    EXPECT_EQ(worldsrc::textFile(w.places),
              "1 :You are at home.\r\nNorth is the street.\r\n2 :The street.\r\n");
    EXPECT_EQ(worldsrc::textFile(w.examine),
              "3 :Your wallet.\r\nYou counted it.\r\nIn all \r\nGood.\r\n4 :Your card.\r\n");
    EXPECT_EQ(worldsrc::textFile(w.use), "8 :You called.\r\n");

    // A language with accents of its own, where they are allowed.
    w = smallWorld();
    // The world has to be a fresh one: the first translation replaced the Slovak texts, and the
    // msgids are compared with those.
    EXPECT_THAT(translate(w, translated("\"Your card.\"", "\"Deine Karte, Müller.\""), false),
                ElementsAre());
    EXPECT_EQ(w.examine[1].lines[0], k("Deine Karte, Müller."));
}

TEST(WorldCatalogue, EveryFaultOfATranslationNamesItsLine) {
    // A problem of the whole entry, such as a fuzzy flag or an outdated msgid, names the entry's
    // first line, 30 for place 2. One of the translation names the line at fault, or the msgstr,
    // 38 for place 2.
    const struct {
        // Strings that own their text, since some of the cases are built with +: a pointer into
        // such a temporary would dangle once the table is made.
        std::string from;
        // Lengths are in characters and columns count from 1. "North is the street" has 19
        // characters and 60 dots make it 79, over the room of 77. "In all", 59 dots and the blank
        // make 66, over 65. In "Your card, Mr. Novák." the á is the 19th.
        std::string to;
        const char* error;  // a part of one problem
    } cases[] = {
        // Not translated yet, or for another Slovak text.
        {"msgstr \"The street.\"", "msgstr \"\"", "en.po:38: place 2 is not translated"},
        {"#: data/a.txt:4\n", "#: data/a.txt:4\n#, fuzzy\n",
         "en.po:30: place 2 is fuzzy: its translation was made for another original text"},
        {"msgid \"Ulica.\"", "msgid \"Ulička.\"",
         "en.po:30: place 2: its msgid is no longer the text of data/a.txt:4; merge the "
         "catalogue with the template (cmake --build build --target update-po)"},
        {"msgctxt \"use 8\"", "msgctxt \"use 9\"",
         "en.po:70: msgctxt \"use 9\" names no record of the world"},
        {"msgctxt \"use 8\"", "msgctxt \"use 9\"",
         "en.po: use 8 (data/u.txt:1) has no entry; merge the catalogue"},
        {"msgctxt \"use 8\"\n", "", "en.po:70: an entry without msgctxt"},
        {"charset=UTF-8", "charset=CP1250",
         "en.po:1: the header must give \"Content-Type: text/plain; charset=UTF-8\""},
        // What the screen holds.
        {"\"North is the street.\"", "\"North is the street" + std::string(60, '.') + "\"",
         "en.po:28: place 1, line 2 is 79 characters long; its room is 77"},
        {"\"You called.\"", "\"1\\n2\\n3\\n4\\n5\\n6\"",
         "en.po:77: use 8 has 6 lines; it may have at most 5"},
        {"\"You called.\"", "\"You called.\\n\"", "en.po:77: use 8 ends in a line break"},
        {"\"Your card.\"", "\"Your card, {name}.\"",
         "en.po:68: examine 4 has the placeholders {name}; the original has none"},
        // Characters.
        {"\"Your card.\"", "\"Your “card”.\"",
         "en.po:68: examine 4: character '“' (U+201C) at column 6 has no Kamenický byte; write "
         "'\"'"},
        {"\"Your card.\"", "\"Your card…\"",
         "en.po:68: examine 4: character '…' (U+2026) at column 10 has no Kamenický byte; write "
         "'...'"},
        {"\"Your card.\"", "\"Your card – yes.\"", "write '-'"},
        {"\"Your card.\"", "\"Your card, Mr. Novák.\"",
         "en.po:68: examine 4: character 'á' (U+00E1) at column 19 is not plain ASCII"},
        {"\"Your card.\"", "\"Your «card».\"", "is not plain ASCII; write '\"'"},
        {"\"Your card.\"", "\"Your\\tcard.\"", "character '\t' (U+0009) at column 5 has no"},
        {"\"North is the street.\"", "\"12:00 is noon.\"",
         "en.po:28: place 1, line 2: its third character is \":\", so the game would take this "
         "line for the start of another record"},
        // The money's line, which the amount follows.
        {"\"In all \\n\"", "\"In all\\n\"",
         "en.po:57: examine 3, line 3 must end in a blank: the game writes the amount right "
         "after it"},
        {"\"In all \\n\"", "\"In all" + std::string(59, '.') + " \\n\"",
         "en.po:57: examine 3, line 3 is 66 characters long; with the amount and \" SK.\" after "
         "it, its room is 65"},
        {"\"\"\n\"Your wallet.\\n\"\n\"You counted it.\\n\"\n\"In all \\n\"\n\"Good.\"",
         "\"\"\n\"Your wallet.\\n\"\n\"You counted it.\"",
         "en.po:54: examine 3 needs a line 3: the game writes the amount of money after it"},
    };
    for (const auto& c : cases) {
        worldsrc::Sources w = smallWorld();
        const auto errors = translate(w, translated(c.from, c.to));
        // Contains, because one change can cause several problems: with "use 8" renamed to "use
        // 9", the entry names no record and the record has no entry. The table lists that change
        // twice, once for each.
        EXPECT_THAT(errors, testing::Contains(HasSubstr(c.error))) << c.from << " -> " << c.to;
    }
}

// The exit status of a shell command.
int shell(const std::string& command) {
    // system() gives a wait status, from which the exit status must be taken. A command ended by a
    // signal has none and gives -1, which matches neither the 0 nor the 1 that the tests expect.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The shell itself exits with 127 when it finds no such command, so a missing tool gives false.
bool have(const char* tool) {
    return shell(std::string(tool) + " --version > /dev/null 2>&1") == 0;
}

// The converter and gettext's own tools, as translators and the build use
// them: the template, a catalogue that msgfmt accepts and that becomes the
// world files, and a change of the Slovak that msgmerge turns fuzzy.
TEST(GettextTools, AChangedSlovakTextTurnsItsEntryFuzzyAndStopsTheBuild) {
    if (!have("msgfmt") || !have("msgmerge"))
        GTEST_SKIP() << "gettext's tools are not installed (apt-get install gettext)";
    TempDir dir;
    const auto path = [&](const char* name) { return dir.path() / name; };
    std::filesystem::create_directories(path("data"));
    std::filesystem::create_directories(path("en"));
    const auto write = [&](const char* name, std::string_view text) {
        // The stream is a temporary that closes the file at the end of the statement, so the tools
        // started next see all of it. Binary mode keeps the line ends as given.
        std::ofstream(path(name), std::ios::binary) << text;
    };
    // The same texts under the same names as in smallWorld(), since the tool's template is
    // compared with the one made from that world. Change them together.
    write("data/a.txt", "@1 sever=2\nSi doma.\nNa sever je ulica.\n@2 juh=1 západ=99\nUlica.\n");
    write("data/e.txt", "@3\nPeňaženka.\nPrepočítal si ich.\nSuma \nDobre.\n@4\nTvoja karta.\n");
    write("data/u.txt", "@8\nZavolal si.\n");
    // Each shell() call starts a shell of its own, so the change of directory has to go before
    // every command.
    const std::string cd = "cd '" + dir.path().string() + "' && ";
    const std::string tool = std::string(KORVAN2_DATA_TOOL) +
                             " --locations data/a.txt --examine data/e.txt --use data/u.txt";
    ASSERT_EQ(shell(cd + tool + " --template world.pot"), 0);
    EXPECT_EQ(readFile(path("world.pot")), worldsrc::catalogueTemplate(smallWorld()));

    write("en.po", translated());
    EXPECT_EQ(shell(cd + "msgfmt --check -o /dev/null en.po 2> msgfmt.log"), 0)
        << readFile(path("msgfmt.log"));
    // Runs with --ascii, as translate() does by default, and writes the data files into en/.
    ASSERT_EQ(shell(cd + tool + " --translation en.po --ascii --out en 2> log"), 0)
        << readFile(path("log"));
    const std::string english = "1 :You are at home.\r\nNorth is the street.\r\n2 :The street.\r\n";
    EXPECT_EQ(readFile(path("en/popisy.dat")), english);
    EXPECT_EQ(readFile(path("en/smery.dat")), "1 :2  0  0  0 \r\n2 :0  1  0  99\r\n");

    // The Slovak of place 1 changes; the catalogue is merged as the target
    // update-po merges it.
    write("data/a.txt",
          "@1 sever=2\nSi doma.\nNa sever je široká ulica.\n@2 juh=1 západ=99\nUlica.\n");
    ASSERT_EQ(shell(cd + tool + " --template world.pot"), 0);
    // --update rewrites en.po itself and --backup=none leaves no copy beside it. --previous adds
    // the old msgid in "#|" lines, which the reader accepts and drops.
    ASSERT_EQ(shell(cd + "msgmerge --quiet --update --no-wrap --previous --backup=none en.po "
                         "world.pot 2> msgmerge.log"),
              0)
        << readFile(path("msgmerge.log"));
    std::vector<std::string> errors;
    const po::Catalogue merged = po::parse(readFile(path("en.po")), "en.po", errors);
    EXPECT_THAT(errors, ElementsAre());
    const po::Entry* home = nullptr;
    for (const po::Entry& e : merged.entries)
        if (e.context == "place 1") home = &e;
    ASSERT_NE(home, nullptr);
    // The merged entry pairs the new Slovak with the English made for the old one; the fuzzy flag
    // is what marks that they may no longer agree.
    EXPECT_TRUE(home->fuzzy());
    EXPECT_EQ(home->id, "Si doma.\nNa sever je široká ulica.");
    EXPECT_EQ(home->translation, "You are at home.\nNorth is the street.");

    EXPECT_EQ(shell(cd + tool + " --translation en.po --ascii --out en 2> log"), 1);
    const std::string log = readFile(path("log"));
    // The line is taken from the merged catalogue, since msgmerge has rewritten the file. The log
    // holds this run alone, as "2>" empties it first.
    EXPECT_THAT(log, HasSubstr("en.po:" + std::to_string(home->line) + ": place 1 is fuzzy"));
    EXPECT_THAT(log, HasSubstr("no data file written"));
    // The file of the first run is still there unchanged: a run with a problem writes no data at
    // all.
    EXPECT_EQ(readFile(path("en/popisy.dat")), english);
}

// The template in po/world/ is the one the sources make: a changed Slovak
// text needs "cmake --build build --target update-po" before it is
// committed, so that translators see it.
TEST(GettextTools, TheWorldTemplateIsUpToDate) {
    TempDir dir;
    const std::string pot = (dir.path() / "world.pot").string();
    // Run from the source directory with relative paths, because the references in the template
    // repeat the paths as given. The result goes to the temporary directory, so the committed
    // template stays as it is.
    ASSERT_EQ(shell("cd '" KORVAN2_SOURCE_DIR "' && " KORVAN2_DATA_TOOL
                    " --locations data/bratislava.txt data/moskva.txt --examine data/predmety.txt"
                    " --use data/pouzi.txt --template '" +
                    pot + "'"),
              0);
    // Compared inside EXPECT_TRUE, so that a failure prints the advice and not two whole
    // templates.
    EXPECT_TRUE(readFile(pot) == readFile(KORVAN2_SOURCE_DIR "/po/world/world.pot"))
        << "po/world/world.pot is out of date: cmake --build build --target update-po";
}

TEST(GettextTools, TheProgramsTemplateIsUpToDate) {
    if (!have(KORVAN2_PYTHON))
        GTEST_SKIP() << "no Python to make the template with (apt-get install python3)";
    TempDir dir;
    const std::string pot = (dir.path() / "korvan2.pot").string();
    ASSERT_EQ(
        shell("cd '" KORVAN2_SOURCE_DIR "' && " KORVAN2_PYTHON " tools/extract_texts.py src '" +
              pot + "'"),
        0);
    EXPECT_TRUE(readFile(pot) == readFile(KORVAN2_SOURCE_DIR "/po/korvan2.pot"))
        << "po/korvan2.pot is out of date: cmake --build build --target update-po";
}

}  // namespace
}  // namespace korvan
