// Where the window puts its picture: the size at each aspect, the largest
// picture that fits a room (or the largest whole multiple), centred, and the
// whole factors of the sharp first pass.
#include "window/layout.h"

#include <gtest/gtest.h>

namespace korvan::window {
namespace {

TEST(Layout, TheMonitorsAspectMakesThePicture540LinesTallAtScaleOne) {
    EXPECT_EQ(baseSize(Aspect::Monitor), (Size{720, 540}));
    EXPECT_EQ(baseSize(Aspect::Square), (Size{720, 400}));
    EXPECT_EQ(scaledSize(Aspect::Monitor, 2), (Size{1440, 1080}));
    EXPECT_EQ(scaledSize(Aspect::Square, 3), (Size{2160, 1200}));
    EXPECT_EQ(fittingScale({1600, 1000}, Aspect::Square), 2);
    EXPECT_EQ(fittingScale({1600, 1000}, Aspect::Monitor), 1);
    EXPECT_EQ(fittingScale({500, 300}, Aspect::Square), 1);
}

TEST(Layout, ThePictureFillsTheRoomAtItsAspectCentredOnBlack) {
    struct Case {
        Size room;
        Aspect aspect;
        bool integer;
        Rect picture;
    };
    const Case cases[] = {
        // Full screen on the common screens, at 4:3 and with square pixels.
        {{1366, 768}, Aspect::Monitor, false, {171, 0, 1024, 768}},
        {{1920, 1080}, Aspect::Monitor, false, {240, 0, 1440, 1080}},
        {{2560, 1440}, Aspect::Monitor, false, {320, 0, 1920, 1440}},
        {{1366, 768}, Aspect::Square, false, {0, 4, 1366, 759}},
        {{1920, 1080}, Aspect::Square, false, {0, 6, 1920, 1067}},
        {{2560, 1440}, Aspect::Square, false, {0, 9, 2560, 1422}},
        // A tall room: as wide as the room.
        {{800, 1000}, Aspect::Monitor, false, {0, 200, 800, 600}},
        // Whole multiples only.
        {{1366, 768}, Aspect::Square, true, {323, 184, 720, 400}},
        {{1366, 768}, Aspect::Monitor, true, {323, 114, 720, 540}},
        {{1920, 1080}, Aspect::Monitor, true, {240, 0, 1440, 1080}},
        {{1920, 1080}, Aspect::Square, true, {240, 140, 1440, 800}},
        {{2560, 1440}, Aspect::Square, true, {200, 120, 2160, 1200}},
        // A room smaller than the picture: smaller still, whole in view; or
        // at scale 1, standing out on every side.
        {{500, 300}, Aspect::Monitor, false, {50, 0, 400, 300}},
        {{500, 300}, Aspect::Square, true, {-110, -50, 720, 400}},
    };
    for (const Case& c : cases) {
        const Rect r = placePicture(c.room, c.aspect, c.integer);
        EXPECT_EQ(r, c.picture) << c.room.w << "x" << c.room.h << " integer " << c.integer
                                << ": got " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(Layout, TheFirstWindowTakesNineTenthsOfTheDesktopOrAWholeScale) {
    EXPECT_EQ(startingSize({1366, 740}, Aspect::Monitor, false), (Size{888, 666}));
    EXPECT_EQ(startingSize({1920, 1050}, Aspect::Monitor, false), (Size{1260, 945}));
    EXPECT_EQ(startingSize({1920, 1050}, Aspect::Square, false), (Size{1701, 945}));
    EXPECT_EQ(startingSize({1920, 1050}, Aspect::Square, true), (Size{1440, 800}));
    // Never below scale 1.
    EXPECT_EQ(startingSize({640, 480}, Aspect::Monitor, false), (Size{720, 540}));
    EXPECT_EQ(startingSize({640, 480}, Aspect::Square, true), (Size{720, 400}));
}

// Openbox's frame on the common desktops: the window opens inside the work
// area with its frame, at a whole scale that fits when one is asked for.
TEST(Layout, TheWindowOpensInsideTheWorkAreaFrameAndAll) {
    const Frame openbox{1, 1, 20, 5};
    struct Case {
        Size desktop;
        Aspect aspect;
        bool integer;
        std::optional<int> scale;
        Size window;
    };
    const Case cases[] = {
        // 1440x1080 would fit 1920x1080, but not with the title bar.
        {{1920, 1080}, Aspect::Monitor, true, std::nullopt, {720, 540}},
        {{1920, 1080}, Aspect::Monitor, false, 2, {720, 540}},
        {{1920, 1080}, Aspect::Square, true, std::nullopt, {1440, 800}},
        {{1920, 1080}, Aspect::Square, false, 3, {1440, 800}},
        {{1920, 1080}, Aspect::Monitor, false, std::nullopt, {1296, 972}},
        {{1366, 768}, Aspect::Monitor, true, std::nullopt, {720, 540}},
        {{1366, 768}, Aspect::Monitor, false, std::nullopt, {921, 691}},
        {{2560, 1440}, Aspect::Monitor, true, std::nullopt, {1440, 1080}},
        {{2560, 1440}, Aspect::Square, false, 9, {2160, 1200}},
        {{2560, 1440}, Aspect::Monitor, false, std::nullopt, {1728, 1296}},
        // Never below scale 1.
        {{640, 480}, Aspect::Monitor, false, 2, {720, 540}},
    };
    for (const Case& c : cases) {
        const Rect usable{0, 0, c.desktop.w, c.desktop.h};
        const Rect room = roomInside(usable, openbox);
        const Size got = openingSize(c.desktop, {room.w, room.h}, c.aspect, c.integer, c.scale);
        EXPECT_EQ(got, c.window) << c.desktop.w << "x" << c.desktop.h << " integer " << c.integer
                                 << " scale " << c.scale.value_or(0) << ": got " << got.w << "x"
                                 << got.h;
    }
    // Nine tenths of the desktop that do not fit beside a tall frame: the
    // largest picture that fits.
    const Rect room = roomInside({0, 0, 1600, 810}, {0, 0, 100, 0});
    EXPECT_EQ(room, (Rect{0, 100, 1600, 710}));
    EXPECT_EQ(openingSize({1600, 810}, {room.w, room.h}, Aspect::Monitor, false, std::nullopt),
              (Size{947, 710}));
    // Centred, frame and all, in a work area that a panel leaves.
    EXPECT_EQ(centredFrame({0, 30, 1920, 1050}, openbox, {720, 540}), (Rect{599, 272, 722, 565}));
}

TEST(Layout, TheSharpPassBlowsUpByTheWholeFactorsAtOrAboveThePicture) {
    struct Case {
        Size picture, factors;
    };
    const Case cases[] = {
        {{720, 400}, {1, 1}},   {{720, 540}, {1, 2}},  {{1024, 768}, {2, 2}},
        {{1440, 1080}, {2, 3}}, {{1366, 759}, {2, 2}}, {{1920, 1440}, {3, 4}},
        {{2560, 1422}, {4, 4}}, {{400, 300}, {1, 1}},  {{2160, 1200}, {3, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sharpFactors(c.picture), c.factors) << c.picture.w << "x" << c.picture.h;
}

}  // namespace
}  // namespace korvan::window
