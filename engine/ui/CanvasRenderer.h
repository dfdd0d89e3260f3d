#pragma once
// Draws every canvas in draw order (see DrawOrder): canvases by sortingOrder then root order,
// each tree in sibling order, CanvasGroup alpha multiplied down, RectMask2D clipping its subtree.
namespace engine {

class Renderer;

class CanvasRenderer {
public:
    static void renderAll(Renderer& r);
};

}  // namespace engine
