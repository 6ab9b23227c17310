// The language of the run: gettext's rule over the locale's variables, the
// codes of --language, and the lookup of a text in the language chosen.
#include "language/language.h"

#include <gtest/gtest.h>

#include "language/texts.h"

namespace korvan {
namespace {

TEST(Language, TheLocaleChoosesAsGettextDoes) {
    struct Case {
        LocaleVariables v;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        Language language;
    };
    const Language sk = Language::Slovak, en = Language::English;
    const Case cases[] = {
        // Nothing set: the C locale, the original.
        {{"", "", "", ""}, sk},
        // The locale's own language, from the first of LC_ALL, LC_MESSAGES
        // and LANG that is set.
        {{"", "", "", "en_US.UTF-8"}, en},
        {{"", "", "", "en"}, en},
        {{"", "", "", "en_GB"}, en},
        {{"", "", "", "en@quot"}, en},
        {{"", "", "", "sk_SK.UTF-8"}, sk},
        {{"", "", "", "cs_CZ.UTF-8"}, sk},
        {{"", "", "", "de_DE.UTF-8"}, sk},
        {{"", "", "", "eng"}, sk},  // no language of the game's
        {{"", "", "en_US.UTF-8", "sk_SK.UTF-8"}, en},
        {{"", "sk_SK.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, sk},
        {{"", "en_IE.UTF-8", "", "sk_SK.UTF-8"}, en},
        // C and POSIX, C.UTF-8 too: the original, whatever LANGUAGE says.
        {{"en", "C", "", "en_US.UTF-8"}, sk},
        {{"en", "POSIX", "", ""}, sk},
        {{"en", "C.UTF-8", "", ""}, sk},
        {{"en_US", "", "", ""}, sk},
        {{"", "", "C", "en_US.UTF-8"}, sk},
        // LANGUAGE where the locale is another: its first language that
        // the game has, else the original.
        {{"en", "", "", "sk_SK.UTF-8"}, en},
        {{"sk", "", "", "en_US.UTF-8"}, sk},
        {{"de:en_GB:sk", "", "", "de_DE.UTF-8"}, en},
        {{"cs:sk:en", "", "", "cs_CZ.UTF-8"}, sk},
        {{"de:fr", "", "", "en_US.UTF-8"}, sk},
        {{"en_GB.UTF-8", "de_DE.UTF-8", "", ""}, en},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageOfLocale(c.v), c.language)
            << "LANGUAGE=" << c.v.language << " LC_ALL=" << c.v.lcAll
            << " LC_MESSAGES=" << c.v.lcMessages << " LANG=" << c.v.lang;
}

TEST(Language, CodesAreThoseOfTheOption) {
    EXPECT_EQ(languageOfCode("sk"), Language::Slovak);
    EXPECT_EQ(languageOfCode("en"), Language::English);
    for (const char* wrong : {"", "SK", "EN", "en_US", "cs", "english"})
        EXPECT_FALSE(languageOfCode(wrong)) << wrong;
    EXPECT_EQ(codeOf(Language::Slovak), "sk");
    EXPECT_EQ(codeOf(Language::English), "en");
}

// The language of the run for one test.
struct Edition {
    explicit Edition(Language l) { setEdition(l); }
    ~Edition() { setEdition(Language::Slovak); }
};

TEST(Language, TextsComeInTheLanguageOfTheRunAndSlovakAsTheyAre) {
    {
        Edition slovak(Language::Slovak);
        EXPECT_EQ("Vidíš: "_t, "Vidíš: "_k);
        EXPECT_EQ("Stlač kláves."_m, "Stlač kláves.");
        EXPECT_EQ(gameText("Lopatu"_n), "Lopatu"_k);
        // A text that no catalogue holds is itself.
        EXPECT_EQ(gameText("Nič také"_k), "Nič také"_k);
    }
    Edition english(Language::English);
    EXPECT_EQ("Vidíš: "_t, "You see: ");
    EXPECT_EQ("Stlač kláves."_m, "Press a key.");
    EXPECT_EQ(gameText("Lopatu"_n), "Shovel");
    EXPECT_EQ(gameText("Nič také"_k), "Nič také"_k);
    // The things keep their Slovak names where the rules and saves use them.
    EXPECT_EQ("Lopatu"_n, "Lopatu"_k);
}

TEST(Language, TemplatesAreFilledByName) {
    EXPECT_EQ(fill("Zobral si {thing}.", {{"thing", "Lopatu"}}), "Zobral si Lopatu.");
    EXPECT_EQ(fill("{b} a {a}", {{"a", "1"}, {"b", "2"}}), "2 a 1");
    EXPECT_EQ(fill("{a}{a}", {{"a", "x"}}), "xx");
    // Braces that are no placeholder, and one without a value, stay.
    EXPECT_EQ(fill("{ a } {} {b}", {{"a", "x"}}), "{ a } {} {b}");
    // A value is not filled in again.
    EXPECT_EQ(fill("{a}", {{"a", "{a}"}}), "{a}");
    EXPECT_EQ(linesOf("a\nb\n\nc"), (std::vector<std::string_view>{"a", "b", "", "c"}));
    EXPECT_EQ(linesOf("a"), (std::vector<std::string_view>{"a"}));
}

}  // namespace
}  // namespace korvan
