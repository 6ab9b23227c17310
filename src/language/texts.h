// The game's texts in the language of the run, looked up by the Slovak text
// as the game holds it. In Slovak every lookup gives back the text it was
// given, byte for byte; in another language it gives the translation that
// the build compiled in from the translators' catalogue (po/<language>.po),
// and the Slovak text where the catalogue has none.
//
// Three kinds of literal mark the texts for the catalogue (the template
// po/korvan2.pot is made from them):
//   "Vidíš: "_t   a text of the screen (Kamenický), translated where it
//                 stands; "\n" parts the lines of a paragraph;
//   "Lopatu"_n    a text of the screen kept as it is (a thing's name, which
//                 the rules compare and saved games store) and translated
//                 where it is shown, by gameText();
//   "Hra..."_m    a message of the program (UTF-8): the terminal, the error
//                 output, what a listener hears; noted("...") marks one that
//                 is kept as it is and translated where it is used.
// A sentence put together from pieces is one template with placeholders,
// "Zobral si {thing}.", filled in by fill(), so that a translation may put
// the pieces in its own order.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/kamenicky.h"

namespace korvan {

// A language's translations, as the build makes them from its catalogue.
struct Catalogue {
    // The translation of a text of the screen (Kamenický bytes); `context`
    // is the entry's msgctxt, "" for none.
    std::optional<std::string_view> (*screen)(std::string_view context, std::string_view text);
    // The translation of a message (UTF-8).
    std::optional<std::string_view> (*message)(std::string_view text);
};

// The texts come from `catalogue` instead of the edition's own until it is
// called again with nullptr (a test's pseudo-translation).
void useCatalogue(const Catalogue* catalogue);

// A text of the screen (Kamenický) in the language of the run.
std::string_view gameText(std::string_view slovak);
std::string_view gameText(std::string_view context, std::string_view slovak);
// A message (UTF-8) in the language of the run.
std::string_view message(std::string_view slovak);

using Fillers = std::initializer_list<std::pair<std::string_view, std::string_view>>;
// The text with each placeholder "{name}" replaced by its value; a
// placeholder without a value stays as it is.
std::string fill(std::string_view text, Fillers values);

// The lines of a paragraph, parted at "\n".
std::vector<std::string_view> linesOf(std::string_view paragraph);

// "…"_t: the text of the screen in the language of the run.
template <kam::detail::Utf8Literal L>
std::string_view operator""_t() {
    constexpr auto& encoded = kam::detail::kEncoded<L, true>;
    return gameText(std::string_view{encoded.bytes, encoded.size});
}

// "…"_n: the text of the screen as it is, marked for the catalogue; it is
// translated where it is shown.
template <kam::detail::Utf8Literal L>
constexpr std::string_view operator""_n() {
    constexpr auto& encoded = kam::detail::kEncoded<L, true>;
    return {encoded.bytes, encoded.size};
}

// A message kept as it is, marked for the catalogue (a constant that tests
// compare with); it is translated where it is used, by message().
consteval const char* noted(const char* slovak) { return slovak; }

// "…"_m: the message in the language of the run.
template <kam::detail::Utf8Literal L>
std::string_view operator""_m() {
    return message(std::string_view{L.text, sizeof(L.text) - 1});
}

}  // namespace korvan
