/*
 * Looks texts up in the catalogue in force and does the string work around them. Both kinds of
 * lookup go through current() on every call, so a change of edition or override shows at the next
 * one. fill() and linesOf() consult no catalogue and work on whatever text they are given.
 */
#include "language/texts.h"

#include <atomic>

#include "language/catalogues.h"

namespace korvan {

namespace {

// Set once before the game starts and read from then on, also by the
// window's voice on its own thread.
std::atomic<const Catalogue*> gOverride{nullptr};

const Catalogue* current() {
    // An override wins over the edition; without one the result may still be null, which the
    // lookups must test for.
    if (const Catalogue* c = gOverride.load(std::memory_order_relaxed)) return c;
    return catalogueOf(edition());
}

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

void useCatalogue(const Catalogue* catalogue) {
    // Only the pointer is kept, so the catalogue must outlive its use here.
    gOverride.store(catalogue, std::memory_order_relaxed);
}

std::string_view gameText(std::string_view slovak) { return gameText({}, slovak); }

std::string_view gameText(std::string_view context, std::string_view slovak) {
    const Catalogue* c = current();
    if (c == nullptr || c->screen == nullptr) return slovak;
    return c->screen(context, slovak).value_or(slovak);
}

std::string_view message(std::string_view slovak) {
    const Catalogue* c = current();
    if (c == nullptr || c->message == nullptr) return slovak;
    return c->message(slovak).value_or(slovak);
}

std::string fill(std::string_view text, Fillers values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '{') {
            std::size_t j = i + 1;
            while (j < text.size() && isNameChar(text[j])) ++j;
            // At least one name character and a closing brace are needed, so "{}" is plain text.
            // For "{day}" at i = 0, j stops at 4 and the name is the 3 characters from index 1.
            if (j > i + 1 && j < text.size() && text[j] == '}') {
                const std::string_view name = text.substr(i + 1, j - i - 1);
                bool filled = false;
                for (const auto& [key, value] : values)
                    if (key == name) {
                        // The value goes straight to the output and is not scanned again, so
                        // braces inside it stay as they are.
                        out += value;
                        filled = true;
                        break;
                    }
                if (filled) {
                    i = j + 1;
                    continue;
                }
            }
        }
        // Only this one character is copied, so after an unmatched brace the scan resumes right
        // behind it: "{{day}" gives "{" and the value.
        out += text[i++];
    }
    return out;
}

std::vector<std::string_view> linesOf(std::string_view paragraph) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t nl = paragraph.find('\n');
        // Without a line feed nl is npos and the rest is taken whole. An empty paragraph therefore
        // gives one empty line, and "a\n" gives "a" and an empty one.
        lines.push_back(paragraph.substr(0, nl));
        if (nl == std::string_view::npos) break;
        paragraph.remove_prefix(nl + 1);
    }
    return lines;
}

}  // namespace korvan
