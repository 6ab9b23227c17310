/*
 * Checks a screen against a stored text file, or writes that file from the screen. matchesGolden
 * builds the path, then either saves what textOf returns and fails, or has read parse the file and
 * gathers the differences into one message. textOf and read share one format, with the row labels
 * from rowLabel, so a change to the format must be made in both. When read can't open or parse the
 * file, it returns nothing and puts the reason in error, which becomes the failure message.
 */
#include "golden.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace korvan::test {

namespace {

struct Golden {
    std::array<std::string, Screen::kRows> rows{};
    std::optional<std::uint8_t> attr;  // every cell's colours, when they matter
};

// Pads the number to two places, so the labels of rows 1 to 25 all have three characters: " 7|",
// "12|".
std::string rowLabel(int row) { return (row < 10 ? " " : "") + std::to_string(row) + "|"; }

// The colours of every cell, or none when they differ from cell to cell.
std::optional<std::uint8_t> uniformAttr(const Screen& screen) {
    const std::uint8_t attr = screen.at(1, 1).attr;
    for (int r = 1; r <= Screen::kRows; ++r)
        for (int c = 1; c <= Screen::kCols; ++c)
            if (screen.at(c, r).attr != attr) return std::nullopt;
    return attr;
}

// A screen of mixed colours gets no colour line, so a later comparison with the file checks its
// text alone.
std::string textOf(const Screen& screen, const std::string& name) {
    std::string out = "# " + name + "\n";
    if (const auto attr = uniformAttr(screen))
        out += "colours: " + std::to_string(*attr & 0x0F) + " on " +
               std::to_string((*attr >> 4) & 0x07) + "\n";
    for (int r = 1; r <= Screen::kRows; ++r) out += rowLabel(r) + screen.rowText(r) + "\n";
    return out;
}

std::optional<Golden> read(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "no golden screen " + file;
        return std::nullopt;
    }
    Golden g;
    int next = 1;
    for (std::string line; std::getline(in, line);) {
        // A blank screen row is still stored with its label, so an empty line is no row and leaves
        // next as it is.
        if (line.empty() || line[0] == '#') continue;
        if (line.starts_with("colours: ")) {
            int fg = -1, bg = -1;
            if (std::sscanf(line.c_str(), "colours: %d on %d", &fg, &bg) != 2 || fg < 0 ||
                fg > 15 || bg < 0 || bg > 7) {
                error = file + ": a colour line reads \"colours: <0-15> on <0-7>\": " + line;
                return std::nullopt;
            }
            // The foreground goes in the low four bits and the background in the three above, the
            // way textOf takes them apart: 0 on 7 gives 0x70.
            g.attr = static_cast<std::uint8_t>(fg | (bg << 4));
            continue;
        }
        const std::string label = rowLabel(next);
        // Rows must come in order with none left out or repeated. The bound refuses a 26th row
        // even when its label is right.
        if (next > Screen::kRows || !line.starts_with(label)) {
            error = file + ": row " + std::to_string(next) + " expected, not: " + line;
            return std::nullopt;
        }
        g.rows[static_cast<std::size_t>(next - 1)] = line.substr(label.size());
        ++next;
    }
    // next is one past the last row read: a file that stops after row 24 leaves it at 25 and is
    // refused.
    if (next != Screen::kRows + 1) {
        error = file + ": " + std::to_string(next - 1) + " rows instead of 25";
        return std::nullopt;
    }
    return g;
}

}  // namespace

::testing::AssertionResult matchesGolden(const Screen& screen, const std::string& folder,
                                         const std::string& name) {
    const std::string file =
        std::string(KORVAN2_SOURCE_DIR) + "/tests/" + folder + "/screens/" + name + ".txt";
    if (const char* write = std::getenv("KORVAN2_WRITE_GOLDEN"); write && *write == '1') {
        std::ofstream(file) << textOf(screen, name);
        return ::testing::AssertionFailure() << "wrote " << file << ": look at it, then run again";
    }
    std::string error;
    const std::optional<Golden> golden = read(file, error);
    if (!golden) return ::testing::AssertionFailure() << error;
    std::ostringstream diff;
    for (int r = 1; r <= Screen::kRows; ++r) {
        const std::string& want = golden->rows[static_cast<std::size_t>(r - 1)];
        const std::string got = screen.rowText(r);
        if (got != want)
            diff << "\n row " << r << ":\n   shown  |" << got << "\n   golden |" << want;
    }
    if (golden->attr) {
        for (int r = 1; r <= Screen::kRows; ++r)
            for (int c = 1; c <= Screen::kCols; ++c)
                if (screen.at(c, r).attr != *golden->attr) {
                    diff << "\n the colours of (" << c << "," << r << ") are "
                         << int(screen.at(c, r).attr) << ", not " << int(*golden->attr);
                    // The first wrong cell is enough for the message; moving r past the last row
                    // ends the outer loop, which break alone would not.
                    r = Screen::kRows + 1;
                    break;
                }
    }
    if (diff.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " differs:" << diff.str();
}

}  // namespace korvan::test
