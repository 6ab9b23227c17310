// The game's icon for the desktop's title bar and task list, at the sizes
// that desktops ask for, built from the game's scalable icon.
#pragma once

#include <cstdint>
#include <vector>

namespace korvan::window {

struct IconImage {
    int width, height;
    const std::uint32_t* argb;  // width * height pixels, row by row, 0xAARRGGBB
};

// From the smallest up; empty when the build had no way to draw the icon.
extern const std::vector<IconImage> kIcons;

}  // namespace korvan::window
