#include "game/battle/monsterExtraFunc.h"

#include "game/battle/actionControl.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/combatTutorial.h"
#include "game/battle/damageTextUI.h"
#include "game/battle/cardDrag.h"
#include "game/battle/combatTutorial.h"
#include "game/battle/dealer.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterIconUI.h"
#include "game/views/musicControl.h"

namespace game {

void monsterExtraFunc::onPointerEnter(engine::PointerEventData&) {
    auto* m = getComponent<monsterIconUI>();
    auto* rows = monsterControl::instance.get();
    if (!m || !rows || m->isDying) return;
    // A tap (not a card dragged across) is a click on the character for the tutorial's gate.
    if (!dealer::currentDragCard && m->character && !combatTutorial::pass(tutorialInput::clickCharacter, m->character->name.str()))
        return;
    if (!m->playerTeam()) rows->nextEnemyTarget = m->handle();
    if (auto* ac = m->actions(); ac && (ac->attackGo || ac->attackBack)) {
        isAttacking = true;
        return;
    }
    isAttacking = false;
    cardDrag* dragged = dealer::currentDragCard.get();
    isDragging = dragged != nullptr;
    if (!dragged || !dragged->bCard || dragged->bCard->card.type != "法术") return;
    if (rows->checkMagicTarget(m, dragged->targetType).empty()) musicControl::voice("UI-选中");
    rows->magicTarget = m->handle();
}

void monsterExtraFunc::onPointerExit(engine::PointerEventData&) {
    // Letting go of a held minion closes its tips.
    if (!isDragging && !dealer::currentDragCard)
        if (auto* held = getComponent<monsterIconUI>(); held && held->character && !held->character->isBoss)
            combatTutorial::pass(tutorialInput::minionTipsClosed, held->character->name.str());
    if (isAttacking || !isDragging) return;
    auto* rows = monsterControl::instance.get();
    auto* m = getComponent<monsterIconUI>();
    if (rows && m && rows->magicTarget.get() == m) rows->magicTarget.reset();
}

void monsterExtraFunc::onPointerClick(engine::PointerEventData&) {
    auto* m = getComponent<monsterIconUI>();
    if (!m || m->isDying || !m->character) return;
    if (!combatTutorial::pass(tutorialInput::clickCharacter, m->character->name.str())) return;
    if (!isAttacking && !isAdjusting) setPlayerCurrentTarget();
}

void monsterExtraFunc::setPlayerCurrentTarget() {
    auto* m = getComponent<monsterIconUI>();
    monsterIconUI* hero = battlefieldControl::hero();
    actionControl* ac = hero ? hero->actions() : nullptr;
    if (!m || !ac) return;
    if (!m->playerTeam() && m->haveBuff("隐匿")) {
        if (auto* ui = damageTextUI::instance.get())
            ui->createText(engine::GameObject::find("shakeCamera"), "隐匿角色不可选作目标", textColor::white);
        return;
    }
    engine::Ref<monsterIconUI>& slot = m->playerTeam() ? ac->friendTarget : ac->enemyTarget;
    if (monsterIconUI* old = slot.get(); old && old != m)
        if (auto* tips = old->extra()) tips->showTargetFrame(false);
    slot = m->handle();
    showTargetFrame(true);
    musicControl::voice("UI-选中");
}

}  // namespace game
