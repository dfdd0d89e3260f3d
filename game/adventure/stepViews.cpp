#include "game/adventure/stepViews.h"

#include "engine/core/GameObject.h"
#include "game/views/cardPrefab.h"

namespace game::stepViews {

namespace {

engine::GameObject* made(const viewTemplate& t, engine::GameObject* parent, float scale) {
    if (!t || !parent) return nullptr;
    engine::GameObject* obj = t(parent);
    if (obj) obj->transform().setLocalScale(scale);
    return obj;
}

}  // namespace

engine::GameObject* cardView(const viewTemplate& t, engine::GameObject* parent, std::shared_ptr<battleCardClass> card,
                             cardSelectType mode, float scale) {
    engine::GameObject* obj = made(t, parent, scale);
    if (auto* view = obj ? obj->getComponent<cardPrefab>() : nullptr) view->show(std::move(card), mode);
    return obj;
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
std::shared_ptr<battleCardClass> cardOf(const engine::Ref<cardPrefab>& view) {
    return view ? view->bCardInfo : nullptr;
}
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
