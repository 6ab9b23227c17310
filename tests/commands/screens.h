// Reading the screens of the object commands in tests.
#pragma once

#include <string>

#include "console/kamenicky.h"
#include "console/screen.h"

namespace korvan::test {

// Columns `from` to `to` of a screen row as UTF-8, trailing blanks cut.
inline std::string cols(const Screen& screen, int row, int from, int to) {
    std::string bytes = screen.rowBytes(row).substr(static_cast<std::size_t>(from - 1),
                                                    static_cast<std::size_t>(to - from + 1));
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    return kam::toUtf8(bytes);
}

// Row r of the choice dialog's window (screen columns 10-71, rows 3-20).
inline std::string dialogRow(const Screen& screen, int r) { return cols(screen, r + 2, 10, 71); }

// Row r of the examine box (screen columns 3-78, rows 12-16).
inline std::string boxRow(const Screen& screen, int r) { return cols(screen, r + 11, 3, 78); }

// A screen row of the message box or the use text area: columns 3-78.
inline std::string textRow(const Screen& screen, int row) { return cols(screen, row, 3, 78); }

// True when the cells of a row from `from` to `to` are all light shade.
inline bool shaded(const Screen& screen, int row, int from = 1, int to = 80) {
    for (int c = from; c <= to; ++c)
        if (screen.at(c, row).ch != 0xB0) return false;
    return true;
}

inline bool blankRow(const Screen& screen, int row) {
    return screen.rowBytes(row) == std::string(80, ' ');
}

}  // namespace korvan::test
