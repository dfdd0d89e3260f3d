/*
 * Turns the shared draw-order walk into renderer calls, drawing each visible graphic with its
 * combined alpha and mapping mask subtrees to pushed and popped clips.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/platform/Renderer.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

struct Drawer : DrawOrder::Visitor {
    Renderer& r;
    explicit Drawer(Renderer& renderer) : r(renderer) {}
    void graphic(Graphic& g, const DrawState& s) override {
        if (s.alpha <= 0.f) return;
        // Masks that do not overlap intersect to a zero-sized rectangle, so nothing could show.
        if (s.clip && (s.clip->w <= 0 || s.clip->h <= 0)) return;
        DrawContext ctx;
        ctx.renderer = &r;
        ctx.alpha = s.alpha;
        g.draw(ctx);
    }
    void beginClip(const Rect& clip) override { r.pushClip(clip); }
    void endClip() override { r.popClip(); }
};

}  // namespace

void CanvasRenderer::renderAll(Renderer& r) {
    Drawer d(r);
    DrawOrder::walk(d);
}

}  // namespace engine
