// The picture at its size in the window: what changed on the text screen,
// and the picture's parts drawn again alone against the whole drawn anew.
#include "window/scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "window/picture.h"

namespace korvan::window {
namespace {

using Pixels = std::vector<std::uint32_t>;

// The picture of `screen`, 720x400.
Pixels pictureOf(const Screen& screen) {
    Pixels p(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
    paint(screen, kWholePicture, kColours, p.data());
    return p;
}

Pixels drawn(const Scaler& s, const Pixels& source) {
    Pixels out(static_cast<std::size_t>(s.size().w) * s.size().h);
    s.draw(source.data(), {0, 0, s.size().w, s.size().h}, out.data(), s.size().w);
    return out;
}

// A screen with text and frames in several colours.
Screen busyScreen() {
    Screen s;
    for (int row = 1; row <= Screen::kRows; ++row)
        for (int col = 1; col <= Screen::kCols; ++col)
            s.at(col, row) = {
                static_cast<std::uint8_t>(row % 3 == 0 ? 0xB0 : 'A' + (col + row) % 26),
                static_cast<std::uint8_t>((col + 2 * row) % 128)};
    s.at(1, 1) = {0xDA, 0x07};
    s.at(80, 25) = {0xD9, 0x1F};
    return s;
}

TEST(ChangedAreas, EachRunOfChangedRowsIsOneRectangleOfWholeCells) {
    const Screen before = busyScreen();
    EXPECT_TRUE(changedAreas(before, before).empty());
    Screen now = before;
    now.at(5, 2).ch = '!';   // row 2, column 5 alone
    now.at(10, 7).ch = '?';  // rows 7 and 8, columns 3 to 10
    now.at(3, 8).attr = 0x4E;
    now.at(30, 20).ch = '<';  // row 20, columns 30 to 60
    now.at(60, 20).ch = '>';
    now.at(80, 25).ch = ' ';  // the last cell
    const std::vector<Rect> want = {
        {4 * 9, 1 * 16, 9, 16},
        {2 * 9, 6 * 16, 8 * 9, 2 * 16},
        {29 * 9, 19 * 16, 31 * 9, 16},
        {79 * 9, 24 * 16, 9, 16},
    };
    EXPECT_EQ(changedAreas(before, now), want);
}

TEST(Scaler, ThePartsThatChangedDrawnAloneGiveTheWholePictureOfTheNewScreen) {
    const Screen before = busyScreen();
    Screen now = before;
    for (int col = 20; col <= 45; ++col) now.at(col, 12) = {'x', 0x1E};
    now.at(1, 1) = {0xC4, 0x70};
    now.at(80, 13).ch = '#';
    now.at(1, 25) = {0xDB, 0x0C};
    const Pixels old = pictureOf(before);
    const Pixels fresh = pictureOf(now);
    // Whole scales and smoothed sizes at both aspects, and a window smaller
    // than the text mode's picture.
    for (const Size size : {Size{720, 400}, Size{1440, 800}, Size{720, 540}, Size{1055, 791},
                            Size{1920, 1440}, Size{2560, 1422}, Size{400, 300}}) {
        const Scaler s(size);
        Pixels shown = drawn(s, old);
        for (const Rect& area : changedAreas(before, now)) {
            const Rect part = s.reach(area);
            ASSERT_GT(part.w, 0);
            s.draw(fresh.data(), part, shown.data() + part.y * size.w + part.x, size.w);
        }
        const Pixels whole = drawn(s, fresh);
        for (std::size_t i = 0; i < whole.size(); ++i)
            ASSERT_EQ(shown[i], whole[i])
                << size.w << "x" << size.h << ": pixel " << i % size.w << "," << i / size.w;
    }
}

TEST(Scaler, AtWholeScalesEveryPixelIsItsFontPixel) {
    const Pixels source = pictureOf(busyScreen());
    for (const int k : {1, 2, 3}) {
        const Scaler s({kPictureWidth * k, kPictureHeight * k});
        const Pixels out = drawn(s, source);
        for (int y = 0; y < s.size().h; ++y)
            for (int x = 0; x < s.size().w; ++x)
                ASSERT_EQ(out[static_cast<std::size_t>(y) * s.size().w + x],
                          source[static_cast<std::size_t>(y / k) * kPictureWidth + x / k])
                    << "scale " << k << " at " << x << "," << y;
    }
}

// Each pixel of a smoothed picture against the picture blown up by its
// whole factors and sampled at the pixel's centre by a linear filter, as a
// renderer would, worked out here in floating point.
TEST(Scaler, EachPixelIsTheBlownUpPictureSampledAtItsCentre) {
    const Pixels source = pictureOf(busyScreen());
    // Along one axis of `n` font pixels shown `size` long: the two font
    // pixels that `out` samples and the weight of the second.
    auto sample = [](int out, int size, int n, int& a, int& b) {
        const int k = (size + n - 1) / n;
        const double at = (out + 0.5) * n * k / size - 0.5;
        const int i = static_cast<int>(std::floor(at));
        a = std::min(i, n * k - 1) / k;
        b = std::min(i + 1, n * k - 1) / k;
        return at - i;
    };
    for (const Size size : {Size{1055, 791}, Size{1296, 972}, Size{400, 300}}) {
        const Pixels out = drawn(Scaler(size), source);
        for (int y = 0; y < size.h; ++y) {
            int ya = 0, yb = 0;
            const double fy = sample(y, size.h, kPictureHeight, ya, yb);
            for (int x = 0; x < size.w; ++x) {
                int xa = 0, xb = 0;
                const double fx = sample(x, size.w, kPictureWidth, xa, xb);
                const auto at = [&](int sx, int sy, int shift) {
                    return static_cast<double>(
                        (source[static_cast<std::size_t>(sy) * kPictureWidth + sx] >> shift) &
                        0xFF);
                };
                const std::uint32_t got = out[static_cast<std::size_t>(y) * size.w + x];
                for (const int shift : {0, 8, 16}) {
                    const double top = at(xa, ya, shift) * (1 - fx) + at(xb, ya, shift) * fx;
                    const double bottom = at(xa, yb, shift) * (1 - fx) + at(xb, yb, shift) * fx;
                    const double want = top * (1 - fy) + bottom * fy;
                    ASSERT_NEAR(static_cast<double>((got >> shift) & 0xFF), want, 2.0)
                        << size.w << "x" << size.h << " at " << x << "," << y;
                }
            }
        }
    }
}

// Columns of black and white two font pixels wide: smoothed to a size above
// the text mode's, a blend stands only where two font pixels meet, one
// pixel at each edge (never two side by side), and halfway grey is what
// halfway means.
TEST(Scaler, SmoothingBlendsNoMoreThanOnePixelAtAnEdge) {
    Pixels stripes(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
    for (std::size_t i = 0; i < stripes.size(); ++i)
        stripes[i] = (i % kPictureWidth) / 2 % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    for (const int width : {1055, 1296, 1920}) {
        const Scaler s({width, 400});
        const Pixels out = drawn(s, stripes);
        int blends = 0;
        bool lastBlended = false;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = out[static_cast<std::size_t>(x)];
            const bool blended = p != 0xFF000000u && p != 0xFFFFFFFFu;
            EXPECT_FALSE(blended && lastBlended) << width << ": at " << x;
            const std::uint32_t grey = p & 0xFF;
            EXPECT_EQ(p, 0xFF000000u | grey << 16 | grey << 8 | grey) << width << ": at " << x;
            blends += blended;
            lastBlended = blended;
        }
        EXPECT_LT(blends, kPictureWidth / 2) << width;
    }
    EXPECT_EQ(mix(0xFF000000u, 0xFFFFFFFFu, 128), 0xFF808080u);
    EXPECT_EQ(mix(0x12345678u, 0x9ABCDEF0u, 0), 0x12345678u);
}

}  // namespace
}  // namespace korvan::window
