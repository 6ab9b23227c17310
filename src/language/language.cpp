/*
 * Holds the run's language in one atomic and works out which language a set of locale variables
 * asks for. languageOfLocale() decides from the values it is handed, and ofProcess() is the step
 * that reads them from the environment. The choice takes effect only when its result is passed to
 * setEdition().
 */
#include "language/language.h"

#include <atomic>
#include <cstdlib>

#include "english_texts.h"
#include "language/catalogues.h"

namespace korvan {

namespace {

std::atomic<Language> gEdition{Language::Slovak};

constexpr Catalogue kEnglish{&english::translate, &english::message};

std::string_view variable(const char* name) {
    // The view points into the environment's own storage, so it must not be used after that
    // variable is changed.
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// A locale name of the C locale: "C", "POSIX", "C.UTF-8".
bool isCLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C." ||
           locale.substr(0, 2) == "C@";
}

// The language that a locale or a LANGUAGE entry names ("en_GB.UTF-8",
// "sk"), when it is one of the game's.
std::optional<Language> languageNamed(std::string_view name) {
    // "en_GB.UTF-8" is cut at index 2 to "en"; "sk" has no such mark, and the npos then keeps the
    // whole name.
    const std::size_t end = name.find_first_of("_.@");
    return languageOfCode(name.substr(0, end));
}

}  // namespace

Language edition() { return gEdition.load(std::memory_order_relaxed); }

void setEdition(Language language) { gEdition.store(language, std::memory_order_relaxed); }

const Catalogue* catalogueOf(Language language) {
    // A null catalogue makes the lookups hand back the Slovak text they were given.
    return language == Language::English ? &kEnglish : nullptr;
}

std::string_view codeOf(Language language) { return language == Language::English ? "en" : "sk"; }

std::optional<Language> languageOfCode(std::string_view code) {
    if (code == "sk") return Language::Slovak;
    if (code == "en") return Language::English;
    return std::nullopt;
}

LocaleVariables LocaleVariables::ofProcess() {
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

Language languageOfLocale(const LocaleVariables& v) {
    // An empty value counts as unset: with LC_ALL empty, LC_MESSAGES empty and LANG "en_GB", the
    // locale is "en_GB".
    const std::string_view locale = !v.lcAll.empty()        ? v.lcAll
                                    : !v.lcMessages.empty() ? v.lcMessages
                                    : !v.lang.empty()       ? v.lang
                                                            : std::string_view("C");
    if (isCLocale(locale)) return Language::Slovak;
    if (!v.language.empty()) {
        std::string_view list = v.language;
        for (;;) {
            const std::size_t colon = list.find(':');
            // For "de:en_GB:sk", "de" names no language of the game, "en_GB" gives English, and
            // "sk" is not reached. An empty entry matches nothing and is passed over.
            if (const auto named = languageNamed(list.substr(0, colon))) return *named;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
        return Language::Slovak;
    }
    return languageNamed(locale).value_or(Language::Slovak);
}

}  // namespace korvan
