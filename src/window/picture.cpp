#include "window/picture.h"

#include "console/glyphs.h"

namespace korvan::window {

void paint(const Screen& screen, std::vector<std::uint32_t>& pixels) {
    pixels.resize(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
    const int cursorCol = screen.windowLeft() + screen.whereX() - 1;
    const int cursorRow = screen.windowTop() + screen.whereY() - 1;
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int col = 1; col <= Screen::kCols; ++col) {
            const Cell& cell = screen.at(col, row);
            const std::uint32_t fg = 0xFF000000u | vga::kPalette[cell.fg()];
            const std::uint32_t bg = 0xFF000000u | vga::kPalette[cell.bg()];
            const bool cursor = screen.cursorVisible() && col == cursorCol && row == cursorRow;
            std::uint32_t* origin =
                pixels.data() +
                static_cast<std::size_t>(row - 1) * vga::kCellHeight * kPictureWidth +
                static_cast<std::size_t>(col - 1) * vga::kCellWidth;
            for (int y = 0; y < vga::kCellHeight; ++y) {
                const std::uint16_t bits = (cursor && (y == 13 || y == 14))
                                               ? std::uint16_t{0x1FF}
                                               : vga::cellRow(cell.ch, y);
                std::uint32_t* line = origin + static_cast<std::size_t>(y) * kPictureWidth;
                for (int x = 0; x < vga::kCellWidth; ++x)
                    line[x] = (bits >> (vga::kCellWidth - 1 - x)) & 1 ? fg : bg;
            }
        }
    }
}

}  // namespace korvan::window
