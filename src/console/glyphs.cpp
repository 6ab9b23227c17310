/*
 * Draws one text cell into a pixel buffer, choosing text or background colour by each bit of the
 * glyph's rows.
 */
#include "console/glyphs.h"

namespace korvan::vga {

void paintCell(std::uint32_t* picture, int col, int row, const Cell& cell, const Colours& colours) {
    const std::uint32_t fg = colours[cell.fg()];
    const std::uint32_t bg = colours[cell.bg()];
    std::uint32_t* line = picture +
                          static_cast<std::size_t>(row - 1) * kCellHeight * kPictureWidth +
                          static_cast<std::size_t>(col - 1) * kCellWidth;
    for (int y = 0; y < kCellHeight; ++y, line += kPictureWidth) {
        const std::uint16_t bits = cellRow(cell.ch, y);
        // Column 0 tests bit 8 and column 8 tests bit 0.
        for (int x = 0; x < kCellWidth; ++x) line[x] = (bits >> (kCellWidth - 1 - x)) & 1 ? fg : bg;
    }
}

}  // namespace korvan::vga
