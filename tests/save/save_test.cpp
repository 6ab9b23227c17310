#include "save/save.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "console/kamenicky.h"
#include "harness.h"
#include "platform/file_lock.h"
#include "play/turn_loop.h"
#include "save/save_file.h"

namespace korvan {
namespace {

namespace fs = std::filesystem;
using test::End;
using test::Harness;
using test::k;

// Runs the game in `dir` as its current directory, where the saves go.
class CurrentDir {
public:
    // The old directory is read in the initialiser, before the body changes it. Read afterwards,
    // it would be `dir` itself and the destructor would restore nothing.
    explicit CurrentDir(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
    // Objects of this class nest: a test body makes a second one inside the fixture's, and each
    // goes back to the directory that was current when it was made.
    ~CurrentDir() { fs::current_path(old_); }

private:
    fs::path old_;
};

// Files cannot grow beyond `bytes` while this lives. SIGXFSZ has its
// default action, as in a game started from a shell: a write beyond the
// limit ends the program unless the game takes care of it.
class FileSizeLimit {
public:
    // Lowers the soft limit alone. The hard limit keeps its value, because an unprivileged process
    // could not raise it again and the destructor would fail to undo the change.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit r = old_;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
        // The old handler is kept for the destructor, since signal dispositions belong to the
        // whole process and would otherwise leak into the tests that follow.
        oldSignal_ = std::signal(SIGXFSZ, SIG_DFL);
    }
    // Lifts the limit before it puts the handler back, so no write can meet the limit under the
    // old handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

// The text of columns 5-78 of a row of the message box, as UTF-8.
std::string boxLine(const Screen& screen, int row) {
    // rowBytes() is indexed from 0, so offset 4 is column 5, and 74 bytes reach column 78. The cut
    // is made on the one-byte characters of the screen, where a byte is a column; in UTF-8 it
    // could split a letter.
    std::string bytes = screen.rowBytes(row).substr(4, 74);
    // On a blank row find_last_not_of() gives npos, and npos + 1 wraps to 0, so the whole string
    // is erased and the result is "".
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    return kam::toUtf8(bytes);
}

// Kamenický lines, each ended with CR LF.
std::string dosLines(const std::vector<std::string>& lines, const char* end = "\r\n") {
    // An empty element still yields its line end, which matters because a line's position in the
    // file is what says which field it holds.
    std::string out;
    for (const auto& line : lines) out += line + end;
    return out;
}

// Bare names in a set, so that two listings compare equal whatever order the directory gives them
// in. Subdirectories are listed but not entered.
std::set<fs::path> filesIn(const fs::path& dir) {
    std::set<fs::path> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename());
    return names;
}

class SavedGame : public ::testing::Test {
protected:
    fs::path file(const std::string& utf8) const { return h.dir.path() / utf8; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    // Types the name and a key for the result screen, and runs the command;
    // its error number goes to `error`.
    End typeName(std::int16_t (*command)(Game&), const std::string& utf8,
                 const std::string& close = "c") {
        h.keys.type(k(utf8));
        h.keys.pressEnter();
        if (!close.empty()) h.keys.type(close);
        return h.run([&](Game& g) { error = command(g); });
    }

    Harness h;
    std::int16_t error = -1;
    // Declared after h because it needs h.dir. Members are destroyed in reverse order, so the
    // process also leaves the directory before h goes.
    CurrentDir cwd{h.dir.path()};
};

TEST_F(SavedGame, NewGameSaveIsTheOriginalsFile) {
    h.keys.pressEnter();  // no name: default
    h.keys.type("h");
    ASSERT_EQ(h.run([&](Game& g) { error = saveGame(g); }), End::Returned);

    const std::string expected =
        "1\r\n5000\r\n2\r\n0\r\n1\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n0\r\n0\r\n"
        "0\r\n0\r\nPeniaze\r\n" +
        k("ID Kartu (vlastnú)") +
        "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n1\r\n1\r\n0\r\n0\r\n1\r\n1\r\n1\r\n8:00\r\n"
        "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    ASSERT_EQ(expected.size(), 153u);
    EXPECT_EQ(test::readFile(file("default.sav")), expected);

    const auto& stops = h.keys.stops();
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].kind, WaitKind::Line);
    EXPECT_EQ(boxLine(stops[0].screen, 19), "Napíš názov hry, ktorú chceš uložiť:");
    EXPECT_EQ(stops[1].kind, WaitKind::Key);
    EXPECT_EQ(boxLine(stops[1].screen, 21), "Súbor default.sav bol uložený/načítaný v poriadku.");
    EXPECT_EQ(boxLine(stops[1].screen, 19), "");
    EXPECT_EQ(stops[1].screen.rowBytes(18), std::string(80, '\xB0'));
    EXPECT_EQ(h.keys.beeps(), 0);
    EXPECT_EQ(error, 0);
    // The key that closed the result is left for the next command.
    ASSERT_TRUE(h.con.keyWaiting());
    EXPECT_EQ(h.con.readKey(), 'h');
}

// The ending is added without looking at the name, so "hra.sav" becomes "hra.sav.sav". The game
// keeps the name in its own encoding, hence toUtf8() before it is compared with the name on disk.
TEST_F(SavedGame, TypedNamesAlwaysGetSavAndReachTheDiskAsUtf8) {
    struct Case {
        const char* typed;
        const char* onDisk;
    };
    for (const Case& c : {Case{"hra.sav", "hra.sav.sav"}, Case{"Hráč Ďuro", "Hráč Ďuro.sav"}}) {
        SCOPED_TRACE(c.typed);
        h.keys.clearStops();
        ASSERT_EQ(typeName(saveGame, c.typed), End::Returned);
        EXPECT_TRUE(fs::is_regular_file(file(c.onDisk)));
        EXPECT_EQ(kam::toUtf8(h.game.saveFileName), c.onDisk);
        EXPECT_EQ(boxLine(h.screen(), 21),
                  std::string("Súbor ") + c.onDisk + " bol uložený/načítaný v poriadku.");
        // Takes the "c" that closed the result; left there, it would be read ahead of the second
        // name.
        h.con.readKey();
    }
    EXPECT_EQ(h.keys.beeps(), 0);
}

// Each saved field with the number of its line in the file.
struct NumberLine {
    // Counted from 1, so the index into a vector of lines is line - 1.
    int line;
    std::int16_t GameState::*field;
};
const NumberLine kNumberLines[] = {
    {1, &GameState::location},
    {2, &GameState::money},
    {3, &GameState::itemCount},
    {4, &GameState::score},
    {5, &GameState::bookPresent},
    {6, &GameState::corpseNoteState},
    {7, &GameState::corpseState},
    {8, &GameState::stonesIntact},
    {9, &GameState::reserved1},
    {10, &GameState::deadCardState},
    {11, &GameState::creditCardState},
    {12, &GameState::smugglerState},
    {13, &GameState::shovelState},
    {14, &GameState::reserved2},
    {15, &GameState::reserved3},
    {16, &GameState::reserved4},
    {17, &GameState::killerPresent},
    {18, &GameState::reserved6},
    {19, &GameState::reserved5},
    {30, &GameState::slovakPolicemanPresent},
    {31, &GameState::russianPolicemanPresent},
    {32, &GameState::ticketBought},
    {33, &GameState::reserved7},
    {34, &GameState::bossState},
    {35, &GameState::briefcaseState},
    {36, &GameState::day},
    {38, &GameState::policeCalled},
    {39, &GameState::crimeSceneState},
    {40, &GameState::fakeCardState},
    {41, &GameState::bossNumberKnown},
    {42, &GameState::cardCodeState},
    {43, &GameState::moscowTripState},
    {44, &GameState::bossMeetingState},
};

// The story's states by name are the numbers that saved games have always
// held on their lines.
TEST(SavedGameFile, StoryStatesKeepTheirNumbers) {
    struct Named {
        std::int16_t GameState::*field;
        std::int16_t value;
        const char* number;
    };
    const Named cases[] = {
        {&GameState::corpseNoteState, CorpseNoteUnread, "0"},
        {&GameState::corpseNoteState, CorpseNoteBeingRead, "1"},
        {&GameState::corpseNoteState, CorpseNoteRead, "2"},
        {&GameState::corpseState, CorpseBuried, "0"},
        {&GameState::corpseState, CorpseDugOut, "1"},
        {&GameState::corpseState, CorpseWithPolice, "2"},
        {&GameState::stonesIntact, StonesRakedAway, "0"},
        {&GameState::stonesIntact, StonesIntact, "1"},
        {&GameState::deadCardState, DeadCardNotFound, "0"},
        {&GameState::deadCardState, DeadCardAtDump, "1"},
        {&GameState::deadCardState, DeadCardTaken, "2"},
        {&GameState::creditCardState, CreditCardNone, "0"},
        {&GameState::creditCardState, CreditCardFromSmuggler, "1"},
        {&GameState::creditCardState, CreditCardSwallowed, "2"},
        {&GameState::smugglerState, SmugglerWaiting, "1"},
        {&GameState::smugglerState, SmugglerDealDone, "2"},
        {&GameState::shovelState, ShovelBought, "0"},
        {&GameState::shovelState, ShovelOnSale, "1"},
        {&GameState::shovelState, ShovelUsed, "2"},
        {&GameState::killerPresent, KillerAway, "0"},
        {&GameState::killerPresent, KillerAtChronicle, "1"},
        {&GameState::bookPresent, BookGone, "0"},
        {&GameState::bookPresent, BookInToilet, "1"},
        {&GameState::slovakPolicemanPresent, SlovakPolicemanAway, "0"},
        {&GameState::slovakPolicemanPresent, SlovakPolicemanThere, "1"},
        {&GameState::russianPolicemanPresent, RussianPolicemanAway, "0"},
        {&GameState::russianPolicemanPresent, RussianPolicemanThere, "1"},
        {&GameState::ticketBought, TicketNotBought, "0"},
        {&GameState::ticketBought, TicketBought, "1"},
        {&GameState::bossState, BossAlive, "1"},
        {&GameState::bossState, BossShot, "2"},
        {&GameState::briefcaseState, BriefcaseWithBoss, "1"},
        {&GameState::briefcaseState, BriefcaseTaken, "2"},
        {&GameState::cardCodeState, CardCodeUnknown, "0"},
        {&GameState::cardCodeState, CardCodeLearnt, "1"},
        {&GameState::cardCodeState, CardCodeUsed, "2"},
        {&GameState::moscowTripState, MoscowTripNotArranged, "0"},
        {&GameState::moscowTripState, MoscowTripFriendCalled, "1"},
        {&GameState::moscowTripState, MoscowTripArrived, "3"},
        {&GameState::moscowTripState, MoscowTripCarWaiting, "4"},
        {&GameState::bossMeetingState, BossMeetingNone, "0"},
        {&GameState::bossMeetingState, BossMeetingArranged, "1"},
        {&GameState::bossMeetingState, BossMeetingIdentified, "2"},
        {&GameState::policeCalled, PoliceNotCalled, "0"},
        {&GameState::policeCalled, PoliceCalled, "1"},
        {&GameState::crimeSceneState, CrimeSceneNone, "0"},
        {&GameState::crimeSceneState, CrimeSceneExpected, "1"},
        {&GameState::crimeSceneState, CrimeSceneQuestioned, "2"},
        {&GameState::fakeCardState, FakeCardNone, "0"},
        {&GameState::fakeCardState, FakeCardOrdered, "1"},
        {&GameState::fakeCardState, FakeCardDelivered, "2"},
        {&GameState::bossNumberKnown, BossNumberUnknown, "0"},
        {&GameState::bossNumberKnown, BossNumberKnown, "1"},
    };
    for (const Named& c : cases) {
        const auto n = std::find_if(std::begin(kNumberLines), std::end(kNumberLines),
                                    [&](const NumberLine& l) { return l.field == c.field; });
        ASSERT_NE(n, std::end(kNumberLines));
        SCOPED_TRACE("line " + std::to_string(n->line) + ", " + c.number);
        GameState s;
        resetToNewGame(s);
        s.*c.field = c.value;
        const std::string text = savedGameText(s);
        std::istringstream lines(text);
        std::string line;
        for (int i = 0; i < n->line; ++i) std::getline(lines, line);
        EXPECT_EQ(line, std::string(c.number) + "\r");
        GameState back;
        parseSavedGame(text, back);
        EXPECT_EQ(back.*c.field, c.value);
    }
}

// A distinct value for each line; line 1 is the location and must exist.
std::int16_t valueOfLine(int line) {
    if (line == 1) return 1;
    return static_cast<std::int16_t>(line % 2 ? line * 700 : -line * 700);
}

TEST_F(SavedGame, EveryFieldGoesToItsLineAndComesBack) {
    GameState saved = h.s;
    std::vector<std::string> lines(44);
    for (const auto& n : kNumberLines) {
        saved.*n.field = valueOfLine(n.line);
        lines[n.line - 1] = std::to_string(valueOfLine(n.line));
    }
    for (int slot = 1; slot <= 10; ++slot) {
        saved.slot(slot) = k("Vec č. " + std::to_string(slot));
        lines[19 + slot - 1] = saved.slot(slot);
    }
    saved.clock = "13:10";
    lines[36] = saved.clock;
    h.s = saved;

    ASSERT_EQ(typeName(saveGame, "poradie"), End::Returned);
    EXPECT_EQ(test::readFile(file("poradie.sav")), dosLines(lines));
    EXPECT_EQ(h.s, saved);  // a save changes nothing in the game

    // A game in progress elsewhere, with the place that is not saved loaded.
    resetToNewGame(h.s);
    h.s.location = 3;
    h.game.here.exitNorth = 7;
    h.game.here.descriptionLines[0] = "popis";
    const LocationRecord here = h.game.here;

    h.con.readKey();
    h.keys.clearStops();
    ASSERT_EQ(typeName(loadGame, "poradie"), End::Returned);
    EXPECT_EQ(boxLine(h.keys.stops()[0].screen, 19), "Napíš názov hry, ktorú chceš nahrať:");
    EXPECT_EQ(boxLine(h.screen(), 21), "Súbor poradie.sav bol uložený/načítaný v poriadku.");
    EXPECT_EQ(h.s, saved);
    // The next turn loads the place.
    EXPECT_EQ(h.game.here.exitNorth, here.exitNorth);
    EXPECT_EQ(h.game.here.descriptionLines, here.descriptionLines);
    EXPECT_EQ(h.keys.beeps(), 0);
}

// A saved game of the new-game values with `money` on line 2.
std::string fileWithMoneyLine(const std::string& line2) {
    return "1\r\n" + line2 +
           "\r\n2\r\n0\r\n1\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n0\r\n0\r\n"
           "0\r\n0\r\nPeniaze\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n1\r\n1\r\n0\r\n0\r\n1\r\n"
           "1\r\n1\r\n8:00\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
}

TEST_F(SavedGame, NumberLines) {
    const struct {
        const char* line;
        std::int16_t value;
    } cases[] = {
        {"   12", 12},     {"-3", -3},        {"+7", 7},          {"12 ", 0},
        {"abc", 0},        {"$1F", 31},       {"$1f", 31},        {"", 0},
        {"   ", 0},        {"-", 0},          {"$", 0},           {"70000", 4464},
        {"$FFFFFFFF", -1}, {"2147483648", 0}, {"-2147483648", 0}, {"4294967296", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.line + "\"");
        write("cisla.sav", fileWithMoneyLine(c.line));
        h.s.money = 1234;
        ASSERT_EQ(typeName(loadGame, "cisla"), End::Returned);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(h.s.money, c.value);
        EXPECT_EQ(h.s.itemCount, 2);
        h.con.readKey();
    }
}

// 64 KiB is the most that is read: a save of exactly that size loads, one
// byte more is refused.
TEST_F(SavedGame, ASaveOf64KiBLoadsAndOneByteMoreIsRefused) {
    const std::string save = fileWithMoneyLine("4321");
    for (const std::size_t size : {std::size_t{64 * 1024}, std::size_t{64 * 1024 + 1}}) {
        SCOPED_TRACE(size);
        // What follows line 44 is never read.
        write("velka.sav", save + std::string(size - save.size(), 'x'));
        GameState s;
        const bool fits = size == 64 * 1024;
        // Checked at the boundary itself: 65536 bytes pass and 65537 do not. The refusal must come
        // before any field is set, as the check of the money shows.
        EXPECT_EQ(readSavedGame(file("velka.sav"), s), fits ? io::Ok : io::AccessDenied);
        EXPECT_EQ(s.money, fits ? 4321 : GameState{}.money);
    }
}

// A new save is made as any new file is: 0666 less the umask.
TEST_F(SavedGame, ANewSavesModeIsTheUmasks) {
    // The masks 022, 077, 002 and 0 should give the modes 0644, 0600, 0664 and 0666.
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}, mode_t{0}}) {
        // A name for each mask, because a save over an existing file keeps that file's mode and
        // the umask would not show.
        const fs::path save = file("nova" + std::to_string(mask) + ".sav");
        // The umask belongs to the process, so it is put back before the first assertion that
        // could leave the test.
        const mode_t old = ::umask(mask);
        const std::int16_t error = writeSavedGame(save, savedGameText(h.s));
        ::umask(old);
        ASSERT_EQ(error, io::Ok);
        struct stat st {};
        ASSERT_EQ(::stat(save.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << "umask " << std::oct << mask;
    }
}

TEST_F(SavedGame, ShortLongAndDifferentlyEndedFiles) {
    // 19 numbers of 5, then slot 1.
    std::vector<std::string> twenty(19, "5");
    twenty[0] = "1";
    twenty.push_back("Lopatu");
    std::vector<std::string> fifty = twenty;
    for (int i = 0; i < 30; ++i) fifty.push_back("7");
    const std::string fullLoad = dosLines(fifty);

    const struct {
        const char* what;
        std::string bytes;
        bool past20Empty;
    } files[] = {
        {"20 lines", dosLines(twenty), true},
        {"20 lines, LF only", dosLines(twenty, "\n"), true},
        {"end-of-file byte after line 20", dosLines(twenty) + "\x1A" + dosLines(fifty), true},
        {"no line end after line 20", dosLines(twenty).substr(0, dosLines(twenty).size() - 2),
         true},
        {"50 lines", fullLoad, false},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        resetToNewGame(h.s);
        write("kratka.sav", f.bytes);
        ASSERT_EQ(typeName(loadGame, "kratka"), End::Returned);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(h.s.location, 1);
        EXPECT_EQ(h.s.money, 5);
        EXPECT_EQ(h.s.reserved5, 5);
        EXPECT_EQ(h.s.slot(1), "Lopatu");
        if (f.past20Empty) {
            for (int slot = 2; slot <= 10; ++slot) EXPECT_EQ(h.s.slot(slot), "") << slot;
            EXPECT_EQ(h.s.clock, "");
            for (const auto& n : kNumberLines) {
                if (n.line > 20) {
                    EXPECT_EQ(h.s.*n.field, 0) << "line " << n.line;
                }
            }
        } else {
            // Lines 21 on are 7; the six after line 44 change nothing.
            EXPECT_EQ(h.s.slot(10), "7");
            EXPECT_EQ(h.s.clock, "7");
            for (const auto& n : kNumberLines) {
                if (n.line > 20) {
                    EXPECT_EQ(h.s.*n.field, 7) << "line " << n.line;
                }
            }
        }
        h.con.readKey();
    }
}

// What a failed save or load must show: the number on row 19, the message
// (if any) on row 21, one short beep, and the key left waiting.
void expectFailureShown(Harness& h, std::int16_t got, int error, const std::string& message) {
    EXPECT_EQ(got, error);
    EXPECT_EQ(boxLine(h.screen(), 19), "Nastala chyba č." + std::to_string(error));
    EXPECT_EQ(boxLine(h.screen(), 21), message);
    EXPECT_EQ(h.keys.beeps(), 1);
    const auto& stops = h.keys.stops();
    ASSERT_GE(stops.size(), 2u);
    const auto& beep = stops[stops.size() - 2];
    EXPECT_EQ(beep.kind, WaitKind::Delay);
    EXPECT_EQ(beep.until - beep.at, 30 * Console::kStep);
    EXPECT_EQ(h.keys.lastStop().kind, WaitKind::Key);
    ASSERT_TRUE(h.con.keyWaiting());
    EXPECT_EQ(h.con.readKey(), 'c');
}

TEST_F(SavedGame, FailedLoadsLeaveTheGameAlone) {
    write("subor", "obycajny subor");
    fs::create_directory(file("adresar.sav"));
    write("inde.sav", fileWithMoneyLine("77").replace(0, 1, "77"));
    write("nula.sav", fileWithMoneyLine("1").replace(0, 1, "abc"));
    // Names that are no saved game: reading them would never end, or the
    // open would wait for ever.
    fs::create_symlink("/dev/zero", file("nuly.sav"));
    ASSERT_EQ(mkfifo(file("rura.sav").c_str(), 0600), 0);
    write("velky.sav", fileWithMoneyLine("1") + std::string(70 * 1024, 'x'));
    const struct {
        const char* typed;
        int error;
        const char* message;
    } cases[] = {
        {"nic", 2, "Súbor nebol nájdený!"},
        {"niekde/hra", 3, "Cesta nebola nájdená!"},
        {"subor/hra", 3, "Cesta nebola nájdená!"},
        {"adresar", 5, "Prístup bol zamietnutý!"},
        // Locations that the world data lack.
        {"inde", 201, "Súbor je poškodený: také miesto v hre nie je!"},
        {"nula", 201, "Súbor je poškodený: také miesto v hre nie je!"},
        {"nuly", 5, "Prístup bol zamietnutý!"},
        {"rura", 5, "Prístup bol zamietnutý!"},
        {"velky", 5, "Prístup bol zamietnutý!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Harness h2;
        CurrentDir inHere(h.dir.path());
        h2.s.money = 4321;
        h2.s.slot(3) = "Lopatu";
        GameState before = h2.s;
        h2.keys.type(k(c.typed));
        h2.keys.pressEnter();
        h2.keys.type("c");
        std::int16_t got = -1;
        ASSERT_EQ(h2.run([&](Game& g) { got = loadGame(g); }), End::Returned);
        expectFailureShown(h2, got, c.error, c.message);
        EXPECT_EQ(h2.s, before);
        EXPECT_EQ(kam::toUtf8(h2.game.saveFileName), std::string(c.typed) + ".sav");
    }
}

TEST_F(SavedGame, AFileThatAnotherProgramKeepsLockedIsInUse) {
    // Someone who may read the folder (a backup, another player) holds the
    // save locked and does not let go: the load and the save in place
    // (a second link keeps it from a rename) give up after a few seconds
    // with access denied, and leave the game and the file as they were.
    const std::string oldSave = fileWithMoneyLine("1234");
    write("hra.sav", oldSave);
    fs::create_hard_link(file("hra.sav"), file("druha.sav"));
    const int other = ::open(file("hra.sav").c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    using Command = std::int16_t (*)(Game&);
    for (const auto& [name, command] : {std::pair<const char*, Command>{"load", loadGame},
                                        std::pair<const char*, Command>{"save", saveGame}}) {
        SCOPED_TRACE(name);
        Harness h2;
        CurrentDir inHere(h.dir.path());
        h2.s.money = 99;
        const GameState before = h2.s;
        h2.keys.type("hra");
        h2.keys.pressEnter();
        h2.keys.type("c");
        const auto start = std::chrono::steady_clock::now();
        std::int16_t got = -1;
        ASSERT_EQ(h2.run([&](Game& g) { got = command(g); }), End::Returned);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_GE(took, kLockPatience);
        EXPECT_LT(took, kLockPatience + std::chrono::seconds(5));
        expectFailureShown(h2, got, 5, "Prístup bol zamietnutý!");
        EXPECT_EQ(h2.s, before);
        EXPECT_EQ(test::readFile(file("hra.sav")), oldSave);
    }
    ::close(other);
}

// The contents of a file that comes from elsewhere (the web page's upload
// and its kept game) get the verdict that a load of that file gives: the
// same fields or the same error, with the result screen's message.
TEST_F(SavedGame, ContentsFromElsewhereGetTheVerdictOfALoad) {
    const std::string save = fileWithMoneyLine("77");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a save", save},
        {"its first 20 lines", save.substr(0, save.find("\r\n\r\n") + 4)},
        {"an empty file", ""},
        {"a text", "Nakupny zoznam:\r\nchlieb\r\n"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"a place the world lacks", fileWithMoneyLine("1").replace(0, 1, "77")},
        {"longer than any save", save + std::string(64 * 1024, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("prinesena.sav", c.bytes);
        Harness load;
        CurrentDir inHere(h.dir.path());
        load.keys.type("prinesena");
        load.keys.pressEnter();
        load.keys.type("c");
        std::int16_t loaded = -1;
        ASSERT_EQ(load.run([&](Game& g) { loaded = loadGame(g); }), End::Returned);

        GameState taken = h.s;
        const std::int16_t error = takeSavedGame(h.game, c.bytes, taken);
        EXPECT_EQ(error, loaded);
        if (error == io::Ok) {
            EXPECT_EQ(savedGameText(taken), savedGameText(load.s));
        } else {
            EXPECT_EQ(savedGameText(taken), savedGameText(h.s)) << "left alone";
            EXPECT_EQ(kam::toUtf8(std::string(*fileErrorMessage(error))),
                      boxLine(load.screen(), 21));
        }
    }
}

TEST_F(SavedGame, FailedLoadDuringPlayRedrawsTheLocationAndRunsTheKey) {
    h.keys.type("l");
    h.keys.type("nic");
    h.keys.pressEnter();
    h.keys.pressUp();  // closes the result, then walks north
    // The loop has no exit of its own; the run ends when the script has no key left for the turn
    // that asks next.
    ASSERT_EQ(h.run([](Game& g) {
        for (;;) runTurn(g);
    }),
              End::ScriptEnded);
    const auto& stops = h.keys.stops();
    ASSERT_GE(stops.size(), 4u);
    // The last stop is the turn after the walk, so the one before it is the result screen with its
    // error.
    const Screen& result = stops[stops.size() - 2].screen;
    EXPECT_EQ(boxLine(result, 19), "Nastala chyba č.2");
    EXPECT_EQ(boxLine(result, 21), "Súbor nebol nájdený!");
    EXPECT_EQ(h.keys.beeps(), 1);
    EXPECT_EQ(h.s.location, 2);
    EXPECT_EQ(h.s.money, 5000);
    EXPECT_NE(h.row(5).find("Miesto 2, riadok 1."), std::string::npos) << test::dump(h.screen());
}

TEST_F(SavedGame, ASaveReplacesTheOldOneWhole) {
    // Longer than the new save of 153 bytes, so a write over the old file that did not shorten it
    // would leave a tail of "x".
    write("hra.sav", std::string(400, 'x'));
    fs::permissions(file("hra.sav"), fs::perms(0640));
    fs::create_symlink("hra.sav", file("odkaz.sav"));
    // Taken after the old save and the link exist, so an equal listing at the end means that
    // nothing was added and nothing lost.
    const auto before = filesIn(h.dir.path());
    ASSERT_EQ(typeName(saveGame, "hra"), End::Returned);
    EXPECT_EQ(test::readFile(file("hra.sav")), savedGameText(h.s));
    EXPECT_EQ(fs::status(file("hra.sav")).permissions(), fs::perms(0640));

    // Through a link the game goes where the link points; the link stays.
    h.con.readKey();
    // Changes the text to be saved; otherwise the second save would match the file even if it had
    // written nothing.
    h.s.money = 77;
    ASSERT_EQ(typeName(saveGame, "odkaz"), End::Returned);
    EXPECT_TRUE(fs::is_symlink(file("odkaz.sav")));
    EXPECT_EQ(test::readFile(file("hra.sav")), savedGameText(h.s));
    EXPECT_EQ(filesIn(h.dir.path()), before);  // no temporary file left behind
}

TEST_F(SavedGame, ARelativeLinkLeadsFromItsOwnDirectory) {
    // A link in a folder of its own names its target from that folder, not
    // from the current directory, where a file of the same name waits to be
    // wrongly overwritten; so does each link of a chain.
    const std::string other = fileWithMoneyLine("1");
    write("hra.sav", other);
    fs::create_directories(file("d"));
    fs::create_directories(file("e"));
    write("d/hra.sav", fileWithMoneyLine("2"));
    fs::create_symlink("hra.sav", file("d/odkaz.sav"));
    fs::create_symlink("../d/odkaz.sav", file("e/dalej.sav"));
    for (const char* typed : {"d/odkaz", "e/dalej"}) {
        SCOPED_TRACE(typed);
        h.s.money = typed[0] == 'd' ? 77 : 88;
        ASSERT_EQ(typeName(saveGame, typed), End::Returned);
        EXPECT_EQ(error, 0);
        h.con.readKey();
        EXPECT_EQ(test::readFile(file("d/hra.sav")), savedGameText(h.s));
        EXPECT_EQ(test::readFile(file("hra.sav")), other);
        EXPECT_TRUE(fs::is_symlink(file("d/odkaz.sav")));
        EXPECT_TRUE(fs::is_symlink(file("e/dalej.sav")));
        EXPECT_FALSE(fs::exists(file("e/hra.sav")));
    }
}

TEST_F(SavedGame, AFailedSaveShowsTheFailureAndDamagesNothing) {
    const std::string oldSave = fileWithMoneyLine("1234");
    write("hra.sav", oldSave);
    write("subor", "obycajny subor");
    fs::create_directory(file("adresar.sav"));
    const auto before = filesIn(h.dir.path());
    h.s.money = 99;
    const GameState game = h.s;

    const struct {
        const char* typed;
        int error;
        const char* message;
        rlim_t sizeLimit;  // 0: none
    } cases[] = {
        // The disk takes only part of the file.
        {"hra", 101, "Na disk sa nedá zapisovať!", 100},
        {"subor/hra", 3, "Cesta nebola nájdená!", 0},
        {"niekde/hra", 3, "Cesta nebola nájdená!", 0},
        {"adresar", 5, "Prístup bol zamietnutý!", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Harness h2;
        CurrentDir inHere(h.dir.path());
        h2.s = game;
        h2.keys.type(c.typed);
        h2.keys.pressEnter();
        h2.keys.type("c");
        End end;
        std::int16_t got = -1;
        const auto save = [&](Game& g) { got = saveGame(g); };
        if (c.sizeLimit) {
            FileSizeLimit limit(c.sizeLimit);
            end = h2.run(save);
            // The signal is back to what it was once the file is written.
            EXPECT_EQ(std::signal(SIGXFSZ, SIG_DFL), SIG_DFL);
        } else {
            end = h2.run(save);
        }
        ASSERT_EQ(end, End::Returned);
        expectFailureShown(h2, got, c.error, c.message);
        EXPECT_EQ(test::readFile(file("hra.sav")), oldSave);
        EXPECT_EQ(test::readFile(file("subor")), "obycajny subor");
        EXPECT_EQ(filesIn(h.dir.path()), before);  // no temporary file left behind
        EXPECT_EQ(h2.s, game);
    }
}

TEST_F(SavedGame, ASaveInPlaceThatCannotFinishLeavesTheOldSaveWhole) {
    // A second link keeps the save from a rename: it is written over the
    // old bytes. Under a file-size limit the new save, shorter, as long or
    // longer than the old one, is refused before an old byte changes; a
    // limit that lets it through to its last byte lets it be written.
    const std::string newSave = savedGameText(h.s);
    const rlim_t newSize = newSave.size();
    const struct {
        std::size_t oldSize;
        rlim_t limit;
        int error;
    } cases[] = {
        {400, 100, io::DiskWrite},          // the new save is shorter
        {newSize, 100, io::DiskWrite},      // as long
        {60, 100, io::DiskWrite},           // longer
        {400, newSize - 1, io::DiskWrite},  // one byte short of its end
        {60, newSize - 1, io::DiskWrite},
        {400, newSize, io::Ok},  // its last byte just fits
        {60, newSize, io::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldSize) + " bytes before, a limit of " +
                     std::to_string(c.limit));
        std::string oldSave = fileWithMoneyLine("1234");
        oldSave.resize(c.oldSize, 'x');
        write("hra.sav", oldSave);
        fs::remove(file("druha.sav"));
        fs::create_hard_link(file("hra.sav"), file("druha.sav"));
        const auto before = filesIn(h.dir.path());
        std::int16_t error = 0;
        {
            FileSizeLimit limit(c.limit);
            error = writeSavedGame(file("hra.sav"), newSave);
        }
        EXPECT_EQ(error, c.error);
        const std::string expected = c.error == io::Ok ? newSave : oldSave;
        EXPECT_EQ(test::readFile(file("hra.sav")), expected);
        EXPECT_EQ(test::readFile(file("druha.sav")), expected);
        EXPECT_EQ(filesIn(h.dir.path()), before);
    }
}

struct stat statOf(const fs::path& p) {
    struct stat st {};
    // EXPECT and not ASSERT, because ASSERT needs a void function. After a failure the caller gets
    // a zeroed struct.
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st;
}

// writeSavedGame() in a child process that runs as the user nobody; the
// error number it returned, or -1.
int saveAsNobody(const fs::path& file, const std::string& bytes) {
    // The rights are dropped in a child because setresuid() gives up the saved ID as well, and the
    // test process could not become root again.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const uid_t nobody = 65534;
        // Groups first and the user last: once the user ID is no longer root's, the process may
        // not change its groups any more.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0 ||
            ::setresuid(nobody, nobody, nobody) != 0)
            ::_exit(255);
        ::_exit(writeSavedGame(file, bytes));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The error number travels as the exit status, which has 8 bits; 255 is kept for a child that
    // could not change its user.
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

// A rename puts a new file under the name, which would part hard links or change the owner. Where
// that matters the inode must stay the same, which proves that the old file was written over.
TEST_F(SavedGame, ASaveThatARenameWouldHarmIsWrittenInPlace) {
    const std::string oldSave = fileWithMoneyLine("1234");
    const std::string newSave = fileWithMoneyLine("99");

    // A second link: both names have the new game, still one file.
    write("hra.sav", oldSave);
    fs::create_hard_link(file("hra.sav"), file("druha.sav"));
    const ino_t inode = statOf(file("hra.sav")).st_ino;
    ASSERT_EQ(writeSavedGame(file("hra.sav"), newSave), io::Ok);
    EXPECT_EQ(test::readFile(file("hra.sav")), newSave);
    EXPECT_EQ(test::readFile(file("druha.sav")), newSave);
    EXPECT_EQ(statOf(file("hra.sav")).st_ino, inode);
    EXPECT_EQ(statOf(file("hra.sav")).st_nlink, 2u);

    // The extended attributes of a save replaced by a rename go with it.
    write("znacka.sav", oldSave);
    // Not all file systems take user attributes, so these checks run only where setting one works.
    if (::setxattr(file("znacka.sav").c_str(), "user.korvan2", "7", 1, 0) == 0) {
        ASSERT_EQ(writeSavedGame(file("znacka.sav"), newSave), io::Ok);
        EXPECT_EQ(test::readFile(file("znacka.sav")), newSave);
        char value[8] = {};
        EXPECT_EQ(::getxattr(file("znacka.sav").c_str(), "user.korvan2", value, sizeof value), 1);
        EXPECT_EQ(value[0], '7');
    }

    // Skips what follows, but the checks above have already run and still count.
    if (::geteuid() != 0) GTEST_SKIP() << "the other owners' cases need root";
    // The group of the old save stays.
    write("skupina.sav", oldSave);
    ASSERT_EQ(::chown(file("skupina.sav").c_str(), 0, 65534), 0);
    ASSERT_EQ(writeSavedGame(file("skupina.sav"), newSave), io::Ok);
    EXPECT_EQ(statOf(file("skupina.sav")).st_gid, 65534u);

    // Saves of root that everyone may write, saved by nobody.
    const struct {
        const char* dir;
        unsigned mode;
        const char* what;
    } cases[] = {
        {"zamknuty", 0755, "a directory that the player cannot write"},
        {"spolocny", 01777, "a shared directory with the sticky bit"},
        {"otvoreny", 0777, "a save of another owner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = h.dir.path() / c.dir;
        fs::create_directory(dir);
        // Set explicitly because create_directory() is subject to the umask, which would take bits
        // away from 0777; the same holds for the save's 0666 below.
        fs::permissions(dir, fs::perms(c.mode));
        const fs::path save = dir / "hra.sav";
        std::ofstream(save, std::ios::binary) << oldSave;
        fs::permissions(save, fs::perms(0666));
        const ino_t before = statOf(save).st_ino;
        EXPECT_EQ(saveAsNobody(save, newSave), io::Ok);
        EXPECT_EQ(test::readFile(save), newSave);
        const struct stat after = statOf(save);
        EXPECT_EQ(after.st_ino, before);
        EXPECT_EQ(after.st_uid, 0u);
        EXPECT_EQ(after.st_mode & 07777, 0666u);
        EXPECT_EQ(filesIn(dir), std::set<fs::path>{"hra.sav"});
    }
    // A new save where the player may not create one is refused.
    EXPECT_EQ(saveAsNobody(h.dir.path() / "zamknuty" / "nova.sav", newSave), io::AccessDenied);
    EXPECT_EQ(filesIn(h.dir.path() / "zamknuty"), std::set<fs::path>{"hra.sav"});
}

TEST_F(SavedGame, TheNextSaveRemovesWhatADeadSaveLeftBehind) {
    auto expected = filesIn(h.dir.path());
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {".korvan2-save-Ab12Cd", ".korvan2-save-zZ9yX8", ".korvan2-save-Locked",
                             ".korvan2-save-toolong", "korvan2-save-Ab12Cd"}) {
        write(name, "polovica");
        fs::last_write_time(file(name), hourAgo);
    }
    // A save may be under way right now.
    write(".korvan2-save-Fresh1", "polovica");
    // A file named only once it was complete and locked: unlocked, it is
    // dead however fresh; locked, a save under way.
    write(".korvan2-save-Whole1~", "cela");
    write(".korvan2-save-Whole2~", "cela");
    // A save under way that holds its lock.
    const int lockFd = ::open(file(".korvan2-save-Locked").c_str(), O_RDONLY);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
    const int wholeFd = ::open(file(".korvan2-save-Whole2~").c_str(), O_RDONLY);
    ASSERT_GE(wholeFd, 0);
    ASSERT_EQ(::flock(wholeFd, LOCK_EX), 0);

    ASSERT_EQ(typeName(saveGame, "hra"), End::Returned);
    ::close(lockFd);
    ::close(wholeFd);
    EXPECT_EQ(error, 0);
    expected.insert({"hra.sav", ".korvan2-save-Fresh1", ".korvan2-save-Locked",
                     ".korvan2-save-Whole2~", ".korvan2-save-toolong", "korvan2-save-Ab12Cd"});
    EXPECT_EQ(filesIn(h.dir.path()), expected);
}

TEST_F(SavedGame, SavesKilledMidwayLeaveNeitherATornFileNorATemporaryOne) {
    const std::string bytes = savedGameText(h.s);
    std::mt19937 random(2024);
    const int kills = 200;
    for (int i = 0; i < kills; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (;;) writeSavedGame(file("hra.sav"), bytes);
        }
        ::usleep(200 + random() % 3000);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        if (fs::exists(file("hra.sav"))) {
            ASSERT_EQ(test::readFile(file("hra.sav")), bytes);
        }
    }
    const auto temporaries = [&] {
        int n = 0;
        for (const auto& name : filesIn(h.dir.path()))
            if (name.string().starts_with(".korvan2-save-")) ++n;
        return n;
    };
    const int left = temporaries();
    std::cout << left << " temporary files after " << kills << " kills\n";
    // The new file has a name only between its link and its rename, and
    // only once it is complete; a kill there leaves it, and the next save
    // removes it at once. So one at most is left, the last kill's, and the
    // next save leaves none.
    EXPECT_LE(left, 1);
    ASSERT_EQ(writeSavedGame(file("hra.sav"), bytes), io::Ok);
    EXPECT_EQ(temporaries(), 0);
}

}  // namespace
}  // namespace korvan
