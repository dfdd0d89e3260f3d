/*
 * Walks the canvas trees depth first and reports graphics and clip regions to a visitor.
 * canvases() picks and sorts the roots, then visit() recurses with a DrawState that gathers alpha,
 * pointer flags and clip on the way down. The forEachGraphicInDrawOrder functions wrap a callback
 * in a visitor over the same walk.
 */
#include "engine/ui/DrawOrder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

// Sizes are held at zero when the rectangles do not meet: x spans 0 to 100 and 150 to 200 give x
// 150 and width 0, not -50.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The state is passed by value, so an object's changes reach its descendants but not its siblings.
// A group of alpha 0.5 inside another of 0.5 gives 0.25.
void visit(GameObject& obj, DrawState state, DrawOrder::Visitor& v) {
    if (!obj.activeSelf() || obj.isDestroyed()) return;
    Rect clip;
    bool clipped = false;
    // Components of the object itself apply to its own graphics too.
    for (auto& c : obj.components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
            state.alpha *= std::clamp(g->alpha, 0.f, 1.f);
            if (!g->blocksRaycasts) state.blocked = true;
            if (!g->interactable) state.interactable = false;
        } else if (dynamic_cast<RectMask2D*>(c.get()) && !clipped) {
            // One mask per object is enough, since a second would add the same rectangle.
            Rect own = obj.transform().worldRect();
            clip = state.clip ? intersect(*state.clip, own) : own;
            clipped = true;
        }
    }
    if (clipped) {
        // Points into this stack frame, so the clip is valid only until this call returns;
        // visitors must not keep it.
        state.clip = &clip;
        v.beginClip(clip);
    }
    // A second pass, so a group or mask listed after a graphic still applies to it.
    for (auto& c : obj.components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) v.graphic(*g, state);
    }
    // Index loop: a visitor may add children; the walk sees the list as it is at each step.
    for (size_t i = 0; i < obj.children().size(); ++i) {
        // Keeps the child alive if a visitor removes it from the list meanwhile.
        auto keep = obj.children()[i];
        visit(*keep, state, v);
    }
    // Comes after the children, so begin and end calls nest like a stack.
    if (clipped) v.endClip();
}

}  // namespace

std::vector<GameObject*> DrawOrder::canvases() {
    std::vector<std::pair<int, GameObject*>> found;
    for (auto& root : World::get().roots()) {
        if (root->isDestroyed() || !root->activeSelf()) continue;
        Canvas* canvas = root->getComponent<Canvas>();
        if (canvas && canvas->enabled()) found.emplace_back(canvas->sortingOrder, root.get());
    }
    // Stable, so canvases with equal order keep their root order.
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<GameObject*> out;
    out.reserve(found.size());
    for (auto& [order, obj] : found) out.push_back(obj);
    return out;
}

void DrawOrder::walk(Visitor& visitor) {
    for (GameObject* root : canvases()) {
        auto keep = root->shared_from_this();
        visit(*root, DrawState{}, visitor);
    }
}

void forEachGraphicInDrawOrder(const std::function<void(Graphic&, const DrawState&)>& fn) {
    struct Fn : DrawOrder::Visitor {
        const std::function<void(Graphic&, const DrawState&)>& fn;
        explicit Fn(const std::function<void(Graphic&, const DrawState&)>& f) : fn(f) {}
        void graphic(Graphic& g, const DrawState& s) override { fn(g, s); }
    } v(fn);
    DrawOrder::walk(v);
}

void forEachGraphicInDrawOrder(const std::function<void(Graphic&, float alpha, bool blocked, const Rect* clip)>& fn) {
    // A lambda with two parameters fits only the DrawState overload, so this forwards instead of
    // recursing.
    forEachGraphicInDrawOrder(
        [&](Graphic& g, const DrawState& s) { fn(g, s.alpha, s.blocked, s.clip); });
}

}  // namespace engine
