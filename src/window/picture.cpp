/*
 * Paints a text screen into a pixel buffer cell by cell, in palette colours made opaque at compile
 * time.
 */
#include "window/picture.h"

#include "console/glyphs.h"

namespace korvan::window {

namespace {

// The text colours as 0xFFRRGGBB.
constexpr vga::Colours kColours = [] {
    vga::Colours c{};
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = 0xFF000000u | vga::kPalette[i];
    return c;
}();

}  // namespace

void paint(const Screen& screen, std::vector<std::uint32_t>& pixels) {
    // A vector already of this size is not cleared; the cells are painted over the old picture.
    pixels.resize(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
    for (int row = 1; row <= Screen::kRows; ++row)
        for (int col = 1; col <= Screen::kCols; ++col)
            vga::paintCell(pixels.data(), col, row, screen.at(col, row), kColours);
}

}  // namespace korvan::window
