/*
 * Checks how location and object text records are found and cut out of the world's data files:
 * tests write small files into a temporary directory and read them back through the reading
 * functions. A location needs a record in both smery.dat, which holds its exits, and popisy.dat,
 * which holds its description, so a test about one still fills the other. Expected texts with
 * accents go through k(), which gives the bytes as the files hold them. Unusable files and absent
 * records must surface as DataError, and where the message matters its full text is compared.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "harness.h"
#include "world/text_file.h"
#include "world/world.h"

namespace korvan {
namespace {

namespace fs = std::filesystem;
using test::k;
using test::TempDir;
using test::writeKamenickyFile;

class Loader : public ::testing::Test {
protected:
    Loader() : world(World::inDirectory(dir.path())) {}
    // Replaces what the file held before, which tests rely on when they write the same name twice
    // between two reads.
    void write(const char* name, std::string_view text, bool crlf = true) {
        writeKamenickyFile(dir.path() / name, text, crlf);
    }
    LocationRecord at(int location) { return readLocation(world, location); }
    // Must stay declared before world: members are built in this order, and the constructor passes
    // dir.path() to build world.
    TempDir dir;
    World world;
};

// A one-digit number is padded with a blank, so the colon is the third character of a key and 99
// is the highest number that fits. Record 50 stands first in the files so that a search matching
// only the digit 5 would stop at the wrong record.
TEST_F(Loader, RecordKeysOfOneAndTwoDigits) {
    EXPECT_EQ(recordKey(5), "5 :");
    EXPECT_EQ(recordKey(50), "50:");
    EXPECT_EQ(recordKey(0), "0 :");
    EXPECT_FALSE(recordKey(100).has_value());
    EXPECT_FALSE(recordKey(-1).has_value());

    write("smery.dat", "50:1  0  0  0\n5 :2  0  0  0\n");
    write("popisy.dat", "50:Päťdesiatka.\n5 :Päťka.\n");
    EXPECT_EQ(at(5).exitNorth, 2);
    EXPECT_EQ(at(5).descriptionLines[0], k("Päťka."));
    EXPECT_EQ(at(50).exitNorth, 1);
    EXPECT_EQ(at(50).descriptionLines[0], k("Päťdesiatka."));
}

TEST_F(Loader, ExitFields) {
    // Exits are split at blanks, not at fixed columns, in the order north, south, east, west.
    // Record 13 shows the number forms taken: $A is hexadecimal and gives 10, and signs are
    // allowed. In record 14 the unreadable 1x counts as 0 without shifting the 4 out of south; in
    // record 15 the absent fields are 0.
    write("smery.dat",
          "1 :ignored\n"
          "7 :0  8  0  6 \n"
          "12:13 0  11 99\n"
          "13: 2 $A -1 +3\n"
          "14:1x 4\n"
          "15:5\n");
    write("popisy.dat", "7 :a\n12:b\n13:c\n14:d\n15:e\n");
    const LocationRecord s7 = at(7), s12 = at(12), s13 = at(13), s14 = at(14), s15 = at(15);
    EXPECT_EQ(std::vector<int>({s7.exitNorth, s7.exitSouth, s7.exitEast, s7.exitWest}),
              std::vector<int>({0, 8, 0, 6}));
    EXPECT_EQ(std::vector<int>({s12.exitNorth, s12.exitSouth, s12.exitEast, s12.exitWest}),
              std::vector<int>({13, 0, 11, 99}));
    EXPECT_EQ(std::vector<int>({s13.exitNorth, s13.exitSouth, s13.exitEast, s13.exitWest}),
              std::vector<int>({2, 10, -1, 3}));
    EXPECT_EQ(std::vector<int>({s14.exitNorth, s14.exitSouth, s14.exitEast, s14.exitWest}),
              std::vector<int>({0, 4, 0, 0}));
    EXPECT_EQ(std::vector<int>({s15.exitNorth, s15.exitSouth, s15.exitEast, s15.exitWest}),
              std::vector<int>({5, 0, 0, 0}));
}

TEST_F(Loader, DescriptionRecords) {
    write("smery.dat", "1 :2  0  0  0\n2 :0  0  0  0\n3 :0  0  0  0\n4 :0  0  0  0\n");
    std::string text = "1 :Len hlavička.\n2 :Prvý.\n";
    // With its header, record 2 has twelve lines, but a description keeps nine: index 8 is the
    // last and holds "Riadok 9.".
    for (int i = 2; i <= 12; ++i) text += "Riadok " + std::to_string(i) + ".\n";
    text += "3 :" + std::string(90, 'x') + "\nak:bez medzery sa končí\n4 :Štvrté\n";
    write("popisy.dat", text);

    const LocationRecord one = at(1);
    EXPECT_EQ(one.descriptionLines[0], k("Len hlavička."));
    for (int i = 1; i < 9; ++i) EXPECT_EQ(one.descriptionLines[i], "") << i;

    const LocationRecord two = at(2);
    EXPECT_EQ(two.descriptionLines[0], k("Prvý."));
    EXPECT_EQ(two.descriptionLines[8], "Riadok 9.");

    // Header text cut at 79 characters; any line with ':' as its third
    // character ends a record.
    const LocationRecord three = at(3);
    EXPECT_EQ(three.descriptionLines[0], std::string(79, 'x'));
    EXPECT_EQ(three.descriptionLines[1], "");
}

// The search takes the first line that begins with the key and cannot tell text from a header.
// Here the second line, meant as text of record 1, ends that record and answers for location 2, so
// "Druhé miesto." is never reached.
TEST_F(Loader, ATextLineThatStartsWithAKeyIsFoundFirst) {
    write("smery.dat", "1 :0  0  0  0\n2 :0  0  0  0\n");
    write("popisy.dat", "1 :Prvé miesto.\n2 :ky je tu viac.\n2 :Druhé miesto.\n");
    EXPECT_EQ(at(1).descriptionLines[0], k("Prvé miesto."));
    EXPECT_EQ(at(2).descriptionLines[0], k("ky je tu viac."));
}

TEST_F(Loader, LineEndsAndTheEndOfTheFile) {
    write("smery.dat", "1 :2  0  0  0\n2 :0  0  0  0", false);  // LF only, no final line end
    write("popisy.dat", "1 :Jedna\ndva\n2 :Druhé");
    EXPECT_EQ(at(1).exitNorth, 2);
    EXPECT_EQ(at(1).descriptionLines[1], "dva");
    EXPECT_EQ(at(2).descriptionLines[0], k("Druhé"));

    // The byte 0x1A ends the file.
    writeKamenickyFile(dir.path() / "popisy.dat", "1 :Jedna\n");
    {
        // Appended as raw bytes, so that record 2 is physically in the file but behind the end
        // byte. Since smery.dat still has its record 2, the error can only come from popisy.dat.
        std::ofstream out(dir.path() / "popisy.dat", std::ios::app | std::ios::binary);
        out << "\x1A"
            << "2 :za koncom\r\n";
    }
    EXPECT_THROW(at(2), DataError);
}

// A big file whose lines end in LF alone (or CR alone) reads in time by its
// size: 24 MB takes well under a second here, where a search for the other
// line end over the rest of the file at every line took minutes.
TEST_F(Loader, LargeFilesWithOneKindOfLineEndReadInLinearTime) {
    // 400000 lines of 59 characters and a line end make 24,000,000 bytes. The wanted record comes
    // after all of them, so the search has to pass the whole file.
    constexpr int kLines = 400000;
    const std::string filler(59, 'x');
    for (const char* end : {"\n", "\r"}) {
        SCOPED_TRACE(end[0] == '\n' ? "LF" : "CR");
        {
            std::ofstream out(dir.path() / "popisy.dat", std::ios::binary | std::ios::trunc);
            for (int i = 0; i < kLines; ++i) out << filler << end;
            out << "7 :Koniec" << end << k("posledný") << end;
        }
        write("smery.dat", "7 :0  0  0  0");
        // Started after both files are written, so only the reading is timed.
        const auto start = std::chrono::steady_clock::now();
        const LocationRecord s = at(7);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(s.descriptionLines[0], "Koniec");
        EXPECT_EQ(s.descriptionLines[1], k("posledný"));
        EXPECT_EQ(s.descriptionLines[2], "");
        EXPECT_LT(took, std::chrono::seconds(10));
    }
}

TEST_F(Loader, AWorldFileThatIsNoFileOrTooLongSaysSoAtOnce) {
    // In place of popisy.dat: a pipe that nobody writes (the next turn
    // would wait for ever), a device that never ends, a directory, and a
    // sparse file of 3 GB (the game's memory would run out).
    write("smery.dat", "1 :0  0  0  0\n");
    const fs::path file = dir.path() / "popisy.dat";
    const struct {
        const char* what;
        std::function<void()> make;
        const char* error;
    } cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "Súbor popisy.dat nie je obyčajný súbor."},
        {"/dev/zero", [&] { fs::create_symlink("/dev/zero", file); },
         "Súbor popisy.dat nie je obyčajný súbor."},
        {"a directory", [&] { fs::create_directory(file); },
         "Súbor popisy.dat nie je obyčajný súbor."},
        {"3 GB",
         [&] {
             // The file begins with a valid record 1, so the error must come from the size and not
             // from an absent record. Growing it by resize_file leaves a hole that needs hardly
             // any disk space; 3ull keeps the shift out of int, which 3 << 30 would overflow.
             std::ofstream(file) << "1 :Jedna\n";
             fs::resize_file(file, 3ull << 30);
         },
         "Súbor popisy.dat je príliš veľký na súbor s dátami hry."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, be it a pipe, a link or a directory; for the link to
        // /dev/zero only the link itself goes.
        fs::remove_all(file);
        c.make();
        try {
            at(1);
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // The same file read again once it is a world file.
    fs::remove_all(file);
    write("popisy.dat", "1 :Jedna\n");
    // The same world object is used as for the refused files, so a refusal must not be remembered.
    EXPECT_EQ(at(1).descriptionLines[0], "Jedna");
}

TEST_F(Loader, MissingRecordsAndFilesAreDataErrors) {
    write("smery.dat", "1 :0  0  0  0\n");
    write("popisy.dat", "1 :Jedna\n");
    try {
        // Neither file has record 12 yet, and the message names smery.dat: exits are looked up
        // first. Once that record is added below, the error moves on to popisy.dat.
        at(12);
        FAIL();
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "V súbore smery.dat chýba záznam miesta 12.");
    }
    write("smery.dat", "1 :0  0  0  0\n12:0  0  0  0\n");
    try {
        at(12);
        FAIL();
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "V súbore popisy.dat chýba záznam miesta 12.");
    }
    // 100 has no three-character key, so it fails whatever the files contain.
    EXPECT_THROW(at(100), DataError);

    try {
        readExamineText(world, 3);
        FAIL();
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "Nenašiel som súbor s dátami hry: predmety.dat.");
    }

    // A file that is there but cannot be opened is not called missing.
    std::filesystem::create_symlink("predmety.dat", dir.path() / "predmety.dat");
    try {
        readExamineText(world, 3);
        FAIL();
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(),
                     "Súbor predmety.dat sa nedá otvoriť: príliš veľa symbolických odkazov za "
                     "sebou.");
    }
}

TEST_F(Loader, ObjectTexts) {
    write("predmety.dat", "1 :Jeden\na\nb\nc\nd\n2 :Dva\n3 :Tri\nx\n");
    write("pouzi.dat", "1 :Jeden\na\nb\nc\nd\ne\n");
    const ObjectText one = readExamineText(world, 1);
    EXPECT_EQ(one.lines[0], "Jeden");
    EXPECT_EQ(one.lines[3], "c");
    EXPECT_EQ(one.lines[4], "");  // examine texts fill four lines
    const ObjectText two = readExamineText(world, 2);
    EXPECT_EQ(two.lines[0], "Dva");
    EXPECT_EQ(two.lines[1], "");  // the next header ends the record
    // Use texts hold more lines than examine texts: the fifth line, empty for the examine text
    // above, is filled here.
    EXPECT_EQ(readUseText(world, 1).lines[4], "d");
}

TEST(TextFileReader, LongLinesAreCutAndThePastEndReadsEmpty) {
    TempDir dir;
    writeKamenickyFile(dir.path() / "f", std::string(300, 'a') + "\nb");
    TextFileReader in(dir.path() / "f");
    ASSERT_TRUE(in.isOpen());
    // The 45 characters beyond 255 are dropped, not handed out as a line of their own: the next
    // read gives "b".
    EXPECT_EQ(in.readLine(), std::string(255, 'a'));
    EXPECT_FALSE(in.atEnd());
    EXPECT_EQ(in.readLine(), "b");
    EXPECT_TRUE(in.atEnd());
    // An empty result alone does not tell the end from a blank line; atEnd() does.
    EXPECT_EQ(in.readLine(), "");
    // Opening an absent file does not throw; the reader keeps the errno value for the caller to
    // ask for.
    TextFileReader missing(dir.path() / "none");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.error(), ENOENT);
}

}  // namespace
}  // namespace korvan
