// A close of the game's window, as the headless front reports it: the game
// asks its quit question as soon as it can, a second close ends at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "console/kamenicky.h"
#include "harness.h"
#include "play/turn_loop.h"
#include "rows.h"

namespace korvan {
namespace {

using test::End;
using test::Harness;
using test::turns;

const char* const kQuestion = "POSLEDNÉ VAROVANIE: Naozaj chceš odtiaľto vypadnúť? A/N";

bool asksToQuit(const Screen& screen) { return screen.rowText(13).ends_with(kQuestion); }
bool onTurnScreen(const Screen& screen) { return screen.rowText(2).starts_with(" H - Hľadaj,"); }

// The stops at which the quit question was on the screen.
int questions(const Harness& h) {
    int n = 0;
    for (const auto& stop : h.keys.stops()) n += asksToQuit(stop.screen);
    return n;
}

std::size_t filesIn(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

struct Screenful {
    const char* name;
    std::function<void(GameState&)> set;
    const char* keys;     // typed before the close, one key a wait
    bool stateUnchanged;  // the close changed nothing in the game
};

TEST(Close, EveryScreenOfAGameInPlayLeadsToTheQuitQuestion) {
    auto none = [](GameState&) {};
    const Screenful cases[] = {
        {"the turn screen", none, "", true},
        {"a message", none, "h", true},
        {"the inventory", none, "i", true},
        {"the status screen", none, "q", true},
        {"the help", none, "w", true},
        {"the choice dialog", none, "p", true},
        {"the dialog of taking", none, "v", true},
        {"an examined thing", none, "p3", true},
        {"the telephone's contacts", none, "o2", true},
        {"the booth's numbers", [](GameState& s) { s.location = 28; }, "o1", true},
        {"the name of a save", none, "sab", true},
        {"the name of a load", none, "lab", true},
        {"the investigator's question",
         [](GameState& s) {
             s.location = 51;
             s.crimeSceneState = 1;
         },
         "", false},
    };
    for (const Screenful& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        c.set(h.s);
        const GameState before = h.s;
        h.keys.type(c.keys);
        h.keys.close();
        h.keys.type("n");
        const std::size_t files = filesIn(h.dir.path());
        ASSERT_EQ(h.run(turns), End::ScriptEnded);
        const auto& stops = h.keys.stops();
        ASSERT_GE(stops.size(), 2u);
        // The question came right after the close, and "n" went on playing.
        EXPECT_TRUE(asksToQuit(stops[stops.size() - 2].screen))
            << test::dump(stops[stops.size() - 2].screen);
        EXPECT_EQ(questions(h), 1);
        EXPECT_TRUE(onTurnScreen(h.keys.lastStop().screen)) << test::dump(h.keys.lastStop().screen);
        if (c.stateUnchanged) {
            EXPECT_EQ(h.s, before);
        }
        // Nothing saved, nothing loaded.
        EXPECT_EQ(filesIn(h.dir.path()), files);
    }
}

TEST(Close, AScreenThatWaitsForItsKeyTakesTheCloseAsThatKey) {
    // The postman's parcel, which waits for "1", is delivered.
    Harness h;
    h.s.day = 2;
    h.s.clock = test::k("8:00");
    h.s.money = 4700;
    h.s.fakeCardState = 1;
    h.s.itemCount = 4;
    h.keys.close();
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    EXPECT_EQ(h.s.fakeCardState, 2);
    EXPECT_EQ(h.s.slot(5), test::k("ID Kartu (falošnú)"));
    EXPECT_TRUE(asksToQuit(h.keys.lastStop().screen));
}

TEST(Close, KeysTypedBeforeTheCloseComeFirst) {
    Harness h;
    h.s.location = 35;
    h.keys.close("h");  // a search, then the close
    ASSERT_EQ(h.run(turns), End::ScriptEnded);
    EXPECT_EQ(h.s.deadCardState, 1);  // the search found the card
    EXPECT_TRUE(asksToQuit(h.keys.lastStop().screen));
    EXPECT_EQ(questions(h), 1);
}

TEST(Close, ASecondCloseBeforeTheAnswerEndsAtOnce) {
    Harness h;
    h.keys.type("i");
    h.keys.close();
    h.keys.close();
    ASSERT_EQ(h.run(turns), End::ClosedAtOnce);
    EXPECT_TRUE(asksToQuit(h.keys.lastStop().screen));
    EXPECT_FALSE(h.keys.exitCode().has_value());
}

TEST(Close, EachCloseAfterANoAsksAgainAndAYesSaysFarewell) {
    Harness h;
    h.keys.close();
    h.keys.type("n");
    h.keys.type("x");  // the quit command by its key, and a close on its question
    h.keys.close();
    h.keys.type("N");
    h.keys.close();
    h.keys.type("a");
    ASSERT_EQ(h.run(turns), End::Exited);
    // Three questions, the second of them seen again after the close on it.
    EXPECT_EQ(questions(h), 4);
    EXPECT_EQ(h.keys.exitCode(), 0);
    EXPECT_EQ(h.keys.finalScreen().rowText(2), "");
    EXPECT_NE(h.keys.finalScreen().rowText(1), "");  // a farewell line
}

TEST(Close, WithNoGameInPlayTheGameEndsAtOnce) {
    // The title menu, one of its screens, and a lost game's last screens.
    for (const char* keys : {"", "4", "3"}) {
        SCOPED_TRACE(keys);
        Harness h;
        h.keys.type(keys);
        h.keys.close();
        ASSERT_EQ(h.run(runGame), End::ClosedAtOnce);
        EXPECT_EQ(questions(h), 0);
    }
    Harness dead;
    dead.s.location = 9;  // deadly
    dead.keys.close();
    ASSERT_EQ(dead.run(turns), End::ClosedAtOnce);
    EXPECT_EQ(questions(dead), 0);
}

}  // namespace
}  // namespace korvan
