// Small helpers the story's scenes share for writing their texts.
#pragma once

#include <initializer_list>
#include <string_view>

#include "console/console.h"

namespace korvan::story {

// Writes the lines one per row from (column, firstRow) downward, each
// followed by a line end.
inline void writeLines(Console& con, int column, int firstRow,
                       std::initializer_list<std::string_view> lines) {
    int row = firstRow;
    for (std::string_view line : lines) con.writeLnAt(column, row++, line);
}

}  // namespace korvan::story
