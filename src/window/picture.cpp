/*
 * Works on the text screen in whole character cells: one function finds the pixel rectangles where
 * two screens differ, the other paints the cells of such a rectangle into a pixel buffer.
 * Repainting the rectangles from the new screen brings the picture up to date.
 */
#include "window/picture.h"

#include <algorithm>

namespace korvan::window {

using vga::kCellHeight;
using vga::kCellWidth;

void paint(const Screen& screen, const Rect& area, const vga::Colours& colours,
           std::uint32_t* pixels) {
    // Pixels count from 0, rows and columns from 1. An area starting 2 cells down and 3 cells high
    // gives rows 3 to 5; its edges must lie on cell borders, or a partly covered last cell is left
    // out.
    const int firstRow = area.y / kCellHeight + 1, lastRow = (area.y + area.h) / kCellHeight;
    const int firstCol = area.x / kCellWidth + 1, lastCol = (area.x + area.w) / kCellWidth;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col)
            vga::paintCell(pixels, col, row, screen.at(col, row), colours);
}

std::vector<Rect> changedAreas(const Screen& before, const Screen& now) {
    std::vector<Rect> areas;
    bool inRun = false;
    for (int row = 1; row <= Screen::kRows; ++row) {
        int first = 0, last = 0;
        for (int col = 1; col <= Screen::kCols; ++col) {
            if (before.at(col, row) == now.at(col, row)) continue;
            // Columns start at 1, so 0 means that no change has been found in this row.
            if (first == 0) first = col;
            last = col;
        }
        if (first == 0) {
            // An unchanged row ends the run, so the next changed row starts a new rectangle.
            inRun = false;
            continue;
        }
        const Rect cells{(first - 1) * kCellWidth, (row - 1) * kCellHeight,
                         (last - first + 1) * kCellWidth, kCellHeight};
        if (!inRun) {
            areas.push_back(cells);
            inRun = true;
            continue;
        }
        Rect& run = areas.back();
        const int left = std::min(run.x, cells.x);
        const int right = std::max(run.x + run.w, cells.x + cells.w);
        // Changes in columns 5-10 of one row and 8-20 of the next become one rectangle over
        // columns 5-20, two rows high.
        run = {left, run.y, right - left, run.h + kCellHeight};
    }
    return areas;
}

}  // namespace korvan::window
