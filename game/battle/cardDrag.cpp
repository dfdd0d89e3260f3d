#include "game/battle/cardDrag.h"

#include "engine/core/GameObject.h"
#include "game/battle/cardInHand.h"
#include "game/battle/dealer.h"

namespace game {

void cardDrag::getCardInfo() {
    auto* view = getComponent<cardInHand>();
    bCard = view ? view->bCardInfo : nullptr;
    if (bCard && bCard->card.type == "法术") {
        needTarget = bCard->magic.needTarget;
        targetType = bCard->magic.targetType.str();
    } else {
        needTarget = false;
        targetType.clear();
    }
}

void cardDrag::setAvailable(bool on) {
    isAvailable = on;
    if (auto* mark = available.get()) mark->setActive(on);
}

void cardDrag::pointerExit() {
    transform().setLocalPosition(oLocalPosition);
    transform().setLocalScale(oScale);
    if (auto* view = getComponent<cardInHand>()) gameObject()->setSiblingIndex(view->index);
    isUP = false;
    if (dealer::currentUpCard.get() == this) dealer::currentUpCard.reset();
}

}  // namespace game
