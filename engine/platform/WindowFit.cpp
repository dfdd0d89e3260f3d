/*
 * Plain size arithmetic for opening a window: one function shrinks the wanted size to the screen,
 * the other relaxes the minimum size to suit.
 */
#include "engine/platform/WindowFit.h"

#include <algorithm>

namespace engine {

WindowSize fitWindow(WindowSize wanted, WindowSize usable) {
    if (usable.w <= 0 || usable.h <= 0 || wanted.w <= 0 || wanted.h <= 0) return wanted;
    if (wanted.w <= usable.w && wanted.h <= usable.h) return wanted;
    // The tighter axis decides: 1000x800 into 500x600 takes min(0.5, 0.75) and gives 500x400.
    const double scale = std::min(static_cast<double>(usable.w) / wanted.w, static_cast<double>(usable.h) / wanted.h);
    return {std::max(1, static_cast<int>(wanted.w * scale)), std::max(1, static_cast<int>(wanted.h * scale))};
}

WindowSize smallestWindow(WindowSize smallest, WindowSize opened) {
    if (opened.w <= 0 || opened.h <= 0) return smallest;
    if (opened.w < smallest.w || opened.h < smallest.h) return opened;
    return smallest;
}

}  // namespace engine
