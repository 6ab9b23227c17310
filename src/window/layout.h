// Where the picture of the text screen goes in the window: its size at the
// chosen aspect, the largest that fits the window (or the largest whole
// multiple), centred on black, and the whole factors of the sharp first
// pass that it is drawn through.
#pragma once

#include <optional>

namespace korvan::window {

// The VGA monitor's 4:3, where a pixel of the 720x400 text mode stood 1.35
// times as tall as wide, or square pixels.
enum class Aspect { Monitor, Square };

struct Size {
    int w = 0, h = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The picture at scale 1: 720x540 at the monitor's aspect, 720x400 with
// square pixels. It is also the window's smallest size.
Size baseSize(Aspect aspect);

// The picture at the whole scale `n`.
Size scaledSize(Aspect aspect, int n);

// The largest whole scale whose picture fits in `room` (at least 1).
int fittingScale(Size room, Aspect aspect);

// The picture in a room of `room` pixels, centred: the largest that fits at
// the aspect, or with `integer` the largest whole multiple of the base size
// (at least the base, which then may stand out of the room on its sides).
Rect placePicture(Size room, Aspect aspect, bool integer);

// The window's size at its first start, when neither an option nor the last
// game gives one, on a desktop whose usable area is `usable`: with `integer`
// the largest whole scale that fits, else the largest picture that fits in
// nine tenths of it (room for the window's frame and a margin); never below
// the base size.
Size startingSize(Size usable, Aspect aspect, bool integer);

// The frame that a window manager puts around a window, in pixels.
struct Frame {
    int left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(const Frame&, const Frame&) = default;
};

// The room for a window's own area in the desktop's work area `usable` (the
// desktop less its panels) once `frame` is around it.
Rect roomInside(const Rect& usable, const Frame& frame);

// The window's size on opening, on a desktop whose usable area is `usable`
// and where `room` is left for the window's own area inside its frame: at
// the whole scale asked for, or the largest whole scale below it that fits
// the room; without one as startingSize gives it, but never larger than
// fits the room (never below the base size).
Size openingSize(Size usable, Size room, Aspect aspect, bool integer, std::optional<int> scale);

// A window of `size` with `frame` around it centred in the desktop's work
// area `usable`: the rectangle of its frame. A window manager puts a window
// that asks for a place before it is shown with its frame's top-left corner
// there.
Rect centredFrame(const Rect& usable, const Frame& frame, Size size);

// The first pass of the sharp drawing: the 720x400 picture blown up by whole
// factors, the smallest at or above `picture` on each axis, without any
// smoothing; the second pass scales that down to the picture's size with
// smoothing, which blurs no more than one pixel at a glyph's edge. Where a
// factor already gives the picture's size exactly, that axis is not
// smoothed at all.
Size sharpFactors(Size picture);

}  // namespace korvan::window
