// The sixteen text colours of the VGA adapter, for the fronts that show them
// as they were: the window, the web page and a terminal of 24-bit colour.
#pragma once

#include <cstdint>

namespace korvan::vga {

// The sixteen text colours as 0xRRGGBB.
inline constexpr std::uint32_t kPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace korvan::vga
