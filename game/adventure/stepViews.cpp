/*
 * Makes item views from a caller's template and reads back what a picked view holds. The four view
 * builders share one path: the template creates the object, the scale is set, then the matching
 * component, if the object has one, is told what to show and in which selection mode. The readers
 * accept empty handles and give back nothing for them, and clearing a container detaches its
 * children at once so that it can be refilled in the same frame.
 */
#include "game/adventure/stepViews.h"

#include "engine/core/GameObject.h"
#include "game/views/cardBeSelected.h"
#include "game/views/cardPrefab.h"
#include "game/views/enchantmentPrefab.h"
#include "game/views/ppShowPrefab.h"
#include "game/views/treasureShowPrefab.h"
#include "game/views/viewBuild.h"

namespace game::stepViews {

namespace {

// Gives null for an empty template, a null parent or a template that made nothing, so the builders
// must test the result before they look for a component.
engine::GameObject* made(const viewTemplate& t, engine::GameObject* parent, float scale) {
    if (!t || !parent) return nullptr;
    engine::GameObject* obj = t(parent);
    if (obj) obj->transform().setLocalScale(scale);
    return obj;
}

}  // namespace

engine::GameObject* cardTemplate(engine::GameObject* parent) {
    auto* view = cardPrefab::create(parent);
    cardBeSelected::attach(view);
    return view->gameObject();
}

engine::GameObject* cardView(const viewTemplate& t, engine::GameObject* parent, std::shared_ptr<battleCardClass> card,
                             cardSelectType mode, float scale) {
    engine::GameObject* obj = made(t, parent, scale);
    // An object without a cardPrefab is still returned, scaled but unfilled; the other builders do
    // the same with their own component.
    if (auto* view = obj ? obj->getComponent<cardPrefab>() : nullptr) view->show(std::move(card), mode);
    return obj;
}
engine::GameObject* stoneView(const viewTemplate& t, engine::GameObject* parent, const enchantmentInformation& stone,
                              cardSelectType mode, float scale) {
    engine::GameObject* obj = made(t, parent, scale);
    if (auto* view = obj ? obj->getComponent<enchantmentPrefab>() : nullptr) view->show(stone, mode);
    return obj;
}

engine::GameObject* treasureView(const viewTemplate& t, engine::GameObject* parent,
                                 const treasureInformation& treasure, cardSelectType mode, float scale) {
    engine::GameObject* obj = made(t, parent, scale);
    if (auto* view = obj ? obj->getComponent<treasureShowPrefab>() : nullptr) view->show(treasure, mode);
    return obj;
}

engine::GameObject* buildView(const viewTemplate& t, engine::GameObject* parent,
                              const professionPassiveInformation& pp, cardSelectType mode, float scale) {
    engine::GameObject* obj = made(t, parent, scale);
    if (auto* view = obj ? obj->getComponent<ppShowPrefab>() : nullptr) view->show(pp, mode);
    return obj;
}
std::shared_ptr<battleCardClass> cardOf(const engine::Ref<cardPrefab>& view) {
    return view ? view->bCardInfo : nullptr;
}
const enchantmentInformation* stoneOf(const engine::Ref<enchantmentPrefab>& view) {
    // Points into the view itself, so it is good only while that view lives, and what it reads
    // changes when the view shows another stone. Copy the stone to keep it longer.
    return view ? &view->eInfo : nullptr;
}

engine::Ref<enchantmentPrefab> stoneViewOn(engine::GameObject* obj) {
    auto* view = obj ? obj->getComponent<enchantmentPrefab>() : nullptr;
    return view ? view->ref<enchantmentPrefab>() : engine::Ref<enchantmentPrefab>();
}

engine::GameObject* objectOf(const engine::Ref<enchantmentPrefab>& view) { return view ? view->gameObject() : nullptr; }

void clear(engine::GameObject* container) {
    if (!container) return;
    // Detaching is what ends this loop: destruction waits for the end of the frame, so without
    // setParent the count would never fall. Taking the last child first, three children go as 2,
    // 1, 0 and no index shifts. Each is switched off first, as it still exists for the rest of the
    // frame.
    while (container->childCount() > 0) {
        engine::GameObject* c = container->child(container->childCount() - 1);
        c->setActive(false);
        c->setParent(nullptr, false);
        engine::GameObject::destroy(c);
    }
    // A list filled anew opens at its top, not where it was last scrolled to.
    viewBuild::scrollToTop(container);
}

}  // namespace game::stepViews
