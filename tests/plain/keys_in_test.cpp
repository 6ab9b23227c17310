// The keys of the plain front: the bytes a terminal sends, and the notation
// of scripts.
#include "plain/keys_in.h"

#include <gtest/gtest.h>

#include "console/keys.h"

namespace korvan::plain {
namespace {

using Keys = std::vector<std::string>;

std::string ext(std::uint8_t scan) { return tty::extendedKey(scan); }
std::string one(int b) { return std::string(1, static_cast<char>(b)); }

Keys drain(KeyInput& in) {
    Keys keys;
    while (auto k = in.next()) keys.push_back(*k);
    return keys;
}

// A whole script in one piece, to its end.
Keys script(std::string_view bytes, std::vector<std::string>* complaints = nullptr) {
    KeyInput in(true, tty::KeyDecoder());
    in.feed(bytes);
    in.end();
    if (complaints != nullptr) *complaints = in.takeComplaints();
    return drain(in);
}

TEST(PlainKeys, EveryNamedKeyOfTheNotation) {
    using namespace key::scan;
    const std::pair<const char*, std::string> cases[] = {
        {"<Up>", ext(Up)},
        {"<Down>", ext(Down)},
        {"<Left>", ext(Left)},
        {"<Right>", ext(Right)},
        {"<Enter>", one(key::Enter)},
        {"<Esc>", one(key::Esc)},
        {"<Space>", " "},
        {"<Tab>", one(key::Tab)},
        {"<Backspace>", one(key::Backspace)},
        {"<Home>", ext(Home)},
        {"<End>", ext(End)},
        {"<PgUp>", ext(PageUp)},
        {"<PgDn>", ext(PageDown)},
        {"<Insert>", ext(Insert)},
        {"<Delete>", ext(Delete)},
        {"<F1>", ext(59)},
        {"<F5>", ext(63)},
        {"<F10>", ext(68)},
        {"<up>", ext(Up)},  // any case, as in the walkthrough's notes
        {"<ENTER>", one(key::Enter)},
        {"<<", "<"},
    };
    for (const auto& [text, dos] : cases) EXPECT_EQ(script(text), Keys{dos}) << text;
}

TEST(PlainKeys, AScriptIsTheBytesOfATerminalAndItsLinesAreNoKeys) {
    using namespace key::scan;
    // printf '1\r\e[A': 1, Enter, Up; a line end is no key.
    EXPECT_EQ(script("1\r\x1b[A\n2\n"), (Keys{"1", one(key::Enter), ext(Up), "2"}));
    // The sequences of xterm and the VT100 without any $TERM.
    EXPECT_EQ(script("\x1bOA\x1bOB\x1b[D\x1b[C"),
              (Keys{ext(Up), ext(Down), ext(Left), ext(Right)}));
    EXPECT_EQ(script("\x1bOP\x1bOS\x1b[15~\x1b[21~"), (Keys{ext(59), ext(62), ext(63), ext(68)}));
    EXPECT_EQ(script("\x1b[H\x1b[F\x1b[2~\x1b[3~\x1b[5~\x1b[6~"),
              (Keys{ext(Home), ext(End), ext(Insert), ext(Delete), ext(PageUp), ext(PageDown)}));
    // Slovak letters as UTF-8 become their Kamenický bytes.
    EXPECT_EQ(script("ž<Enter>"), (Keys{one(0x91), one(key::Enter)}));
    // A lone Esc before a named key, and at the end of the input.
    EXPECT_EQ(script("\x1b<Up>\x1b"), (Keys{one(key::Esc), ext(Up), one(key::Esc)}));
    // "<" of "<<" is a key of its own, in the middle of text too.
    EXPECT_EQ(script("a<<b"), (Keys{"a", "<", "b"}));
}

TEST(PlainKeys, ABadNameIsReportedAndSkipped) {
    struct Case {
        const char* text;
        Keys keys;
        std::size_t complaints;
    } cases[] = {
        {"1<Foo>2", {"1", "2"}, 1},
        {"<F11><F0>x", {"x"}, 2},
        {"<>y", {"y"}, 1},
        // A "<" that starts no name: it and its letters are skipped, the
        // rest is read.
        {"a< b", {"a", " ", "b"}, 1},
        {"<Up\n<Down>", {ext(key::scan::Down)}, 1},
        {"<Enterprise>z", {"z"}, 1},
        {"x<Ent", {"x"}, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> complaints;
        EXPECT_EQ(script(c.text, &complaints), c.keys) << c.text;
        EXPECT_EQ(complaints.size(), c.complaints) << c.text;
    }
    std::vector<std::string> complaints;
    script("<Foo>", &complaints);
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_NE(complaints[0].find("<Foo>"), std::string::npos) << complaints[0];
}

TEST(PlainKeys, InputInPiecesMakesTheSameKeys) {
    using namespace key::scan;
    const std::string whole = "o<Up>\x1b[15~<<ž\x1bOA<Enter>";
    const Keys expected = script(whole);
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
        KeyInput in(true, tty::KeyDecoder());
        in.feed(std::string_view(whole).substr(0, cut));
        in.feed(std::string_view(whole).substr(cut));
        in.end();
        EXPECT_EQ(drain(in), expected) << "cut at " << cut;
    }
    // An escape sequence held back until more comes or the wait is over.
    KeyInput in(true, tty::KeyDecoder());
    in.feed("\x1b[");
    EXPECT_TRUE(in.pending());
    EXPECT_TRUE(in.empty());
    in.feed("B");
    EXPECT_EQ(drain(in), Keys{ext(Down)});
    in.feed("\x1b");
    in.flush();
    EXPECT_EQ(drain(in), Keys{one(key::Esc)});
}

TEST(PlainKeys, FromATerminalTheNotationIsOrdinaryText) {
    KeyInput in(false, tty::KeyDecoder());
    in.feed("<Up>\n");
    EXPECT_EQ(drain(in), (Keys{"<", "U", "p", ">", one(key::Enter)}));
}

}  // namespace
}  // namespace korvan::plain
