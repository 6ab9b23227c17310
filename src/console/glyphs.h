// The text screen as a VGA adapter showed it: cells of 9x16 pixels, the 8x16
// glyph of each byte with a ninth column, and the sixteen text colours.
// Shared by the fronts that draw pixels.
#pragma once

#include <array>
#include <cstdint>

#include "console/screen.h"
#include "console/vga_palette.h"

namespace korvan::vga {

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 16;

// The 8x16 glyph of each Kamenický byte, one byte a pixel row, the leftmost
// pixel in the high bit. Built from the font at build time.
extern const std::uint8_t kFont[256][16];

// Row `row` of the 9-pixel cell of byte `b`, the leftmost pixel in bit 8.
// The line-drawing bytes 0xC0-0xDF repeat their eighth column into the
// ninth, so that frames join; every other glyph has a blank ninth column.
constexpr std::uint16_t cellRow(std::uint8_t b, int row) {
    const std::uint16_t bits = static_cast<std::uint16_t>(kFont[b][row] << 1);
    return (b >= 0xC0 && b <= 0xDF) ? static_cast<std::uint16_t>(bits | ((bits >> 1) & 1)) : bits;
}

// The picture of the whole text screen: 720x400 pixels.
inline constexpr int kPictureWidth = Screen::kCols * kCellWidth;
inline constexpr int kPictureHeight = Screen::kRows * kCellHeight;

// The sixteen text colours in a picture's own pixel format.
using Colours = std::array<std::uint32_t, 16>;

// Draws the cell at (col, row) (1-based) into `picture`, kPictureWidth x
// kPictureHeight pixels row by row: the cell's glyph in its text colour on
// its background colour, both taken from `colours`.
void paintCell(std::uint32_t* picture, int col, int row, const Cell& cell, const Colours& colours);

}  // namespace korvan::vga
