#pragma once
// Marks a root object as a drawing canvas: logical size 1920 x 1080, origin at the centre,
// y up. Canvases draw in `sortingOrder`, then root order; objects outside a canvas are not drawn.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Canvas : public Component {
public:
    static constexpr float kWidth = 1920.f;
    static constexpr float kHeight = 1080.f;

    int sortingOrder = 0;

    // Creates a root object with a Canvas covering the whole logical screen.
    static GameObject* createRoot(const char* name = "Canvas", int sortingOrder = 0);

    // Logical screen pixels (origin top-left, y down) <-> canvas coordinates.
    static Vec2 screenToCanvas(Vec2 screen) { return {screen.x - kWidth / 2, kHeight / 2 - screen.y}; }
    static Vec2 canvasToScreen(Vec2 canvas) { return {canvas.x + kWidth / 2, kHeight / 2 - canvas.y}; }
};

}  // namespace engine
