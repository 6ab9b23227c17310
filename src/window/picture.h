// The picture of the text screen as the VGA adapter put it out: 720x400
// pixels, each cell the 9x16 glyph of its byte in the cell's two colours;
// and which parts of it a new screen changes.
#pragma once

#include <cstdint>
#include <vector>

#include "console/glyphs.h"
#include "console/screen.h"
#include "window/layout.h"

namespace korvan::window {

inline constexpr int kPictureWidth = vga::kPictureWidth;    // 720
inline constexpr int kPictureHeight = vga::kPictureHeight;  // 400

// The sixteen text colours as the picture's pixels, 0xFFRRGGBB.
inline constexpr vga::Colours kColours = [] {
    vga::Colours c{};
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = 0xFF000000u | vga::kPalette[i];
    return c;
}();

// Draws the cells of `screen` that lie in `area` (of the picture, in whole
// cells) into `pixels` (kPictureWidth x kPictureHeight, row by row), in
// `colours`. The game never shows the text cursor, and it is not drawn.
void paint(const Screen& screen, const Rect& area, const vga::Colours& colours,
           std::uint32_t* pixels);

// The whole picture, in whole cells.
inline constexpr Rect kWholePicture{0, 0, kPictureWidth, kPictureHeight};

// Where the picture of `now` differs from that of `before`: for each run of
// text rows that changed, one rectangle of whole cells over the columns that
// changed in them. Empty when the screens are alike.
std::vector<Rect> changedAreas(const Screen& before, const Screen& now);

}  // namespace korvan::window
