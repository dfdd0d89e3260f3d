/*
 * Turns pointer events on a hand card into plays. A press raises the card and reads its data,
 * beginDrag checks that it may be used, onDrag aims or moves it, and the release hands it to
 * heroCardPlay::play, which returns an empty string on success or the text to show. A second quick
 * press goes through the same beginDrag and plays without a drag. dealer::currentUpCard and
 * dealer::currentDragCard are shared by the cards, so one is raised and one dragged at a time, and
 * a card clears them only while they point to itself. cardRemoved cleans up if the card leaves the
 * hand midway.
 */
#include "game/battle/cardDrag.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/cardInHand.h"
#include "game/battle/combatTutorial.h"
#include "game/battle/damageTextUI.h"
#include "game/battle/dealer.h"
#include "game/battle/handField.h"
#include "game/battle/heroCardPlay.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconUI.h"
#include "game/data/levelProgress.h"
#include "game/views/cardPrefab.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

// Null without a dealer or an arrow. The arrow is shared, and whether it is active also tells the
// drag code that the pointer was last above the play line.
engine::GameObject* arrowObject() {
    auto* cards = dealer::instance.get();
    return cards ? cards->magicArrow.get() : nullptr;
}

}  // namespace

// Only a spell ("法术") can ask for a target; other cards clear both fields so that nothing stays
// from an earlier read.
void cardDrag::getCardInfo() {
    auto* v = view();
    bCard = v ? v->bCardInfo : nullptr;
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

cardInHand* cardDrag::view() const { return getComponent<cardInHand>(); }

handField* cardDrag::hand() const {
    auto* v = view();
    return v ? v->hand.get() : nullptr;
}

void cardDrag::start() {
    // The callback is static and each card's start replaces it, which changes nothing: it captures
    // no card and works on the cardDrag of whichever card was removed.
    handField::heroCardRemoved = [](cardInHand& removed) {
        if (auto* drag = removed.getComponent<cardDrag>()) drag->cardRemoved();
    };
    if (auto* mark = available.get())
        engine::Tweens::scale(mark, 1.1f, 1.5f).setLoops(-1, engine::LoopType::yoyo);
}

void cardDrag::update() {
    if (!levelProgress::battleIsRunning) return;
    if (isDraging) gameObject()->setAsLastSibling();
    // The clock starts at the press, so the keyword tips appear once, after the card has been held
    // up longer than waitingTime.
    if (waitingForTips) {
        if (clock > waitingTime) {
            waitingForTips = false;
            if (auto* card = getComponent<cardPrefab>()) card->showKeywordTips();
        } else {
            clock += engine::Time::deltaTime();
        }
    }
    if (clickCount > 0) {
        // Past this limit the first press no longer counts towards a double click. The limit grows
        // with the time scale: at scale 2, clock2 has to pass twice clickInterval.
        if (clock2 > clickInterval * engine::Time::timeScale()) clickCount = 0;
        else clock2 += engine::Time::deltaTime();
    }
}

// Pressing is shut for a discarded card, while the hand's canMove is set, and while any card is
// being dragged.
bool cardDrag::gatesOpen() const {
    handField* h = hand();
    cardInHand* v = view();
    if (!v || v->beDiscard || (h && h->canMove)) return false;
    return !dealer::currentDragCard;
}

void cardDrag::onPointerDown(engine::PointerEventData& e) {
    mousePosition = e.position;
    if (!gatesOpen() || !combatTutorial::pass(tutorialInput::handPress)) return;
    // Lowers the card raised before, which also clears currentUpCard, before this one takes its
    // place.
    if (cardDrag* up = dealer::currentUpCard.get(); up && up != this) up->pointerExit();
    engine::Vec3 p = transform().localPosition();
    transform().setLocalPosition({p.x, cardUp, p.z});
    transform().setLocalScale(upScale);
    gameObject()->setAsLastSibling();
    clock = 0.f;
    waitingForTips = true;
    isUP = true;
    dealer::currentUpCard = ref<cardDrag>();
    getCardInfo();
    musicControl::voice("战斗-手牌展示");
    // Has to come last: beginDrag, which a second press reaches through here, needs isUP and bCard
    // set.
    doubleClick();
}

void cardDrag::onPointerUp(engine::PointerEventData&) {
    // The release of a drag is left to onEndDrag; here only a raised card that was not dragged is
    // lowered.
    if (isDraging || !gatesOpen() || !combatTutorial::pass(tutorialInput::handPress)) return;
    if (isUP) pointerExit();
}

void cardDrag::pointerExit() {
    transform().setLocalPosition(oLocalPosition);
    transform().setLocalScale(oScale);
    // Raising moved the card in front of its siblings; its index in the hand puts it back in
    // order.
    if (auto* v = view()) gameObject()->setSiblingIndex(v->index);
    waitingForTips = false;
    if (auto* card = getComponent<cardPrefab>()) card->hideKeywordTips();
    isUP = false;
    if (dealer::currentUpCard.get() == this) dealer::currentUpCard.reset();
}

void cardDrag::refuse(const std::string& text) {
    backToHand();
    if (auto* ui = damageTextUI::instance.get())
        ui->createText(engine::GameObject::find("shakeCamera"), text, textColor::white);
}

void cardDrag::backToHand() {
    transform().setLocalPosition(oLocalPosition);
    transform().setLocalScale(oScale);
    if (auto* v = view()) gameObject()->setSiblingIndex(v->index);
}

bool cardDrag::beginDrag() {
    if (!isUP || !bCard) return false;
    // A refusal by the tutorial leaves the card raised, while the turn and energy checks below
    // come after it has been lowered and send it back with a message.
    if (!combatTutorial::pass(tutorialInput::dragOrDoubleTap, bCard->card.name.str())) return false;
    transform().setLocalScale(oScale);
    waitingForTips = false;
    if (auto* card = getComponent<cardPrefab>()) card->hideKeywordTips();
    isUP = false;
    if (dealer::currentUpCard.get() == this) dealer::currentUpCard.reset();
    auto* field = battlefieldControl::instance.get();
    engine::GameObject* overlay = field ? field->turnEndForbidden.get() : nullptr;
    if ((overlay && overlay->activeSelf()) || (field && !field->heroMayAct)) {
        refuse("当前不是你的回合");
        return false;
    }
    if (!isAvailable) {
        refuse("能量不足以打出该牌");
        return false;
    }
    gameObject()->setAsLastSibling();
    isDraging = true;
    dragActive = true;
    // From here gatesOpen is false for every card until the drag ends or the card is removed.
    dealer::currentDragCard = ref<cardDrag>();
    return true;
}

void cardDrag::onBeginDrag(engine::PointerEventData& e) {
    mousePosition = e.position;
    if (!levelProgress::battleIsRunning) return;
    beginDrag();
}

// Measured from the hand's height: with the hand at y 50 and discardY 100, a pointer at 151 is
// above the line and one at 150 is not.
bool cardDrag::aboveLine() const {
    handField* h = hand();
    float handY = h ? h->transform().worldPosition().y : 0.f;
    return mousePosition.y - handY > discardY;
}

void cardDrag::followPointer() {
    if (handField* h = hand()) {
        engine::Vec2 local = h->transform().worldToLocal(mousePosition);
        transform().setLocalPosition({local.x, local.y, 0});
    }
}

bool cardDrag::arrowShown() const {
    engine::GameObject* arrow = arrowObject();
    return arrow && arrow->activeSelf();
}

void cardDrag::showArrow(bool on) {
    if (engine::GameObject* arrow = arrowObject(); arrow && arrow->activeSelf() != on) arrow->setActive(on);
}

void cardDrag::aimArrow() {
    engine::GameObject* arrow = arrowObject();
    if (!arrow) return;
    showArrow(true);
    arrow->setAsLastSibling();
    arrow->transform().setWorldPosition({mousePosition.x, mousePosition.y, 0});
    engine::Vec3 from = transform().worldPosition();
    float dx = mousePosition.x - from.x, dy = mousePosition.y - from.y;
    // The angle is turned into degrees, less 90 because the unrotated arrow points up: a pointer
    // straight above the card gives 90 - 90 = 0, one straight to its right gives -90. The body is
    // stretched to the distance, so offsets of 30 and 40 make it 50 long.
    arrow->transform().setLocalRotation(std::atan2(dy, dx) * 57.29578f - 90.f);
    if (engine::GameObject* body = arrow->findChild("body"))
        body->transform().setSize(body->transform().size().x, std::sqrt(dx * dx + dy * dy));
}

// A tempIndex of -1 means no gap is open, so the row is laid out again only if there was one to
// close.
void cardDrag::closeGap() {
    monsterField* row = monsterControl::row(true);
    if (row && row->tempIndex != -1) {
        row->tempIndex = -1;
        row->adjustPosition();
    }
    tempIndex = -1;
}

void cardDrag::onDrag(engine::PointerEventData& e) {
    mousePosition = e.position;
    if (!isDraging || !bCard) return;
    if (bCard->card.type == "随从") dragMonsterCard();
    else if (bCard->card.type == "法术") dragMagicCard();
}

void cardDrag::dragMonsterCard() {
    monsterField* row = monsterControl::row(true);
    if (!aboveLine()) {
        showArrow(false);
        if (row) row->hideMonsterPreview();
        followPointer();
        closeGap();
        return;
    }
    aimArrow();
    if (!row) return;
    engine::GameObject* arrow = arrowObject();
    float arrowX = arrow ? arrow->transform().worldPosition().x : mousePosition.x;
    std::vector<monsterIconUI*> minions = row->minions();
    // The slot is that of the first minion to the right of the arrow: with minions at x -100, 0
    // and 100 and the arrow at 50, it is 2. Past the last one it is the minion count, held to
    // maxMinions() - 1 when the row is full.
    int32_t slot = -1;
    for (size_t i = 0; i < minions.size(); ++i)
        if (minions[i]->transform().worldPosition().x > arrowX) {
            slot = static_cast<int32_t>(i);
            break;
        }
    if (slot < 0) {
        slot = static_cast<int32_t>(minions.size());
        if (slot >= monsterControl::maxMinions()) slot = monsterControl::maxMinions() - 1;
    }
    tempIndex = slot;
    // Room is made and the preview shown only when the slot changes, not on every pointer move.
    if (slot != row->tempIndex) {
        row->tempIndex = slot;
        row->makeRoom();
        if (bCard->monster) row->showMonsterPreview(bCard->monster->image.str());
    }
}

void cardDrag::dragMagicCard() {
    auto* rows = monsterControl::instance.get();
    if (needTarget && aboveLine()) {
        // The arrow's state marks the crossing of the line, so targets are switched on once,
        // before aimArrow shows it; on the way back they are reset before it is hidden.
        if (!arrowShown() && rows) rows->setEnableMagicTarget();
        aimArrow();
    } else if (needTarget) {
        if (arrowShown() && rows) rows->resetEnableMagicTarget();
        showArrow(false);
        followPointer();
    } else {
        followPointer();
    }
}

void cardDrag::onEndDrag(engine::PointerEventData& e) {
    mousePosition = e.position;
    if (!isDraging) return;
    isDraging = false;
    dragActive = false;
    // The drag state is cleared before play, so if playing removes the card, cardRemoved sees no
    // drag and leaves the cleanup to this method.
    if (dealer::currentDragCard.get() == this) dealer::currentDragCard.reset();
    handField* h = hand();
    if (bCard && bCard->card.type == "随从") {
        if (arrowShown()) {
            monsterField* row = monsterControl::row(true);
            // Read before play is called; the card's own tempIndex stands in when the row is
            // missing or has no gap.
            int32_t slot = row ? row->tempIndex : tempIndex;
            showArrow(false);
            if (row) row->hideMonsterPreview();
            std::string refusal = heroCardPlay::play(view(), slot < 0 ? tempIndex : slot);
            if (!refusal.empty()) {
                closeGap();
                refuse(refusal);
                if (h) h->adjustPosition();
            }
        } else if (h) {
            h->adjustPosition();
        }
        return;
    }
    // A spell without a target follows the pointer, so its own height decides. A targeted one
    // stays put while aiming, so the visible arrow counts as released above the line.
    if (transform().localPosition().y > discardY || arrowShown()) endDragMagicCard();
    else if (h) h->adjustPosition();
}

void cardDrag::endDragMagicCard() {
    auto* rows = monsterControl::instance.get();
    monsterIconUI* chosen = rows ? rows->magicTarget.get() : nullptr;
    std::string refusal = heroCardPlay::play(view(), -1, chosen);
    // The chosen target is forgotten whether or not the play succeeded, so it cannot carry over to
    // the next spell.
    if (rows) rows->magicTarget.reset();
    if (!refusal.empty()) {
        refuse(refusal);
        if (handField* h = hand()) h->adjustPosition();
    }
    if (rows) rows->resetEnableMagicTarget();
    showArrow(false);
}

// The first press finds count 0 and only starts the clock; a second in time finds 1, resets the
// count and plays the card with no slot or target given. The drag state that beginDrag sets is
// undone at once, since no pointer drag follows from it.
void cardDrag::doubleClick() {
    int32_t count = clickCount;
    clickCount += 1;
    clock2 = 0.f;
    if (count != 1) return;
    clickCount = 0;
    if (!beginDrag()) return;
    isDraging = false;
    dragActive = false;
    if (dealer::currentDragCard.get() == this) dealer::currentDragCard.reset();
    std::string refusal = heroCardPlay::play(view());
    if (!refusal.empty()) {
        refuse(refusal);
        if (handField* h = hand()) h->adjustPosition();
    }
}

void cardDrag::cardRemoved() {
    // Taken before the flags are cleared. Without a drag the method stops early, so removing an
    // idle card does not disturb the arrow, targets or gap another card is using.
    bool wasDragging = dragActive || isDraging;
    dragActive = false;
    if (isUP || isDraging) {
        waitingForTips = false;
        if (auto* card = getComponent<cardPrefab>()) card->hideKeywordTips();
    }
    isUP = false;
    isDraging = false;
    if (dealer::currentUpCard.get() == this) dealer::currentUpCard.reset();
    if (dealer::currentDragCard.get() == this) dealer::currentDragCard.reset();
    if (!wasDragging) return;
    showArrow(false);
    if (auto* rows = monsterControl::instance.get()) rows->resetEnableMagicTarget();
    if (monsterField* row = monsterControl::row(true)) row->hideMonsterPreview();
    closeGap();
}

}  // namespace game
