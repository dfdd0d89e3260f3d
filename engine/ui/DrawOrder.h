#pragma once
// The one walk over the canvases in draw order, shared by drawing and pointer hit tests so both
// agree on what is on top. Canvases (roots with an enabled Canvas) go in sortingOrder, then
// root order; each tree in sibling order, parents before children; inactive objects and their
// subtrees are skipped, as are disabled graphics. CanvasGroup alphas multiply down the tree and
// RectMask2D rectangles intersect down it.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Graphic;

// What the walk knows about a graphic's place in the tree.
struct DrawState {
    float alpha = 1.f;          // product of the CanvasGroup alphas above and on its object
    bool blocked = false;       // a CanvasGroup above has blocksRaycasts off: no pointer here
    bool interactable = true;   // false when a CanvasGroup above is not interactable
    const Rect* clip = nullptr; // world (canvas) rectangle the graphic is clipped to; null: none
};

class DrawOrder {
public:
    // Receives the walk; hooks default to nothing.
    struct Visitor {
        virtual ~Visitor() = default;
        // A graphic, back to front.
        virtual void graphic(Graphic&, const DrawState&) {}
        // A RectMask2D subtree starts; `clip` is the intersected world rectangle.
        virtual void beginClip(const Rect&) {}
        // That subtree ends.
        virtual void endClip() {}
    };

    // Walks every canvas in draw order.
    static void walk(Visitor& visitor);
    // The canvas roots in draw order.
    static std::vector<GameObject*> canvases();
};

// Calls `fn` for each graphic back to front (the last one called is the topmost), with its
// combined alpha, whether a CanvasGroup blocks the pointer there, and its clip (null: none;
// valid only during the call).
void forEachGraphicInDrawOrder(const std::function<void(Graphic&, float alpha, bool blocked, const Rect* clip)>& fn);
// The same walk with the whole DrawState (interactable included).
void forEachGraphicInDrawOrder(const std::function<void(Graphic&, const DrawState&)>& fn);

}  // namespace engine
