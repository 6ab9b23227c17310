#include "window/scaler.h"

#include <algorithm>
#include <cstring>

#include "window/picture.h"

namespace korvan::window {

std::vector<Scaler::Tap> Scaler::taps(int size, int source, int k) {
    // The source blown up k times is `big` pixels long; a pixel's centre
    // x + 1/2 falls on (x + 1/2) * big / size there, and a linear filter
    // blends the two blown-up pixels whose centres lie either side of it.
    const long long big = static_cast<long long>(source) * k;
    std::vector<Tap> t(static_cast<std::size_t>(size));
    for (int x = 0; x < size; ++x) {
        // In 256ths of a blown-up pixel (the nearest), from the first one's
        // centre; never negative, as big >= size.
        const long long at = (((2LL * x + 1) * big - size) * 256 + size) / (2LL * size);
        const long long i = std::min(at / 256, big - 1);
        const long long j = std::min(i + 1, big - 1);
        Tap& tap = t[static_cast<std::size_t>(x)];
        tap.a = static_cast<int>(i / k);
        tap.b = static_cast<int>(j / k);
        tap.weight = tap.a == tap.b ? 0 : static_cast<std::uint32_t>(at % 256);
    }
    return t;
}

Scaler::Scaler(Size size)
    : size_{std::max(1, size.w), std::max(1, size.h)},
      xs_(taps(size_.w, kPictureWidth, sharpFactors(size_).w)),
      ys_(taps(size_.h, kPictureHeight, sharpFactors(size_).h)) {}

void Scaler::span(const std::vector<Tap>& taps, int from, int to, int& first, int& end) {
    // The last source pixel that a tap uses grows with the tap, and so
    // does the first.
    const auto last = [](const Tap& t) { return t.weight != 0 ? t.b : t.a; };
    first = static_cast<int>(std::partition_point(taps.begin(), taps.end(),
                                                  [&](const Tap& t) { return last(t) < from; }) -
                             taps.begin());
    end = static_cast<int>(
        std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.a < to; }) -
        taps.begin());
    end = std::max(end, first);
}

Rect Scaler::reach(const Rect& changed) const {
    if (changed.w <= 0 || changed.h <= 0) return {};
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    span(xs_, changed.x, changed.x + changed.w, x0, x1);
    span(ys_, changed.y, changed.y + changed.h, y0, y1);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void Scaler::draw(const std::uint32_t* source, const Rect& part, std::uint32_t* out,
                  int pitch) const {
    if (part.w <= 0 || part.h <= 0) return;
    const Tap* xs = xs_.data() + part.x;
    // Two source rows smoothed across the part's columns, and which rows
    // they are: the rows a picture row blends are next to each other, and
    // come in order from one picture row to the next.
    int held[2] = {-1, -1};
    for (auto& r : rows_) r.resize(static_cast<std::size_t>(part.w));
    auto across = [&](int row, int keep) -> const std::uint32_t* {
        for (int s = 0; s < 2; ++s)
            if (held[s] == row) return rows_[s].data();
        const int s = held[0] == keep ? 1 : 0;
        held[s] = row;
        const std::uint32_t* in = source + static_cast<std::size_t>(row) * kPictureWidth;
        std::uint32_t* o = rows_[s].data();
        for (int x = 0; x < part.w; ++x)
            o[x] = xs[x].weight == 0 ? in[xs[x].a] : mix(in[xs[x].a], in[xs[x].b], xs[x].weight);
        return o;
    };
    for (int y = 0; y < part.h; ++y) {
        const Tap& t = ys_[static_cast<std::size_t>(part.y + y)];
        std::uint32_t* o = out + static_cast<std::size_t>(y) * pitch;
        const std::uint32_t* a = across(t.a, t.weight != 0 ? t.b : -1);
        if (t.weight == 0) {
            std::memcpy(o, a, static_cast<std::size_t>(part.w) * sizeof *o);
            continue;
        }
        const std::uint32_t* b = across(t.b, t.a);
        for (int x = 0; x < part.w; ++x) o[x] = a[x] == b[x] ? a[x] : mix(a[x], b[x], t.weight);
    }
}

}  // namespace korvan::window
