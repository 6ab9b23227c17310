/*
 * Pure arithmetic on sizes in pixels, with no state and no calls to a window system. The base size
 * of the aspect is the unit that the scales multiply and the floor under window sizes. One
 * placement routine fits the picture into a room, and the window's starting and opening sizes are
 * derived from it.
 */
#include "window/layout.h"

#include <algorithm>

#include "window/picture.h"

namespace korvan::window {

namespace {

// The whole number nearest to a / b, for positive b.
int roundedQuotient(long long a, long long b) { return static_cast<int>((2 * a + b) / (2 * b)); }

// The smallest whole number at or above a / b, for a >= 0, b > 0.
int ceilQuotient(int a, int b) { return (a + b - 1) / b; }

}  // namespace

Size baseSize(Aspect aspect) {
    // 400 lines of the text mode filled the height of a 4:3 screen as wide
    // as 720 pixels: 720 * 3 / 4 = 540.
    return aspect == Aspect::Monitor ? Size{kPictureWidth, kPictureWidth * 3 / 4}
                                     : Size{kPictureWidth, kPictureHeight};
}

Size scaledSize(Aspect aspect, int n) {
    const Size b = baseSize(aspect);
    return {b.w * n, b.h * n};
}

int fittingScale(Size room, Aspect aspect) {
    const Size b = baseSize(aspect);
    // The tighter axis decides: 1920x1080 at 4:3 gives min(2, 2) = 2. A room below the base size
    // divides to 0, which is raised to 1.
    return std::max(1, std::min(room.w / b.w, room.h / b.h));
}

Rect placePicture(Size room, Aspect aspect, bool integer) {
    Size p;
    if (integer) {
        p = scaledSize(aspect, fittingScale(room, aspect));
    } else {
        // Comparing cross products avoids a rounded ratio, and long long keeps them from
        // overflowing. For 1920x1080 at 4:3 the room is the wider, so the height stays 1080 and
        // the width becomes 1080 * 720 / 540 = 1440, placed at x = 240.
        const Size b = baseSize(aspect);
        // As wide as the room when the room is no wider than the aspect,
        // else as tall.
        if (static_cast<long long>(room.w) * b.h <= static_cast<long long>(room.h) * b.w)
            p = {room.w, roundedQuotient(static_cast<long long>(room.w) * b.h, b.w)};
        else
            p = {roundedQuotient(static_cast<long long>(room.h) * b.w, b.h), room.h};
        // A very narrow or flat room can round a side down to 0.
        p = {std::max(p.w, 1), std::max(p.h, 1)};
    }
    return {(room.w - p.w) / 2, (room.h - p.h) / 2, p.w, p.h};
}

Size startingSize(Size usable, Aspect aspect, bool integer) {
    if (integer) return scaledSize(aspect, fittingScale(usable, aspect));
    const Rect r = placePicture({usable.w * 9 / 10, usable.h * 9 / 10}, aspect, false);
    const Size b = baseSize(aspect);
    // If either side falls short the whole base size is taken, which keeps the aspect.
    return r.w < b.w || r.h < b.h ? b : Size{r.w, r.h};
}

Rect roomInside(const Rect& usable, const Frame& frame) {
    return {usable.x + frame.left, usable.y + frame.top,
            std::max(1, usable.w - frame.left - frame.right),
            std::max(1, usable.h - frame.top - frame.bottom)};
}

Size openingSize(Size usable, Size room, Aspect aspect, bool integer, std::optional<int> scale) {
    if (scale) return scaledSize(aspect, std::min(*scale, fittingScale(room, aspect)));
    if (integer) return scaledSize(aspect, fittingScale(room, aspect));
    const Size wanted = startingSize(usable, aspect, false);
    // The nine tenths were taken of the usable area without regard to the frame, so a thick frame
    // can still leave too little room; only then is the picture fitted to the room itself.
    if (wanted.w <= room.w && wanted.h <= room.h) return wanted;
    const Rect fits = placePicture(room, aspect, false);
    const Size b = baseSize(aspect);
    return fits.w < b.w || fits.h < b.h ? b : Size{fits.w, fits.h};
}

Rect centredFrame(const Rect& usable, const Frame& frame, Size size) {
    const Size outer{size.w + frame.left + frame.right, size.h + frame.top + frame.bottom};
    return {usable.x + (usable.w - outer.w) / 2, usable.y + (usable.h - outer.h) / 2, outer.w,
            outer.h};
}

Size sharpFactors(Size picture) {
    // A picture of 1440x1080 gives 2 and 3: 1440 / 720 is exact, 1080 / 400 is rounded up from
    // 2.7.
    return {std::max(1, ceilQuotient(picture.w, kPictureWidth)),
            std::max(1, ceilQuotient(picture.h, kPictureHeight))};
}

}  // namespace korvan::window
