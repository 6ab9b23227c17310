#include "texts_table.h"

#include <algorithm>
#include <cstdio>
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

// The kind an entry's comments give ("message", "page"), else a text of the
// screen.
bool isOfKind(const po::Entry& e, const char* kind) {
    return std::find(e.extractedComments.begin(), e.extractedComments.end(),
                     std::string("kind: ") + kind) != e.extractedComments.end();
}

// A JSON string of UTF-8 text.
std::string json(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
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
        t.message = isOfKind(e, "message");
        t.page = isOfKind(e, "page");
        t.context = e.context.value_or("");
        if (encoding == Encoding::Kamenicky && !t.message && !t.page) {
            // The original's lines, each a game text; a paragraph keeps its
            // line breaks.
            std::string source;
            std::string error;
            const std::vector<std::string> original = catalog::splitLines(e.id);
            for (std::size_t i = 0; i < original.size() && error.empty(); ++i)
                if (const auto line = catalog::encode(original[i], {false, true}, error))
                    source += (i ? "\n" : "") + *line;
            if (!error.empty()) {
                errors.push_back(where(file, e.line) + ": " + what +
                                 ": the original is no game text: " + error);
                continue;
            }
            t.source = source;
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
        return std::tie(a.page, a.message, a.context, a.source) <
               std::tie(b.page, b.message, b.context, b.source);
    });
    return table;
}

void compareWithTemplate(const po::Catalogue& catalogue, const po::Catalogue& pot,
                         std::vector<std::string>& errors) {
    using Key = std::pair<std::string, std::string>;
    const auto keyOf = [](const po::Entry& e) { return Key(e.context.value_or(""), e.id); };
    const auto holds = [&](const po::Catalogue& c, const Key& key) {
        return std::any_of(c.entries.begin(), c.entries.end(),
                           [&](const po::Entry& e) { return !e.isHeader() && keyOf(e) == key; });
    };
    for (const po::Entry& e : pot.entries)
        if (!e.isHeader() && !holds(catalogue, keyOf(e)))
            errors.push_back(where(catalogue.name, 1) + ": " + nameOf(e) + " of " + pot.name + ":" +
                             std::to_string(e.line) +
                             " is missing; merge the catalogue with its template (msgmerge)");
    for (const po::Entry& e : catalogue.entries)
        if (!e.isHeader() && !holds(pot, keyOf(e)))
            errors.push_back(where(catalogue.name, e.line) + ": " + nameOf(e) +
                             " is no text of the program any more (" + pot.name +
                             " lacks it); merge the catalogue with its template (msgmerge)");
}

namespace {

std::string arrayOf(const std::vector<Text>& texts, bool messages, const std::string& name) {
    std::size_t n = 0;
    std::string rows;
    for (const Text& t : texts) {
        if (t.page || t.message != messages) continue;
        ++n;
        rows += "    {" + literal(t.context) + ", " + literal(t.source) + ",\n     " +
                literal(t.translation) + "},\n";
    }
    return "constexpr std::array<Text, " + std::to_string(n) + "> " + name + " = {{\n" + rows +
           "}};\n";
}

}  // namespace

Generated generate(const std::vector<Text>& texts, const std::string& ns,
                   const std::string& headerName, const std::string& from) {
    const std::string banner = "// Made by korvan2-texts from " + from + "; do not edit.\n";
    const auto count = [&](bool messages) {
        return std::to_string(std::count_if(texts.begin(), texts.end(), [&](const Text& t) {
            return !t.page && t.message == messages;
        }));
    };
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
               "// The translation of a text of the screen (its context \"\" when it has\n"
               "// none), or nothing when the catalogue does not hold it.\n"
               "std::optional<std::string_view> translate(std::string_view context, "
               "std::string_view text);\n"
               "\n"
               "// The translation of a message (UTF-8), or nothing.\n"
               "std::optional<std::string_view> message(std::string_view text);\n"
               "\n"
               "// How many texts of the screen and messages the catalogue holds.\n"
               "inline constexpr std::size_t kTextCount = " +
               count(false) +
               ";\n"
               "inline constexpr std::size_t kMessageCount = " +
               count(true) +
               ";\n"
               "\n"
               "}  // namespace " +
               ns + "\n";
    g.source =
        banner + "#include \"" + headerName +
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
        "// Each sorted by context, then by source, byte by byte.\n" +
        arrayOf(texts, false, "kTexts") + arrayOf(texts, true, "kMessages") +
        "\n"
        "template <class Table>\n"
        "std::optional<std::string_view> find(const Table& table, std::string_view "
        "context,\n"
        "                                     std::string_view text) {\n"
        "    const auto key = std::pair(context, text);\n"
        "    const auto it = std::lower_bound(\n"
        "        table.begin(), table.end(), key,\n"
        "        [](const Text& t, const auto& k) { return std::pair(t.context, t.source) < k; "
        "});\n"
        "    if (it == table.end() || it->context != context || it->source != text) return "
        "std::nullopt;\n"
        "    return it->translation;\n"
        "}\n"
        "\n"
        "}  // namespace\n"
        "\n"
        "std::optional<std::string_view> translate(std::string_view context, std::string_view "
        "text) {\n"
        "    return find(kTexts, context, text);\n"
        "}\n"
        "\n"
        "std::optional<std::string_view> message(std::string_view text) {\n"
        "    return find(kMessages, \"\", text);\n"
        "}\n"
        "\n"
        "}  // namespace " +
        ns + "\n";
    return g;
}

std::string pageTexts(const std::vector<Text>& texts, const std::string& language) {
    std::string page, manifest;
    for (const Text& t : texts) {
        if (!t.page) continue;
        const std::size_t space = t.context.find(' ');
        const std::string where = t.context.substr(0, space);
        const std::string key = space == std::string::npos ? "" : t.context.substr(space + 1);
        std::string& into = where == "manifest" ? manifest : page;
        into += std::string(into.empty() ? "\n    " : ",\n    ") + json(key) + ": " +
                json(t.translation);
    }
    return "{\n  \"lang\": " + json(language) + ",\n  \"texts\": {" + page +
           "\n  },\n  \"manifest\": {" + manifest + "\n  }\n}\n";
}

}  // namespace korvan::texts
