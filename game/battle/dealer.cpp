/*
 * Runs the card bookkeeping that belongs to no single card: pile counts, playability marks and
 * cards in flight. The pile counts are rewritten every frame, while the end-turn highlight is
 * polled on a slow clock that stands at zero as long as the field's turnEndForbidden overlay is
 * up. Playability is worked out in checkHeroHandCard, which hands the result to each cardDrag;
 * checkTurnEndAvailable only counts the drags that are available. The flying cards are driven by
 * tweens and destroy themselves at the end, so callers keep nothing.
 */
#include "game/battle/dealer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/cardDrag.h"
#include "game/battle/cardInHand.h"
#include "game/battle/handField.h"
#include "game/battle/monsterIconUI.h"

namespace game {

namespace {

// A missing object counts as the origin, so a marker sum with one object missing falls back to the
// other's position.
engine::Vec3 localOf(const char* name) {
    engine::GameObject* o = engine::GameObject::find(name);
    return o ? o->transform().localPosition() : engine::Vec3{};
}

engine::GameObject* plainBack(engine::GameObject* parent) {
    auto* back = engine::GameObject::create("cardBack", parent);
    back->transform().setSize(250, 350);
    auto* image = back->addComponent<engine::Image>();
    image->setSprite("profession/卡背");
    // The back flies over the battle screen and must not catch the pointer on its way.
    image->raycastTarget = false;
    return back;
}

}  // namespace

void dealer::awake() {
    instance = ref<dealer>();
    currentUpCard.reset();
    currentDragCard.reset();
    clearPiles();
}

void dealer::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void dealer::clearPiles() {
    for (pile* p : {&heroDrawDeck, &heroDropDeck, &bossDrawDeck, &bossDropDeck, &heroReturnCard, &playerMonsterDeck,
                    &enemyMonsterDeck, &heroConsumeDeck, &bossConsumeDeck})
        p->clear();
}

void dealer::update() {
    if (auto* t = drawCardNum.get()) t->setText(std::to_string(heroDrawDeck.size()));
    if (auto* t = dropCardNum.get()) t->setText(std::to_string(heroDropDeck.size()));
    auto* field = battlefieldControl::instance.get();
    engine::GameObject* overlay = field ? field->turnEndForbidden.get() : nullptr;
    if (overlay && overlay->activeSelf()) {
        // Holding the clock at zero means the first check comes more than a full interval after
        // the overlay goes.
        clock = 0.f;
    } else if (clock > interval) {
        clock = 0.f;
        checkTurnEndAvailable();
    } else {
        clock += engine::Time::deltaTime();
    }
}

// Costs are stored as negative energy, so cost and energy are added: -2 with 3 energy gives 1 and
// is playable, -2 with 1 gives -1 and is not. Without a hero the energy counts as 0, which leaves
// only cards that cost nothing or give energy.
void dealer::checkHeroHandCard() {
    handField* hand = handField::of(true);
    monsterIconUI* hero = battlefieldControl::hero();
    if (!hand) return;
    const int32_t mp = hero && hero->character ? hero->character->boss.mp.Current() : 0;
    for (cardInHand* view : hand->views()) {
        auto* drag = view->getComponent<cardDrag>();
        if (!drag || !view->bCardInfo) continue;
        drag->setAvailable(view->bCardInfo->cardEnergy.Current() + mp >= 0);
    }
}

// An empty or absent hand also counts 0 playable cards, so the highlight lights then too.
void dealer::checkTurnEndAvailable() {
    int playable = 0;
    if (handField* hand = handField::of(true))
        for (cardInHand* view : hand->views())
            if (auto* drag = view->getComponent<cardDrag>(); drag && drag->isAvailable) ++playable;
    if (auto* field = battlefieldControl::instance.get())
        if (auto* highlight = field->turnEndAvailable.get()) highlight->setActive(playable == 0);
}

void dealer::showBossMonsterCard(std::shared_ptr<battleCardClass> card) {
    engine::GameObject* at = cardShowPosition.get();
    handField* bossHand = bossHandField.get();
    if (!at || !card || !bossHand) return;
    // A view made like the boss's hand cards, revealed, removed by its own show clock.
    cardInHand* view = bossHand->addCard(card);
    if (!view) return;
    // The boss's hand serves only to build the view. The entry just added is taken off the list
    // again and the view's link to the hand is cut, so the shown card does not count as a held
    // one.
    bossHand->cardList.pop_back();
    view->hand.reset();
    view->gameObject()->setParent(at, false);
    view->transform().setLocalPosition({0.f, 0.f, 0.f});
    if (auto* bg = view->BG.get()) bg->setActive(true);
    if (auto* mask = view->gameObject()->findChild("mask")) mask->setActive(false);
    view->toDie = true;
    view->transform().setLocalScale(view->showScale);
}

engine::Vec3 dealer::drawMarker() { return localOf("drawCard") + localOf("bottomBG"); }
engine::Vec3 dealer::dropMarker() { return localOf("dropCard") + localOf("bottomBG"); }

// A given card is used up: its own object is moved to the layer, shrunk and destroyed, so the
// caller must not use the view afterwards. From (100, 0) with toMiddle (0, 200) the path passes
// through (100, 200) before it turns to the end position.
void dealer::createDropCardParticle(engine::Vec3 startPosition, engine::Vec3 endPosition, engine::Vec3 toMiddle,
                                    cardInHand* card) {
    engine::GameObject* layer = engine::GameObject::find("shakeCamera");
    if (!layer) return;
    engine::GameObject* obj = nullptr;
    if (card) {
        obj = card->gameObject();
        obj->setParent(layer, false);
    } else {
        engine::World::BuildScope scope;
        obj = dropCardParticle ? dropCardParticle(layer) : plainBack(layer);
        if (!obj) return;
    }
    obj->transform().setLocalPosition(startPosition);
    engine::Vec3 middle = startPosition + toMiddle;
    middle.z = 0.f;
    engine::Tweens::localPath(obj, {middle, endPosition}, 0.4f).setEase(engine::Ease::inSine).setIgnoreTimeScale();
    engine::Ref<engine::GameObject> handle = obj->ref();
    // This tween lasts the same 0.4 s as the path, so its completion also marks the arrival. The
    // callback holds a Ref because the object may be gone before then.
    engine::Tweens::scale(obj, 0.2f, 0.4f).setIgnoreTimeScale().onComplete([handle] {
        if (auto* o = handle.get()) {
            o->transform().setLocalScale(0.f);
            engine::GameObject::destroy(o, 0.1f);
        }
    });
}

}  // namespace game
