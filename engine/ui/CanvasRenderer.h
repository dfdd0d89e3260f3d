#pragma once
// Draws every canvas, in sorting order, walking each tree in sibling order.
namespace engine {

class Renderer;

class CanvasRenderer {
public:
    static void renderAll(Renderer& r);
};

}  // namespace engine
