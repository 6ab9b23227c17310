// The program's texts in another language: a catalogue made into a table
// that compiles into the game, and every fault that stops the build.
#include "texts_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "console/kamenicky.h"
#include "fixture_texts.h"
#include "harness.h"

namespace korvan {
namespace {

using test::readFile;
using test::TempDir;
using testing::ElementsAre;
using testing::HasSubstr;

// texts_fixture.po, made into fixture_texts.h and .cpp by the build.
TEST(TextsTable, TheCataloguesTextsAreFoundByTheGamesOwn) {
    // The six lookups that succeed below account for the whole count. "Telefón" counts twice, once
    // under "thing" and once without a context; the message and the web page's text are not in it.
    EXPECT_EQ(fixture::kTextCount, 6u);
    EXPECT_EQ(fixture::translate("", "Zobral si {thing}."_k), "You took {thing}.");
    EXPECT_EQ(fixture::translate("thing", "Telefón"_k), "Telephone");
    EXPECT_EQ(fixture::translate("", "Telefón"_k), "Phone");
    // The frame characters lie outside ASCII, so the expected value needs _k as well; the plain
    // English ones read the same in both encodings.
    EXPECT_EQ(fixture::translate("", "│ Áno │"_k), "│ Yes │"_k);
    EXPECT_EQ(fixture::translate("", "↑ - Sever"_k), "\x18 - North");
    // The translation may break into more lines than its original; the "#. lines: 2" case below
    // shows the limit on that.
    EXPECT_EQ(fixture::translate("", "Nemáš čas čítať knihy."_k), "No time\nfor books.");
    // What the catalogue does not hold, also under another context.
    EXPECT_EQ(fixture::translate("", "Neznámy text."_k), std::nullopt);
    // "Telefón" is there under "thing" and under no context, yet an unmatched context does not
    // fall back to either.
    EXPECT_EQ(fixture::translate("status", "Telefón"_k), std::nullopt);
    EXPECT_EQ(fixture::translate("", "Telefón"), std::nullopt);  // UTF-8 is not the key
    // A message is found by its UTF-8, and only among the messages; a text
    // of the web page is in neither table.
    EXPECT_EQ(fixture::kMessageCount, 1u);
    EXPECT_EQ(fixture::message("Súbor {file} sa nedá otvoriť"), "The file {file} cannot be opened");
    EXPECT_EQ(fixture::translate("", "Súbor {file} sa nedá otvoriť"_k), std::nullopt);
    EXPECT_EQ(fixture::message("Uložené hry"), std::nullopt);
    // Even the exact context and text of the page entry find nothing here.
    EXPECT_EQ(fixture::translate("page saves", "Uložené hry"_k), std::nullopt);
}

TEST(TextsTable, TheWebPagesTextsGoToATableOfTheirOwn) {
    const std::string text = readFile(KORVAN2_SOURCE_DIR "/tests/tools/texts_fixture.po");
    // Parsing and table making report into the same list, so the one check after both covers them.
    std::vector<std::string> errors;
    const po::Catalogue c = po::parse(text, "texts_fixture.po", errors);
    const auto table = texts::tableOf(c, texts::Encoding::Kamenicky, true, errors);
    ASSERT_THAT(errors, ElementsAre());
    // The context "page saves" ends up as the key "saves". With no manifest text in the catalogue,
    // its object is still written, only empty.
    EXPECT_EQ(texts::pageTexts(table, "en"),
              "{\n  \"lang\": \"en\",\n  \"texts\": {\n    \"saves\": \"Saved games\"\n  },\n"
              "  \"manifest\": {\n  }\n}\n");
}

// Gives back what tableOf finds wrong with the entries. The parser must accept them first, so that
// a slip in a test's own catalogue is not taken for the fault under test.
std::vector<std::string> problemsOf(const std::string& entries, bool ascii = true,
                                    texts::Encoding encoding = texts::Encoding::Kamenicky) {
    const std::string text =
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" + entries;
    std::vector<std::string> errors;
    const po::Catalogue c = po::parse(text, "en.po", errors);
    EXPECT_THAT(errors, ElementsAre()) << text;
    texts::tableOf(c, encoding, ascii, errors);
    return errors;
}

TEST(TextsTable, EveryFaultNamesItsLine) {
    const struct {
        const char* entries;
        const char* problem;
    } cases[] = {
        {"msgid \"Áno\"\nmsgstr \"\"\n", "en.po:5: \"Áno\" is not translated"},
        {"#, fuzzy\nmsgid \"Áno\"\nmsgstr \"Yes\"\n", "en.po:4: \"Áno\" is fuzzy"},
        {"#. room: 5\nmsgid \"Áno\"\nmsgstr \"Yes, yes\"\n",
         "en.po:6: \"Áno\" is 8 characters long; its room is 5"},
        {"#. width: 7\nmsgid \"│ Áno │\"\nmsgstr \"│ Yes│\"\n",
         "en.po:6: \"│ Áno │\" is 6 characters wide; it must be 7 exactly (pad it with blanks)"},
        {"#. room: x\nmsgid \"Áno\"\nmsgstr \"Yes\"\n",
         "en.po:4: \"#. room: x\" must give a whole number from 1 up, as in \"#. room: 76\""},
        {"msgid \"Áno\"\nmsgstr \"Yes\\nindeed\"\n",
         "en.po:5: \"Áno\" has 2 lines; it must have 1, as the original"},
        {"#. lines: 2\nmsgid \"Áno\"\nmsgstr \"\"\n\"Y\\n\"\n\"e\\n\"\n\"s\"\n",
         "en.po:9: \"Áno\" has 3 lines; it may have at most 2"},
        {"#. room: 20\nmsgid \"Zobral si {thing}.\"\nmsgstr \"You took {thin}.\"\n",
         "en.po:6: \"Zobral si {thing}.\" has the placeholders {thin}; the original has {thing}"},
        {"msgctxt \"menu\"\nmsgid \"Áno\"\nmsgstr \"Já\"\n",
         "en.po:6: \"menu\": character 'á' (U+00E1) at column 2 is not plain ASCII"},
        {"msgid \"Áno\"\nmsgstr \"Yes €\"\n", "character '€' (U+20AC) at column 5 has no"},
        {"msgid \"Cena v €\"\nmsgstr \"Price\"\n",
         "en.po:4: \"Cena v €\": the original is no game text"},
        {"msgid \"Áno\"\nmsgid_plural \"Áno\"\nmsgstr[0] \"Yes\"\n",
         "en.po:4: \"Áno\" has plural forms, which the game does not use"},
    };
    // A part of one problem is enough, and others may stand beside it.
    for (const auto& c : cases)
        EXPECT_THAT(problemsOf(c.entries), testing::Contains(HasSubstr(c.problem))) << c.entries;
    // Where accents are allowed, they pass.
    EXPECT_THAT(problemsOf("msgid \"Áno\"\nmsgstr \"Já\"\n", false), ElementsAre());
    // A terminal's texts are kept as UTF-8, checked alike.
    EXPECT_THAT(problemsOf("msgid \"Cena v €\"\nmsgstr \"Price\"\n", true, texts::Encoding::Utf8),
                ElementsAre());
}

TEST(TextsTable, TheProgramWritesNothingForAFaultyCatalogue) {
    TempDir dir;
    const auto path = [&](const char* name) { return (dir.path() / name).string(); };
    std::ofstream(path("en.po"), std::ios::binary)
        << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
           "msgid \"Áno\"\nmsgstr \"Yes\"\n\nmsgid \"Nie\"\nmsgstr \"\"\n";
    const std::string command = std::string(KORVAN2_TEXTS_TOOL) + " --po " + path("en.po") +
                                " --out " + path("english") + " --namespace korvan::english" +
                                " --ascii 2> " + path("log");
    // system() returns a wait status, not the exit code, and WEXITSTATUS means something only
    // after a normal exit. Asking for exactly 1 also tells a refusal from a shell that could not
    // find the tool, which gives 127.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_THAT(readFile(path("log")), HasSubstr("en.po:8: \"Nie\" is not translated"));
    // "Áno" is translated properly, yet one bad entry is enough to hold back both outputs.
    EXPECT_FALSE(std::filesystem::exists(path("english.h")));
    EXPECT_FALSE(std::filesystem::exists(path("english.cpp")));
}

}  // namespace
}  // namespace korvan
