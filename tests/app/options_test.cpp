// The command line as a player types it: each option's effect, each error's
// message and exit code, the help and the version.
#include "app/options.h"

#include "language/language.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace korvan {
namespace {

// Tests the command line from argument list to ParsedOptions, then the choice of front end and the
// seeded random numbers. The option tests go through parse(), which puts the program's name in
// front, builds an argv over its own copies of the strings and hands it to parseOptions() with a
// locale that is empty unless the test gives one. What comes back is an action, the options, an
// exit code and a text, and tables of cases check these against each other: a run has no text, an
// error has a message and exit code 2. The pointers in argv reach into a local vector, so they
// hold only until parse() returns.
ParsedOptions parse(std::vector<std::string> args, const LocaleVariables& locale = {}) {
    args.insert(args.begin(), "korvan2");
    std::vector<char*> argv;
    // The pointers are taken only after the name has been inserted, because inserting moves the
    // strings, and a short string may keep its characters inside itself.
    for (auto& a : args) argv.push_back(a.data());
    // As in main(), argv ends with a null that argc does not count: {"--mute"} gives argc 2 and
    // three pointers.
    argv.push_back(nullptr);
    return parseOptions(static_cast<int>(args.size()), argv.data(), locale);
}

// Without a newline, find() gives npos and substr() returns the whole text.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Characters (not bytes) of a UTF-8 line.
std::size_t width(const std::string& line) {
    std::size_t n = 0;
    // A UTF-8 continuation byte has the form 10xxxxxx and is not counted. The letter "ľ" is C4 BE:
    // C4 & C0 is C0 and counts, BE & C0 is 80 and does not, so two bytes make one character.
    for (unsigned char c : line) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(Options, EachOptionHasItsEffect) {
    struct Case {
        std::vector<std::string> args;
        // A predicate instead of a whole expected Options, so that a case names just the fields it
        // is about and a new option does not touch the old cases.
        std::function<bool(const Options&)> holds;
        const char* what;
    };
    const Case cases[] = {
        {{},
         [](const Options& o) {
             // With no arguments the front stays Auto, the value that pickFront() turns into a
             // real one, and the other choices stay unset.
             return o.front == Front::Auto && !o.scale && !o.mute && !o.noDelay && !o.seed &&
                    !o.dataDir && !o.saveDir && !o.xdgSaveDir && !o.aspect && !o.integer &&
                    !o.vgaColours;
         },
         "nothing chosen"},
        {{"--window"}, [](const Options& o) { return o.front == Front::Window; }, "window"},
        {{"--plain"}, [](const Options& o) { return o.front == Front::Plain; }, "plain"},
        {{"--plain", "--plain"},
         [](const Options& o) { return o.front == Front::Plain; },
         "plain twice"},
        {{"--no-delay"}, [](const Options& o) { return o.noDelay; }, "no delay"},
        {{"--mute"}, [](const Options& o) { return o.mute; }, "mute"},
        {{"--colors", "vga"}, [](const Options& o) { return o.vgaColours == true; }, "VGA colours"},
        {{"--colors=terminal"},
         [](const Options& o) { return o.vgaColours == false; },
         "the terminal's colours"},
        {{"--scale", "3"}, [](const Options& o) { return o.scale == 3; }, "scale"},
        {{"--scale=64"}, [](const Options& o) { return o.scale == 64; }, "scale with ="},
        {{"--aspect", "4:3"},
         [](const Options& o) { return o.aspect == PixelAspect::Monitor; },
         "the monitor's aspect"},
        {{"--aspect=1:1", "--integer"},
         [](const Options& o) { return o.aspect == PixelAspect::Square && o.integer; },
         "square pixels at whole scales"},
        {{"--seed", "0"}, [](const Options& o) { return o.seed == 0u; }, "seed 0"},
        {{"--seed", "18446744073709551615"},
         [](const Options& o) { return o.seed == 18446744073709551615u; },
         "largest seed"},
        {{"--data-dir", "/usr/share/games/korvan2"},
         [](const Options& o) { return o.dataDir == "/usr/share/games/korvan2"; },
         "data dir"},
        {{"--save-dir=hry"},
         [](const Options& o) { return o.saveDir == "hry" && !o.xdgSaveDir; },
         "save dir"},
        {{"--save-dir-xdg"},
         [](const Options& o) { return o.xdgSaveDir && !o.saveDir; },
         "xdg save dir"},
        {{"--no-d", "--win"},
         [](const Options& o) { return o.noDelay && o.front == Front::Window; },
         "unambiguous abbreviations"},
        {{"--plain", "--seed", "7", "--no-delay", "--save-dir", "/tmp"},
         [](const Options& o) {
             return o.front == Front::Plain && o.seed == 7u && o.noDelay && o.saveDir == "/tmp";
         },
         "several together"},
    };
    for (const Case& c : cases) {
        // A case starts from a fresh parse, so no option carries over from the one before it.
        const ParsedOptions p = parse(c.args);
        // The text is printed with the failure because, for a case wrongly refused, it holds the
        // parser's own reason.
        EXPECT_EQ(p.action, ParsedOptions::Action::Run) << c.what << ": " << p.text;
        EXPECT_TRUE(c.holds(p.options)) << c.what;
        EXPECT_EQ(p.text, "") << c.what;
    }
}

TEST(Options, EachErrorIsOneLineAndTheUsageWithExitCode2) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Some cases are about which error wins. "--sa" fits both --save-dir and --save-dir-xdg and is
    // ambiguous, while "--save-dir" typed in full counts as itself although the longer name starts
    // with it. An unknown option is told of before a stray argument that stands ahead of it, and
    // also after --help. The seed refused as too large is 2^64, one more than the largest seed
    // accepted in the test above. An empty directory has its own message, different from a missing
    // value.
    const Case cases[] = {
        {{"--bogus"}, "korvan2: neznáma voľba --bogus"},
        {{"-x"}, "korvan2: neznáma voľba -x"},
        {{"hra", "--bogus"}, "korvan2: neznáma voľba --bogus"},
        {{"--sa"}, "korvan2: voľba --sa nie je jednoznačná"},
        {{"--help=ano"}, "korvan2: voľba --help nechce hodnotu"},
        {{"--seed"}, "korvan2: voľba --seed chce hodnotu"},
        {{"--plain", "--data-dir"}, "korvan2: voľba --data-dir chce hodnotu"},
        {{"--seed", "-1"}, "korvan2: voľba --seed chce celé číslo, nie '-1'"},
        {{"--seed", "7x"}, "korvan2: voľba --seed chce celé číslo, nie '7x'"},
        {{"--seed", "18446744073709551616"},
         "korvan2: voľba --seed chce celé číslo, nie '18446744073709551616'"},
        {{"--scale", "0"}, "korvan2: voľba --scale chce celé číslo od 1 do 64, nie '0'"},
        {{"--scale", "65"}, "korvan2: voľba --scale chce celé číslo od 1 do 64, nie '65'"},
        {{"--aspect", "16:9"}, "korvan2: voľba --aspect chce 4:3 alebo 1:1, nie '16:9'"},
        {{"--aspect"}, "korvan2: voľba --aspect chce hodnotu"},
        {{"--colors", "24bit"}, "korvan2: voľba --colors chce vga alebo terminal, nie '24bit'"},
        {{"--data-dir", ""}, "korvan2: voľba --data-dir chce adresár"},
        {{"--save-dir="}, "korvan2: voľba --save-dir chce adresár"},
        {{"--window", "--plain"}, "korvan2: voľby --window a --plain sa nedajú spojiť"},
        {{"--save-dir", "a", "--save-dir-xdg"},
         "korvan2: voľby --save-dir a --save-dir-xdg sa nedajú spojiť"},
        {{"hra"}, "korvan2: nečakaný argument hra"},
        {{"--help", "--bogus"}, "korvan2: neznáma voľba --bogus"},
        {{"--language", "de"}, "korvan2: voľba --language chce sk alebo en, nie 'de'"},
        {{"--language"}, "korvan2: voľba --language chce hodnotu"},
    };
    for (const Case& c : cases) {
        const ParsedOptions p = parse(c.args);
        // ASSERT leaves the test at the first case that is not an error, since its exit code and
        // text would then say nothing useful.
        ASSERT_EQ(p.action, ParsedOptions::Action::Error) << c.message;
        EXPECT_EQ(p.exitCode, 2) << c.message;
        // The whole text is compared, not searched, so an extra line before or after the three
        // expected ones fails too.
        EXPECT_EQ(p.text, std::string(c.message) +
                              "\nPoužitie: korvan2 [VOĽBA]...\nViac povie: korvan2 --help\n");
    }
    // Every parse starts afresh, whatever the one before left behind.
    EXPECT_EQ(parse({"--plain"}).action, ParsedOptions::Action::Run);
}

// What the help shows in every language: every option, the window's keys,
// and the game's name and command keys in the language's own words (given);
// all of it in 24 lines of at most 80 characters.
void expectTheWholeHelp(const std::string& text, std::initializer_list<const char*> own) {
    for (const char* word : {"--window",
                             "--scale N",
                             "--aspect 4:3|1:1",
                             "--integer",
                             "--mute",
                             "--speak",
                             "F12",
                             "F11",
                             "Alt+Enter",
                             "Ctrl-R",
                             "--plain",
                             "--no-delay",
                             "--colors vga|terminal",
                             "COLORTERM",
                             "--language sk|en",
                             "--seed N",
                             "--save-dir-xdg",
                             "--help",
                             "--version",
                             "Esc"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
    // These words differ between the languages, so the caller gives them; the list above must read
    // the same in both.
    for (const char* word : own) EXPECT_NE(text.find(word), std::string::npos) << word;
    std::istringstream lines(text);
    int count = 0;
    // The count goes up in the loop's step, after the line has been measured. Blank lines count,
    // but the newline that ends the text does not start another line, so 24 lines ending in
    // newlines give 24.
    for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(width(line), 80u) << line;
    EXPECT_EQ(count, 24);
}

TEST(Options, HelpShowsTheGameEveryOptionAndTheKeysInOneScreen) {
    // The second list shows that help wins over a --version given before it.
    for (const auto& args : {std::vector<std::string>{"--help"}, {"--version", "--help"}}) {
        const ParsedOptions p = parse(args);
        ASSERT_EQ(p.action, ParsedOptions::Action::Help);
        EXPECT_EQ(p.exitCode, 0);
        EXPECT_EQ(firstLine(p.text), "Použitie: korvan2 [VOĽBA]...");
        expectTheWholeHelp(p.text, {"Organizácia Korvan 2 - Mestá bez zákonov", "zatvorenie",
                                    "--data-dir ADR", "--save-dir ADR", "h hľadaj", "p preskúmaj",
                                    "v vezmi", "o použi", "c čakaj", "q stav", "i inventár",
                                    "d ďalší deň", "w pomoc", "s ulož", "l nahraj", "x koniec"});
    }
}

// The language that the run takes from the command line and the locale, and
// the language that the help and the errors come in.
TEST(Options, TheLanguageComesFromTheOptionElseFromTheLocale) {
    // In cLocale the first and last entries name English and the second the C locale. The table
    // expects Slovak for it, so the C locale must outweigh both.
    const LocaleVariables none{}, english{"", "", "", "en_US.UTF-8"},
        slovak{"", "", "", "sk_SK.UTF-8"}, cLocale{"en", "C.UTF-8", "", "en_US.UTF-8"};
    struct Case {
        std::vector<std::string> args;
        LocaleVariables locale;
        Language language;
    };
    // The cases cover the order of precedence: the option beats the locale in both directions, the
    // last of two --language options counts, and with neither an option nor a locale the game is
    // in Slovak.
    const Case cases[] = {
        {{}, none, Language::Slovak},
        {{}, english, Language::English},
        {{}, slovak, Language::Slovak},
        {{}, cLocale, Language::Slovak},
        {{"--language", "en"}, none, Language::English},
        {{"--language=en"}, slovak, Language::English},
        {{"--lang", "en", "--plain"}, cLocale, Language::English},
        {{"--plain", "--language", "sk"}, english, Language::Slovak},
        {{"--language", "en", "--language", "sk"}, none, Language::Slovak},
    };
    for (const Case& c : cases) {
        const ParsedOptions p = parse(c.args, c.locale);
        EXPECT_EQ(p.action, ParsedOptions::Action::Run) << p.text;
        // The label asks for empty() first, because front() on the empty argument list of the
        // first cases would be undefined.
        EXPECT_EQ(p.options.language, c.language)
            << (c.args.empty() ? std::string("(none)") : c.args.front())
            << " LANG=" << c.locale.lang;
    }
    // The help and the errors in the language chosen, wherever the option
    // stands; a wrong language is told of in the locale's.
    EXPECT_EQ(firstLine(parse({"--help", "--language", "en"}).text), "Usage: korvan2 [OPTION]...");
    EXPECT_EQ(firstLine(parse({"--help"}, english).text), "Usage: korvan2 [OPTION]...");
    EXPECT_EQ(firstLine(parse({"--help", "--language", "sk"}, english).text),
              "Použitie: korvan2 [VOĽBA]...");
    // The bad option comes before --language en, yet its message is in English. The parser
    // therefore has to know the language before it words an error, and cannot report while still
    // reading from left to right.
    EXPECT_EQ(parse({"--bogus", "--language", "en"}).text,
              "korvan2: unknown option --bogus\nUsage: korvan2 [OPTION]...\n"
              "For more, try: korvan2 --help\n");
    // "xx" chooses no language, so the locale decides: English here, and Slovak below, where the
    // locale is empty.
    EXPECT_EQ(firstLine(parse({"--language", "xx"}, english).text),
              "korvan2: option --language wants sk or en, not 'xx'");
    EXPECT_EQ(firstLine(parse({"--language", "xx"}).text),
              "korvan2: voľba --language chce sk alebo en, nie 'xx'");
    // Reading the options leaves the language of the run as it was.
    EXPECT_EQ(edition(), Language::Slovak);
}

TEST(Options, TheEnglishHelpShowsEveryOptionAndTheKeysInOneScreen) {
    const ParsedOptions p = parse({"--help", "--language", "en"});
    ASSERT_EQ(p.action, ParsedOptions::Action::Help);
    expectTheWholeHelp(
        p.text, {"Organization Korvan 2 - Lawless Cities", "closing it", "--data-dir DIR",
                 "--save-dir DIR", "h search", "p examine", "v take", "o use", "c wait", "q status",
                 "i inventory", "d next day", "w help", "s save", "l load", "x quit"});
    // The English help is plain ASCII. The unsigned type matters: where char is signed, a byte
    // above 7F would be negative and would pass as less than 0x80.
    for (unsigned char c : p.text) EXPECT_LT(c, 0x80);
}

TEST(Options, VersionIsTheProjectsVersion) {
    const ParsedOptions p = parse({"--version"});
    ASSERT_EQ(p.action, ParsedOptions::Action::Version);
    EXPECT_EQ(p.exitCode, 0);
    // The version macro has to be a string literal, since it is joined to its neighbours at
    // compile time.
    EXPECT_EQ(p.text, "korvan2 " KORVAN2_PROJECT_VERSION "\n");
}

TEST(PickFront, TheTerminalWhenThereIsOneElseTheWindowElsePlainText) {
    // With Auto, four true flags give the terminal. Once one of the first two is false the
    // terminal is out, and the last two decide: both true gives the window, as in the next line,
    // and one of them false gives plain text, as in the two after it.
    EXPECT_EQ(pickFront(Front::Auto, true, true, true, true), Front::Terminal);
    EXPECT_EQ(pickFront(Front::Auto, false, true, true, true), Front::Window);
    EXPECT_EQ(pickFront(Front::Auto, true, false, true, false), Front::Plain);
    EXPECT_EQ(pickFront(Front::Auto, true, false, false, true), Front::Plain);
    // A front that was asked for is returned as it is: Plain although a terminal would do, and
    // Window even with the last two flags false, with no falling back.
    EXPECT_EQ(pickFront(Front::Plain, true, true, true, true), Front::Plain);
    EXPECT_EQ(pickFront(Front::Window, true, true, false, false), Front::Window);
}

TEST(Seed, TheSameSeedTheSameNumbersWhateverTheClockSays) {
    // Makes a new generator at each call, so two calls share nothing but the seed they are given.
    auto draws = [](std::uint64_t seed) {
        SeededRandom r(seed);
        std::vector<int> out;
        for (int i = 0; i < 50; ++i) {
            // Reseeds before draws 0, 10, 20, 30 and 40. If seedFromClock() really took the clock
            // here, two runs from one seed could part at these points.
            if (i % 10 == 0) r.seedFromClock();  // the game reseeds at each day
            out.push_back(r.below(100));
        }
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    // Guards against a generator that ignores its seed, which would pass the line above.
    EXPECT_NE(draws(7), draws(8));
    SeededRandom r(1);
    // The bound itself is excluded: below(6) gives 0 to 5, and below(1) can give only 0.
    for (int i = 0; i < 200; ++i) {
        const int v = r.below(6);
        EXPECT_TRUE(v >= 0 && v < 6) << v;
    }
    EXPECT_EQ(r.below(1), 0);
}

}  // namespace
}  // namespace korvan
