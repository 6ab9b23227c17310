// The language the game speaks: Slovak, its own, or English. It is chosen
// once, before the game starts (--language, else the player's locale, as
// gettext chooses), and holds for the whole run: the screens, the world,
// the messages on the terminal and what a listener hears.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvan {

enum class Language : std::uint8_t { Slovak, English };

// The language of this run; Slovak until setEdition() says otherwise.
Language edition();
// Chooses the language for the rest of the run, before any text is shown.
void setEdition(Language language);

// The language's code, as --language, the web page and a speech service
// name it: "sk", "en".
std::string_view codeOf(Language language);
// The language of a code as --language takes it ("sk", "en"), or nothing.
std::optional<Language> languageOfCode(std::string_view code);

// The variables that gettext reads to choose the language of a program's
// messages; an unset one is empty.
struct LocaleVariables {
    std::string_view language;    // LANGUAGE: a list of languages, "en_GB:sk"
    std::string_view lcAll;       // LC_ALL
    std::string_view lcMessages;  // LC_MESSAGES
    std::string_view lang;        // LANG
    static LocaleVariables ofProcess();
};

// The language as gettext's rule chooses it. The locale of messages is the
// first of LC_ALL, LC_MESSAGES and LANG that is set, else C. In the C or
// POSIX locale (C.UTF-8 too) the original is shown, whatever LANGUAGE
// says; otherwise LANGUAGE, when set, names the languages in their order
// and the first that the game has wins, and where it names none of them
// the original is shown; without LANGUAGE the locale's own language. "en",
// "en_GB.UTF-8" and the like give English; Slovak, the original, is
// everything else.
Language languageOfLocale(const LocaleVariables& variables);

}  // namespace korvan
