#include "game/adventure/stepViews.h"

#include "engine/core/GameObject.h"

namespace game::stepViews {

engine::GameObject* cardView(const viewTemplate&, engine::GameObject*, std::shared_ptr<battleCardClass>, cardSelectType,
                             float) {
    return nullptr;
}
engine::GameObject* stoneView(const viewTemplate&, engine::GameObject*, const enchantmentInformation&, cardSelectType,
                              float) {
    return nullptr;
}
engine::GameObject* treasureView(const viewTemplate&, engine::GameObject*, const treasureInformation&, cardSelectType,
                                 float) {
    return nullptr;
}
engine::GameObject* buildView(const viewTemplate&, engine::GameObject*, const professionPassiveInformation&,
                              cardSelectType, float) {
    return nullptr;
}
std::shared_ptr<battleCardClass> cardOf(const engine::Ref<cardPrefab>&) { return nullptr; }
const enchantmentInformation* stoneOf(const engine::Ref<enchantmentPrefab>&) { return nullptr; }
engine::Ref<enchantmentPrefab> stoneViewOn(engine::GameObject*) { return {}; }
engine::GameObject* objectOf(const engine::Ref<enchantmentPrefab>&) { return nullptr; }

void clear(engine::GameObject* container) {
    if (!container) return;
    while (container->childCount() > 0) {
        engine::GameObject* c = container->child(container->childCount() - 1);
        c->setActive(false);
        c->setParent(nullptr, false);
        engine::GameObject::destroy(c);
    }
}

}  // namespace game::stepViews
