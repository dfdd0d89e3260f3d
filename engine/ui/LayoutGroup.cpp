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

}  // namespace engine
