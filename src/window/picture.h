// The picture of the text screen as the VGA adapter put it out: 720x400
// pixels, each cell the 9x16 glyph of its byte in the cell's two colours.
#pragma once

#include <cstdint>
#include <vector>

#include "console/glyphs.h"
#include "console/screen.h"

namespace korvan::window {

inline constexpr int kPictureWidth = vga::kPictureWidth;    // 720
inline constexpr int kPictureHeight = vga::kPictureHeight;  // 400

// Draws `screen` into `pixels` (kPictureWidth x kPictureHeight, row by row,
// each pixel 0xFFRRGGBB). The game never shows the text cursor, and it is
// not drawn.
void paint(const Screen& screen, std::vector<std::uint32_t>& pixels);

}  // namespace korvan::window
