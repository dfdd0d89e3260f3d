// A new window opens no larger than the screen's usable area, keeping its shape.
#include <gtest/gtest.h>

#include "engine/platform/WindowFit.h"

namespace {

using engine::fitWindow;
using engine::WindowSize;

TEST(WindowFit, ShrinksToTheScreenKeepingItsShape) {
    struct Case {
        WindowSize wanted, usable, opened;
    } cases[] = {
        {{1280, 720}, {1920, 1080}, {1280, 720}},  // fits: as wanted
        {{1280, 720}, {1280, 720}, {1280, 720}},   // exactly the screen
        {{1280, 720}, {900, 700}, {900, 506}},     // too wide: the width decides
        {{1280, 720}, {1600, 500}, {888, 500}},    // too tall: the height decides
        {{1280, 720}, {0, 0}, {1280, 720}},        // screen unknown: as wanted
    };
    for (const auto& c : cases) {
        const WindowSize got = fitWindow(c.wanted, c.usable);
        EXPECT_EQ(got.w, c.opened.w) << c.usable.w << "x" << c.usable.h;
        EXPECT_EQ(got.h, c.opened.h) << c.usable.w << "x" << c.usable.h;
    }
}

TEST(WindowFit, SmallestWindowNeverAboveTheOpeningSize) {
    struct Case {
        WindowSize opened, smallest;
    } cases[] = {
        {{1920, 1080}, {1280, 720}},  // room to shrink down to the floor
        {{1280, 720}, {1280, 720}},
        {{900, 506}, {900, 506}},     // a small screen opened it smaller: that is the floor
        {{0, 0}, {1280, 720}},        // size unknown: the floor
    };
    for (const auto& c : cases) {
        const WindowSize got = engine::smallestWindow({1280, 720}, c.opened);
        EXPECT_EQ(got.w, c.smallest.w) << c.opened.w << "x" << c.opened.h;
        EXPECT_EQ(got.h, c.smallest.h) << c.opened.w << "x" << c.opened.h;
    }
}

}  // namespace
