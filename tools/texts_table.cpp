#include "texts_table.h"

#include <algorithm>
#include <tuple>

namespace korvan::texts {

namespace {

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line); }

// How an entry is named in messages: its context, or the start of its
// text.
std::string nameOf(const po::Entry& e) {
    if (e.context) return "\"" + *e.context + "\"";
    std::string start = e.id.substr(0, e.id.find('\n'));
    if (start.size() > 40) start = start.substr(0, 37) + "...";
    return "\"" + start + "\"";
}

// A C++ string literal of the bytes, printable ASCII as it is and every
// other byte as an octal escape (which, unlike \x, ends after three digits).
std::string literal(std::string_view bytes) {
    std::string out = "\"";
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += c;
        } else if (b >= 0x20 && b < 0x7F && b != '?') {
            out += c;
        } else {
            out += '\\';
            out += static_cast<char>('0' + (b >> 6));
            out += static_cast<char>('0' + ((b >> 3) & 7));
            out += static_cast<char>('0' + (b & 7));
        }
    }
    return out + "\"sv";
}

}  // namespace

std::vector<Text> tableOf(const po::Catalogue& catalogue, Encoding encoding, bool ascii,
                          std::vector<std::string>& errors) {
    po::requireUtf8(catalogue, errors);
    catalog::Options options;
    options.ascii = ascii;
    options.screenGlyphs = true;
    std::vector<Text> table;
    for (const po::Entry& e : catalogue.entries) {
        if (e.isHeader()) continue;
        const std::string file = catalogue.name;
        const std::string what = nameOf(e);
        const catalog::Rules rules = catalog::rulesOf(e, file, errors);
        const auto lines = catalog::translatedLines(e, rules, options, file, what, errors);
        if (!lines) continue;
        Text t;
        t.context = e.context.value_or("");
        if (encoding == Encoding::Kamenicky) {
            std::string error;
            const auto source = catalog::encode(e.id, catalog::Options{false, true}, error);
            if (!source) {
                errors.push_back(where(file, e.line) + ": " + what +
                                 ": the original is no game text: " + error);
                continue;
            }
            t.source = *source;
            for (std::size_t i = 0; i < lines->size(); ++i)
                t.translation += (i ? "\n" : "") + (*lines)[i];
        } else {
            // The checks above passed on the translation's own characters.
            t.source = e.id;
            t.translation = e.translation;
        }
        table.push_back(std::move(t));
    }
    std::sort(table.begin(), table.end(), [](const Text& a, const Text& b) {
        return std::tie(a.context, a.source) < std::tie(b.context, b.source);
    });
    return table;
}

Generated generate(const std::vector<Text>& texts, const std::string& ns,
                   const std::string& headerName, const std::string& from) {
    const std::string banner = "// Made by korvan2-texts from " + from + "; do not edit.\n";
    Generated g;
    g.header = banner +
               "#pragma once\n"
               "\n"
               "#include <cstddef>\n"
               "#include <optional>\n"
               "#include <string_view>\n"
               "\n"
               "namespace " +
               ns +
               " {\n"
               "\n"
               "// The translation of a text (its context \"\" when it has none), or nothing\n"
               "// when the catalogue does not hold it.\n"
               "std::optional<std::string_view> translate(std::string_view context, "
               "std::string_view text);\n"
               "\n"
               "// How many texts the catalogue holds.\n"
               "inline constexpr std::size_t kTextCount = " +
               std::to_string(texts.size()) +
               ";\n"
               "\n"
               "}  // namespace " +
               ns + "\n";
    g.source = banner + "#include \"" + headerName +
               "\"\n"
               "\n"
               "#include <algorithm>\n"
               "#include <array>\n"
               "#include <utility>\n"
               "\n"
               "namespace " +
               ns +
               " {\n"
               "\n"
               "namespace {\n"
               "\n"
               "using namespace std::string_view_literals;\n"
               "\n"
               "struct Text {\n"
               "    std::string_view context;\n"
               "    std::string_view source;\n"
               "    std::string_view translation;\n"
               "};\n"
               "\n"
               "// Sorted by context, then by source, byte by byte.\n"
               "constexpr std::array<Text, kTextCount> kTexts = {{\n";
    for (const Text& t : texts)
        g.source += "    {" + literal(t.context) + ", " + literal(t.source) + ",\n     " +
                    literal(t.translation) + "},\n";
    g.source +=
        "}};\n"
        "\n"
        "}  // namespace\n"
        "\n"
        "std::optional<std::string_view> translate(std::string_view context, std::string_view "
        "text) {\n"
        "    const auto key = std::pair(context, text);\n"
        "    const auto it = std::lower_bound(\n"
        "        kTexts.begin(), kTexts.end(), key,\n"
        "        [](const Text& t, const auto& k) { return std::pair(t.context, t.source) < k; "
        "});\n"
        "    if (it == kTexts.end() || it->context != context || it->source != text) return "
        "std::nullopt;\n"
        "    return it->translation;\n"
        "}\n"
        "\n"
        "}  // namespace " +
        ns + "\n";
    return g;
}

}  // namespace korvan::texts
