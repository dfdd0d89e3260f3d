#pragma once
// The size a new window opens at: the wanted size, scaled down (keeping its shape) when the
// screen's usable area is smaller, so no part of the game starts off screen.

namespace engine {

struct WindowSize {
    int w = 0, h = 0;
};

// `wanted` shrunk to fit inside `usable`; unchanged when it fits or `usable` is unknown (0 or less).
WindowSize fitWindow(WindowSize wanted, WindowSize usable);

// The smallest size the player may drag the window to: `smallest`, or the opening size when the
// window had to open smaller than that (a small screen).
WindowSize smallestWindow(WindowSize smallest, WindowSize opened);

}  // namespace engine
