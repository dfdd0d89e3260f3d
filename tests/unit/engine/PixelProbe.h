#pragma once
// Reads pixels back from the headless renderer after Application::draw, in canvas coordinates.
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Application.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Canvas.h"

namespace pixelprobe {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The pixel at a canvas point.
inline Rgb at(engine::Vec2 canvas) {
    engine::Vec2 s = engine::Canvas::canvasToScreen(canvas);
    SDL_Rect rc{static_cast<int>(s.x), static_cast<int>(s.y), 1, 1};
    Uint32 px = 0;
    SDL_RenderReadPixels(engine::Application::get().renderer()->sdl(), &rc, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    return {static_cast<int>((px >> 16) & 0xFF), static_cast<int>((px >> 8) & 0xFF), static_cast<int>(px & 0xFF)};
}

// How many pixels of a canvas rectangle differ from `bg`.
inline int countDiffering(engine::Rect canvas, Rgb bg) {
    engine::Vec2 tl = engine::Canvas::canvasToScreen({canvas.x, canvas.y + canvas.h});
    SDL_Rect rc{static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(canvas.w), static_cast<int>(canvas.h)};
    std::vector<Uint32> px(static_cast<size_t>(rc.w * rc.h));
    SDL_RenderReadPixels(engine::Application::get().renderer()->sdl(), &rc, SDL_PIXELFORMAT_ARGB8888, px.data(), rc.w * 4);
    int n = 0;
    for (Uint32 p : px) {
        Rgb c{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
        if (c.r != bg.r || c.g != bg.g || c.b != bg.b) ++n;
    }
    return n;
}

// Draws the current state onto a black background.
inline void draw() { engine::Application::get().draw(); }

}  // namespace pixelprobe
