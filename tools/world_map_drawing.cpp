// The map of the world as a Graphviz graph, for the authors.
#include "console/kamenicky.h"
#include "world_check.h"

namespace korvan::worldcheck {

namespace {

// Graphviz text: quotes and backslashes escaped.
std::string quoted(const std::string& utf8) {
    // A line break becomes a backslash and an n, which Graphviz shows as a new line in the label.
    // The pair goes straight to the result, so its backslash is not doubled by the escaping below.
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A node's label: the first sentence of the description, or its first words
// when the sentence is long.
std::string shortLabel(const std::string& kamenicky) {
    // The cutting is done on Kamenický bytes, one per character, so it cannot split a letter as it
    // could in UTF-8; the conversion therefore comes last.
    constexpr std::size_t kMax = 32;
    std::string text = kamenicky;
    // A sentence ends at ". " after a word of two letters or more ("M. R."
    // are initials).
    for (std::size_t stop = text.find(". "); stop != std::string::npos && stop < kMax;
         stop = text.find(". ", stop + 1)) {
        // For "M. R. " the first stop is at 1 and the second at 4 with a blank at 2, so both are
        // passed over.
        if (stop >= 2 && text[stop - 2] != ' ') {
            text.resize(stop + 1);
            break;
        }
    }
    if (text.size() > kMax) {
        // A space at index 32 still counts, which keeps 32 whole characters. With no space from 16
        // on, the word itself is cut at 32; the dots come on top.
        std::size_t cut = text.rfind(' ', kMax);
        if (cut == std::string::npos || cut < kMax / 2) cut = kMax;
        text = text.substr(0, cut) + "...";
    }
    return kam::toUtf8(text);
}

}  // namespace

// Needs a report that checkMap has filled: the city sets decide which frame a node is drawn in.
void writeMap(const Report& r, std::ostream& out) {
    out << "// The world of Organizácia Korvan 2: render with \"dot -Tsvg\".\n"
           "// Each end of an edge names the direction that leads along it from there:\n"
           "// S sever, J juh, V východ, Z západ. Red edges lead to death, dashed ones\n"
           "// lead one way only.\n";
    out << "digraph korvan2 {\n"
           "  graph [fontname=\"DejaVu Sans\", rankdir=LR];\n"
           "  node [shape=box, fontname=\"DejaVu Sans\", fontsize=10];\n"
           "  edge [fontname=\"DejaVu Sans\", fontsize=9, arrowsize=0.6];\n";
    auto node = [&](int n, const Place& p) {
        out << "    " << n
            << " [label=" << quoted(std::to_string(n) + "\n" + shortLabel(p.firstLine));
        if (r.deadly.count(n)) out << ", shape=octagon, color=red, fontcolor=red";
        if (namedPlace(n)) out << ", penwidth=2.5";
        out << "];\n";
    };
    // Graphviz draws a frame around a subgraph only when its name begins with "cluster", so the
    // ids must keep that prefix.
    auto cluster = [&](const char* id, const char* label, const std::set<int>& members) {
        out << "  subgraph " << id << " {\n    label=" << quoted(label) << ";\n";
        for (int n : members)
            if (r.places.count(n)) node(n, r.places.at(n));
        out << "  }\n";
    };
    cluster("cluster_bratislava", "Bratislava", r.bratislava);
    cluster("cluster_moskva", "Moskva", r.moscow);
    for (const auto& [n, p] : r.places)
        if (!r.bratislava.count(n) && !r.moscow.count(n)) node(n, p);

    for (const auto& [n, p] : r.places) {
        for (std::size_t d = 0; d < 4; ++d) {
            const int to = p.exits[d];
            if (!leadsTo(to) || !r.places.count(to)) continue;
            const auto back = r.places.at(to).exits;
            // Two-way means that the opposite exit leads back: 5 east to 6 and 6 west to 5 give
            // one line, drawn from 5. If 6 returned by its north exit instead, each way would get
            // its own one-way edge.
            const bool twoWay = back[static_cast<std::size_t>(kOpposite[d])] == n;
            if (twoWay && to < n) continue;  // drawn from the other end
            out << "  " << n << " -> " << to << " [taillabel=" << quoted(kDirectionLetters[d]);
            if (twoWay)
                out << ", headlabel="
                    << quoted(kDirectionLetters[static_cast<std::size_t>(kOpposite[d])])
                    << ", dir=none";
            else if (r.deadly.count(to))
                out << ", color=red";
            else
                out << ", style=dashed";
            out << "];\n";
        }
    }
    out << "}\n";
}

}  // namespace korvan::worldcheck
