/*
 * Picks the children a layout places and measures how long a run of them is.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> LayoutGroup::layoutChildren() const {
    std::vector<GameObject*> out;
    if (!gameObject()) return out;
    for (auto& ch : gameObject()->children())
        if (ch->activeSelf() && !ch->isPendingDestroy()) out.push_back(ch.get());
    return out;
}

float LayoutGroup::stackLength(const std::vector<GameObject*>& kids, Axis axis, float spacing) {
    float needed = 0.f;
    for (GameObject* c : kids) {
        Vec2 s = c->transform().size();
        needed += axis == Axis::x ? s.x : s.y;
    }
    // Three children of 100 with spacing 10 need 320. The check keeps size() - 1 from wrapping
    // around on an empty list.
    if (!kids.empty()) needed += spacing * static_cast<float>(kids.size() - 1);
    return needed;
}

}  // namespace engine
