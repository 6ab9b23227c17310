// The picture of the text screen at its size in the window, drawn on the
// processor: the font's pixels blown up by the whole factors at or above
// the size (layout.h's sharpFactors) and smoothed down from there, as a
// linear filter samples the blown-up picture at each pixel's centre. Each
// pixel is worked out straight from the 720x400 picture, so that any part
// of it can be drawn again on its own and comes out as it does in the whole.
#pragma once

#include <cstdint>
#include <vector>

#include "window/layout.h"

namespace korvan::window {

class Scaler {
public:
    // For a picture of `size` pixels (at least 1x1).
    explicit Scaler(Size size);

    Size size() const { return size_; }

    // The part of the picture (in its own pixels) that the pixels of the
    // 720x400 picture in `changed` show in; empty when `changed` is.
    Rect reach(const Rect& changed) const;

    // Draws `part` of the picture (in its own pixels, inside it) from
    // `source` (720x400 pixels, row by row) into `out`, which holds the
    // part's top-left pixel, `pitch` pixels a row. Pixels are 32 bits of
    // four 8-bit channels in any order; every channel is smoothed alike.
    void draw(const std::uint32_t* source, const Rect& part, std::uint32_t* out, int pitch) const;

private:
    // Where a pixel of the picture samples the source along one axis: at
    // pixel `a`, blended with `b` by `weight` 256ths.
    struct Tap {
        int a = 0, b = 0;
        std::uint32_t weight = 0;  // 0: `a` alone
    };
    // The taps of `size` pixels from `source` ones blown up `k` times.
    static std::vector<Tap> taps(int size, int source, int k);
    // The first and one past the last of `taps` that use source pixels in
    // [from, to).
    static void span(const std::vector<Tap>& taps, int from, int to, int& first, int& end);

    Size size_;
    std::vector<Tap> xs_, ys_;
    // Source rows smoothed across, for the columns being drawn.
    mutable std::vector<std::uint32_t> rows_[2];
};

// The two pixels `p` and `q` mixed with `weight` 256ths of `q`, channel by
// channel, rounded.
constexpr std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    // Bytes 0 and 2, then 1 and 3, each in a 16-bit lane of its own, with a
    // half for the rounding.
    const std::uint32_t low =
        (((p & 0x00FF00FFu) * keep + (q & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t high =
        (((p >> 8) & 0x00FF00FFu) * keep + ((q >> 8) & 0x00FF00FFu) * weight + 0x00800080u) &
        0xFF00FF00u;
    return low | high;
}

}  // namespace korvan::window
