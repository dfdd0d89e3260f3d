/*
 * Measures the whole row first, then places the children one after another from a start that
 * depends on the alignment.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

void HorizontalLayoutGroup::layout() {
    auto kids = layoutChildren();
    RectTransform& t = gameObject()->transform();
    const float needed = stackLength(kids, Axis::x, spacing);
    const float fx = horizontalFactor(childAlignment);
    const float fy = verticalFactor(childAlignment);
    Rect r = t.localRect();
    float innerH = r.h - padding.top - padding.bottom;
    // Negative when the children overflow; a factor of 0.5 then lets them stick out equally on
    // both sides.
    float surplus = r.w - padding.left - padding.right - needed;
    float x = r.x + padding.left + surplus * fx;
    for (GameObject* c : kids) {
        RectTransform& ct = c->transform();
        Vec2 s = ct.size();
        float top = r.y + r.h - padding.top - (innerH - s.y) * fy;
        Vec3 p = ct.localPosition();
        // Converts the child's upper left corner to its pivot position, with y up.
        ct.setLocalPosition({x + ct.pivot().x * s.x, top - (1.f - ct.pivot().y) * s.y, p.z});
        x += s.x + spacing;
    }
}

}  // namespace engine
