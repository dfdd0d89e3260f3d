/*
 * Places the active children in a column from the top down, using the sizes they already have and
 * the helpers of LayoutGroup.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

void VerticalLayoutGroup::layout() {
    auto kids = layoutChildren();
    RectTransform& t = gameObject()->transform();
    const float needed = stackLength(kids, Axis::y, spacing);
    // Must precede localRect(), which has to see the new height.
    if (fitHeight) t.setSize(t.size().x, needed + padding.top + padding.bottom);

    Rect r = t.localRect();
    float innerW = r.w - padding.left - padding.right;
    float surplus = r.h - padding.top - padding.bottom - needed;
    float y = r.y + r.h - padding.top - surplus * verticalFactor(childAlignment);
    float fx = horizontalFactor(childAlignment);
    for (GameObject* c : kids) {
        RectTransform& ct = c->transform();
        Vec2 s = ct.size();
        float left = r.x + padding.left + (innerW - s.x) * fx;
        Vec3 p = ct.localPosition();
        // Positions refer to the pivot: with y 100, height 40 and pivot 0.5, it lands at 80.
        ct.setLocalPosition({left + ct.pivot().x * s.x, y - (1.f - ct.pivot().y) * s.y, p.z});
        y -= s.y + spacing;
    }
}

}  // namespace engine
