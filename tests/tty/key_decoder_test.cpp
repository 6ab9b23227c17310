#include "tty/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "console/kamenicky.h"
#include "tty/terminal_glyphs.h"

namespace korvan {
namespace {

using tty::KeyDecoder;
using Keys = std::vector<std::string>;

std::string ext(int scan) { return tty::extendedKey(static_cast<std::uint8_t>(scan)); }
std::string byte(int b) { return std::string(1, static_cast<char>(b)); }

// Feeds `input` in one piece and then lets the escape delay run out.
Keys decodeAll(KeyDecoder& d, std::string_view input) {
    Keys keys;
    d.feed(input, keys);
    d.flush(keys);
    return keys;
}

std::string show(const Keys& keys) {
    std::string out;
    for (const auto& k : keys) {
        out += '[';
        for (unsigned char c : k) {
            out += std::to_string(c);
            if (c >= 32 && c < 127) {
                out += '\'';
                out += static_cast<char>(c);
                out += '\'';
            }
            out += ' ';
        }
        out += ']';
    }
    return out;
}

TEST(KeyMap, TerminalInputBecomesTheBytesOfTheDosReader) {
    struct Case {
        const char* what;
        std::string input;
        Keys expected;
    };
    const Case cases[] = {
        {"up", "\x1b[A", {ext('H')}},
        {"down", "\x1b[B", {ext('P')}},
        {"right", "\x1b[C", {ext('M')}},
        {"left", "\x1b[D", {ext('K')}},
        {"up in application mode", "\x1bOA", {ext('H')}},
        {"left in application mode", "\x1bOD", {ext('K')}},
        {"F1 (xterm)", "\x1bOP", {ext(59)}},
        {"F4 (xterm)", "\x1bOS", {ext(62)}},
        {"F1 (rxvt)", "\x1b[11~", {ext(59)}},
        {"F1 (Linux console)", "\x1b[[A", {ext(59)}},
        {"F5 (Linux console)", "\x1b[[E", {ext(63)}},
        {"F5", "\x1b[15~", {ext(63)}},
        {"F7", "\x1b[18~", {ext('A')}},
        {"F8", "\x1b[19~", {ext('B')}},
        {"F10", "\x1b[21~", {ext(68)}},
        {"home", "\x1b[H", {ext(71)}},
        {"home (vt)", "\x1b[1~", {ext(71)}},
        {"home (rxvt)", "\x1b[7~", {ext(71)}},
        {"end", "\x1b[F", {ext(79)}},
        {"end (vt)", "\x1b[4~", {ext(79)}},
        {"page up", "\x1b[5~", {ext(73)}},
        {"page down", "\x1b[6~", {ext(81)}},
        {"insert", "\x1b[2~", {ext(82)}},
        {"delete", "\x1b[3~", {ext(83)}},
        {"shift-delete (rxvt)", "\x1b[3$", {ext(83)}},
        {"enter", "\r", {byte(13)}},
        {"enter as line feed", "\n", {byte(13)}},
        {"backspace as ^H", "\b", {byte(8)}},
        {"backspace as DEL", "\x7f", {byte(8)}},
        {"tab", "\t", {byte(9)}},
        {"ctrl-c", "\x03", {byte(3)}},
        {"ctrl-backslash", "\x1c", {byte(28)}},
        {"ctrl-@", std::string(1, '\0'), {ext(3)}},
        {"letters and digits", "hH1", {"h", "H", "1"}},
        {"slovak letters", "čŽôľ", {byte(0x87), byte(0x92), byte(0x93), byte(0x8C)}},
        {"a character without a Kamenický byte", "a€b", {"a", "b"}},
        {"malformed UTF-8",
         "\xc4"
         "a\xff",
         {"a"}},
        // An overlong form (of "A", of "/") is no character at all.
        {"overlong UTF-8", "\xc1\x81x\xc0\xaf\xe0\x80\xafy", {"x", "y"}},
        {"keys in one read", "ab\x1b[Ac", {"a", "b", ext('H'), "c"}},
        {"keypad in application mode", "\x1bOM\x1bOq", {byte(13), "1"}},
        {"keypad operators in application mode",
         "\x1bOj\x1bOk\x1bOm\x1bOn\x1bOo",
         {"*", "+", "-", ".", "/"}},
        {"mouse report", "\x1b[<0;3;4Mz", {"z"}},
        {"focus report", "\x1b[Iz", {"z"}},
        {"unknown key", "\x1b[99~z", {"z"}},
    };
    for (const auto& c : cases) {
        KeyDecoder d;
        EXPECT_EQ(show(decodeAll(d, c.input)), show(c.expected)) << c.what;
    }
}

// Keys with Shift, Ctrl or Alt as the PC's reader gave them: its code for
// each combination, and nothing for those it did not deliver.
TEST(KeyMap, ModifiedKeysAreWhatThePcReaderGave) {
    struct Case {
        const char* what;
        std::string input;
        Keys expected;
    };
    const Keys none;
    const Case cases[] = {
        {"ctrl-up", "\x1b[1;5A", none},
        {"ctrl-down", "\x1b[1;5B", none},
        {"ctrl-left", "\x1b[1;5D", {ext(0x73)}},
        {"ctrl-right", "\x1b[1;5C", {ext(0x74)}},
        {"ctrl-home", "\x1b[1;5H", {ext(0x77)}},
        {"ctrl-end", "\x1b[1;5F", {ext(0x75)}},
        {"ctrl-page up", "\x1b[5;5~", {ext(0x84)}},
        {"ctrl-page down", "\x1b[6;5~", {ext(0x76)}},
        {"ctrl-insert", "\x1b[2;5~", none},
        {"ctrl-delete", "\x1b[3;5~", none},
        {"shift-up", "\x1b[1;2A", {ext('H')}},
        {"shift-home", "\x1b[1;2H", {ext(0x47)}},
        {"shift-delete", "\x1b[3;2~", {ext(0x53)}},
        {"alt-up", "\x1b[1;3A", none},
        {"alt-left", "\x1b[1;3D", none},
        {"alt-home", "\x1b[1;3H", none},
        {"alt-page down", "\x1b[6;3~", none},
        {"meta-up", "\x1b[1;9A", none},
        {"ctrl-alt-left", "\x1b[1;7D", none},
        {"shift-F1", "\x1b[1;2P", {ext(0x54)}},
        {"shift-F2", "\x1b[1;2Q", {ext(0x55)}},
        {"ctrl-F2", "\x1b[1;5Q", {ext(0x5F)}},
        {"alt-F4", "\x1b[1;3S", {ext(0x6B)}},
        {"shift-F7", "\x1b[18;2~", {ext(0x5A)}},
        {"ctrl-F10", "\x1b[21;5~", {ext(0x67)}},
        {"alt-F5", "\x1b[15;3~", {ext(0x6C)}},
        {"ctrl-shift-F7: ctrl outranks shift", "\x1b[18;6~", {ext(0x64)}},
        {"ctrl-alt-F1: alt outranks ctrl", "\x1b[1;7P", {ext(0x68)}},
        {"shift-F1 (old xterm)", "\x1bO2P", {ext(0x54)}},
        {"ctrl-up (old xterm)", "\x1bO5A", none},
        {"ctrl-left (old xterm)", "\x1bO5D", {ext(0x73)}},
        {"ctrl-left (rxvt)", "\x1bOd", {ext(0x73)}},
        {"ctrl-up (rxvt)", "\x1bOa", none},
        {"shift-up (rxvt)", "\x1b[a", {ext('H')}},
        {"ctrl-page up (rxvt)", "\x1b[5^", {ext(0x84)}},
        {"shift-page down (rxvt)", "\x1b[6$", {ext(0x51)}},
        {"ctrl-F1 (rxvt)", "\x1b[11^", {ext(0x5E)}},
        {"shift-F3 (rxvt)", "\x1b[25~", {ext(0x56)}},
        {"shift-F10 (rxvt)", "\x1b[34~", {ext(0x5D)}},
        {"alt-down (rxvt)", "\x1b\x1b[B", none},
        {"alt-F1 (rxvt)", "\x1b\x1b[11~", {ext(0x68)}},
        {"F11", "\x1b[23~", none},
        {"F12", "\x1b[24~", none},
        {"shift-F12", "\x1b[24;2~", none},
        {"shift-tab", "\x1b[Z", {ext(0x0F)}},
        {"alt-x", "\x1bx", {ext(0x2D)}},
        {"alt-shift-x", "\x1bX", {ext(0x2D)}},
        {"alt-q", "\x1bq", {ext(0x10)}},
        {"alt-m", "\x1bm", {ext(0x32)}},
        {"alt-1",
         "\x1b"
         "1",
         {ext(0x78)}},
        {"alt-0",
         "\x1b"
         "0",
         {ext(0x81)}},
        {"alt-minus", "\x1b-", {ext(0x82)}},
        {"alt-equals", "\x1b=", {ext(0x83)}},
        {"alt-enter", "\x1b\r", none},
        {"alt-backspace", "\x1b\x7f", none},
        {"alt-tab", "\x1b\t", none},
        {"alt-exclamation mark", "\x1b!", none},
        {"alt-č", "\x1b\xc4\x8d", none},
        {"alt-ctrl-a", "\x1b\x01", none},
        {"alt with a letter among letters", "a\x1bxb", {"a", ext(0x2D), "b"}},
        {"ctrl-a", "\x01", {byte(1)}},
    };
    for (const auto& c : cases) {
        KeyDecoder d;
        EXPECT_EQ(show(decodeAll(d, c.input)), show(c.expected)) << c.what;
    }
}

// Every key comes out the same whether its bytes arrive in one read or in
// two; an overlong sequence is dropped up to its final byte either way.
TEST(KeyMap, ReadsSplitAnywhereGiveTheSameKeys) {
    const std::string overlong = "\x1b[" + std::string(31, '1') + "5~";
    const std::pair<std::string, Keys> cases[] = {
        {overlong + "x", {"x"}},
        // Parameters up to the longest sequence, then rxvt's '$': overlong
        // too, whether the '$' came with them or after.
        {"\x1b[" + std::string(30, '1') + "$~x", {"x"}},
        {"\x1b[" + std::string(40, ';') + "A\x1b[A", {ext('H')}},
        {"\x1bO" + std::string(40, '5') + "Dy", {"y"}},
        {"\x1b[" + std::string(40, '1') + "\r", {byte(13)}},
        {"\x1b[1;5D\x1b\x1b[11~\x1bxč\x1b[[A",
         {ext(0x73), ext(0x68), ext(0x2D), byte(0x87), ext(59)}},
    };
    for (const auto& [input, expected] : cases) {
        for (std::size_t cut = 0; cut <= input.size(); ++cut) {
            KeyDecoder d;
            Keys keys;
            d.feed(input.substr(0, cut), keys);
            d.feed(input.substr(cut), keys);
            d.flush(keys);
            EXPECT_EQ(show(keys), show(expected)) << "cut at " << cut << " of " << input.size();
        }
    }
    // The quiet ends a sequence being dropped: what comes after it counts.
    KeyDecoder d;
    Keys keys;
    d.feed("\x1b[" + std::string(40, '1'), keys);
    EXPECT_TRUE(d.pending());
    d.flush(keys);
    EXPECT_FALSE(d.pending());
    d.feed("5", keys);
    EXPECT_EQ(show(keys), show({"5"}));
}

TEST(KeyMap, ModifiedKeysOfTheTerminalsDescriptionAreLearnt) {
    // A terminal whose modified keys follow no general rule.
    KeyDecoder d;
    d.addCapability("kLFT5", "\x1b[Od");  // ctrl-left
    d.addCapability("kRIT3", "\x1b[Oc");  // alt-right
    d.addCapability("kDC2", "\x1b[Ox");   // shift-delete
    d.addCapability("kf11", "\x1b[Oz");
    d.addCapability("kFOO5", "\x1b[Ow");  // no such key: ignored
    EXPECT_EQ(show(decodeAll(d, "\x1b[Od\x1b[Oc\x1b[Ox\x1b[Oz\x1b[Ow")),
              show({ext(0x73), ext(0x53), "w"}));
    const auto& names = tty::keyCapabilityNames();
    for (const char* name : {"kcuu1", "kf10", "kUP5", "kDN3", "kLFT2", "kNXT7", "kLFT"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST(KeyMap, KeyCapabilitiesBecomeTheBytesOfTheDosReader) {
    const std::pair<const char*, std::string> cases[] = {
        {"kcuu1", ext('H')}, {"kcud1", ext('P')}, {"kcub1", ext('K')}, {"kcuf1", ext('M')},
        {"kf1", ext(59)},    {"kf7", ext('A')},   {"kf8", ext('B')},   {"kf10", ext(68)},
        {"khome", ext(71)},  {"kend", ext(79)},   {"kpp", ext(73)},    {"knp", ext(81)},
        {"kich1", ext(82)},  {"kdch1", ext(83)},  {"ka1", ext(71)},    {"kc3", ext(81)},
        {"kbs", "\b"},       {"kent", "\r"},      {"kf11", ""},        {"kLFT", ext(0x4B)},
    };
    // A sequence that means nothing until the terminal's description names it.
    const std::string sequence = "\x1b[9z";
    KeyDecoder unknowing;
    ASSERT_EQ(show(decodeAll(unknowing, sequence)), show({}));
    for (const auto& [name, expected] : cases) {
        KeyDecoder d;
        d.addCapability(name, sequence);
        const Keys want = expected.empty() ? Keys{} : Keys{expected};
        EXPECT_EQ(show(decodeAll(d, sequence)), show(want)) << name;
    }
}

TEST(KeyMap, ALoneEscWaitsForTheRestOfItsSequence) {
    KeyDecoder d;
    Keys keys;
    // A sequence that arrives byte by byte is still one key.
    for (char c : std::string("\x1b[18~")) d.feed(std::string(1, c), keys);
    EXPECT_EQ(show(keys), show({ext('A')}));
    EXPECT_FALSE(d.pending());

    keys.clear();
    d.feed("\x1b", keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(d.pending());
    d.flush(keys);
    EXPECT_EQ(show(keys), show({byte(27)}));
    EXPECT_FALSE(d.pending());

    // Cut short, Esc and the first byte of a sequence are Alt with that
    // character (Alt-[ gave nothing), the rest is taken as typed.
    keys.clear();
    d.feed("\x1b[1", keys);
    EXPECT_TRUE(keys.empty());
    d.flush(keys);
    EXPECT_EQ(show(keys), show({"1"}));
    keys.clear();
    d.feed("\x1bO", keys);
    d.flush(keys);
    EXPECT_EQ(show(keys), show({ext(0x18)}));  // Alt-O

    // Esc and a letter together are Alt with the letter; the letter after
    // the quiet is a key of its own.
    keys.clear();
    d.feed("\x1b", keys);
    d.feed("x", keys);
    EXPECT_EQ(show(keys), show({ext(0x2D)}));
    keys.clear();
    d.feed("\x1b", keys);
    d.flush(keys);
    d.feed("x", keys);
    EXPECT_EQ(show(keys), show({byte(27), "x"}));
    // Two Escs are the Esc key twice, whether they come together or not.
    keys.clear();
    d.feed("\x1b\x1b", keys);
    d.flush(keys);
    EXPECT_EQ(show(keys), show({byte(27), byte(27)}));

    // A letter split over two reads.
    keys.clear();
    d.feed("\xc5", keys);
    EXPECT_TRUE(keys.empty());
    d.feed("\xa1", keys);
    EXPECT_EQ(show(keys), show({byte(0xA8)}));  // š
    // An unfinished letter is dropped by the flush.
    keys.clear();
    d.feed("\xc5", keys);
    d.flush(keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(d.pending());
}

TEST(KeyMap, TheTerminalsOwnSequencesAreLearnt) {
    // A console that sends "Esc [ M" for F1 and "Esc [ N" for F2.
    KeyDecoder d;
    d.addCapability("kf1", "\x1b[M");
    d.addCapability("kf2", "\x1b[N");
    d.addCapability("kbs", "\x7f");  // not an escape sequence: ignored
    EXPECT_EQ(show(decodeAll(d, "\x1b[M\x1b[N\x1b[A\x7f")),
              show({ext(59), ext(60), ext('H'), byte(8)}));

    Keys keys;
    d.feed("\x1b[", keys);
    EXPECT_TRUE(d.pending());
    d.feed("M", keys);
    EXPECT_EQ(show(keys), show({ext(59)}));
}

TEST(KeyMap, TheLongestLearntSequenceWinsOverAShorterOneThatBeginsIt) {
    // A terminal whose F1 sequence begins its F5 sequence: all of F5 is F5,
    // however it arrives, and F1 alone is F1 once nothing more comes.
    KeyDecoder d;
    d.addCapability("kf1", "\x1b[M");
    d.addCapability("kf5", "\x1b[M5");
    EXPECT_EQ(show(decodeAll(d, "\x1b[M5\x1b[M")), show({ext(63), ext(59)}));
    Keys keys;
    d.feed("\x1b[M", keys);
    EXPECT_TRUE(keys.empty());  // F5 may still come
    d.feed("5", keys);
    EXPECT_EQ(show(keys), show({ext(63)}));
}

TEST(KeyMap, ASingleByteLocaleConvertsItsOwnLetters) {
    // ISO 8859-2: 0xE8 is č, 0xBE is ž; 0xA4 is the currency sign.
    auto latin2 = [](unsigned char b) -> std::optional<char32_t> {
        if (b == 0xE8) return U'č';
        if (b == 0xBE) return U'ž';
        if (b == 0xA4) return U'¤';
        return std::nullopt;
    };
    KeyDecoder d(false, latin2);
    EXPECT_EQ(show(decodeAll(d, "\xe8\xbe\xa4x")), show({byte(0x87), byte(0x91), "x"}));
    KeyDecoder plain(false);
    EXPECT_EQ(show(decodeAll(plain, "\xe8x")), show({"x"}));
}

TEST(TerminalGlyphs, EveryByteHasAStandInForAPlainTerminal) {
    const std::string vt100 = "`afgjklmnopqrstuvwxyz{|}~,+.-0h";
    for (int b = 0; b < 256; ++b) {
        const auto f = tty::glyphFallback(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(f.ascii >= 0x20 && f.ascii < 0x7F) << "byte " << b;
        if (f.drawing != 0) {
            EXPECT_NE(vt100.find(f.drawing), std::string::npos) << "byte " << b;
        }
    }
    // The frame, the shade and the arrows of the turn screen come from the
    // line-drawing set.
    const std::pair<std::string_view, char> drawing[] = {
        {"─"_k, 'q'}, {"│"_k, 'x'}, {"┌"_k, 'l'}, {"┐"_k, 'k'}, {"└"_k, 'm'},
        {"┘"_k, 'j'}, {"░"_k, 'a'}, {"↑"_k, '-'}, {"↓"_k, '.'}, {"←"_k, ','},
        {"→"_k, '+'}, {"═"_k, 'q'}, {"╔"_k, 'l'},
    };
    for (const auto& [glyph, acs] : drawing)
        EXPECT_EQ(tty::glyphFallback(static_cast<std::uint8_t>(glyph[0])).drawing, acs)
            << kam::toUtf8(glyph);
    EXPECT_EQ(tty::asciiText("Choď na: Ľutujem, ale si mŕtvy. Ťažký ÚŽÁS ôö"_k),
              "Chod na: Lutujem, ale si mrtvy. Tazky UZAS oo");
}

}  // namespace
}  // namespace korvan
