// The picture of the text screen as the VGA adapter put it out: 720x400
// pixels, each cell the 9x16 glyph of its byte in the cell's two colours.
#pragma once

#include <cstdint>
#include <vector>

#include "console/screen.h"

namespace korvan::window {

inline constexpr int kPictureWidth = Screen::kCols * 9;    // 720
inline constexpr int kPictureHeight = Screen::kRows * 16;  // 400

// Draws `screen` into `pixels` (kPictureWidth x kPictureHeight, row by row,
// each pixel 0xFFRRGGBB). A visible cursor is the adapter's underline: pixel
// rows 13 and 14 of its cell in the cell's text colour.
void paint(const Screen& screen, std::vector<std::uint32_t>& pixels);

}  // namespace korvan::window
