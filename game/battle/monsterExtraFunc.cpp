#include "game/battle/monsterExtraFunc.h"

#include "game/battle/actionControl.h"
#include "engine/core/Time.h"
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
    if (isAttacking || !isDragging) return;
    auto* rows = monsterControl::instance.get();
    auto* m = getComponent<monsterIconUI>();
    if (rows && m && rows->magicTarget.get() == m) rows->magicTarget.reset();
}

void monsterExtraFunc::onPointerDown(engine::PointerEventData&) { pressedAt = engine::Time::realtimeSinceStartup(); }

void monsterExtraFunc::onPointerUp(engine::PointerEventData&) {
    bool held = pressedAt >= 0.0 && engine::Time::realtimeSinceStartup() - pressedAt >= kHoldSeconds;
    pressedAt = -1.0;
    auto* m = getComponent<monsterIconUI>();
    if (held && m && !m->isLeader() && m->playerTeam()) tipsClosed();
}

void monsterExtraFunc::tipsClosed() {
    if (auto* m = getComponent<monsterIconUI>(); m && m->character)
        combatTutorial::pass(tutorialInput::minionTipsClosed, m->character->name.str());
}

bool monsterExtraFunc::tapAllowed() {
    auto* m = getComponent<monsterIconUI>();
    if (!m || !m->character) return false;
    return combatTutorial::pass(tutorialInput::clickCharacter, m->character->name.str());
}

void monsterExtraFunc::onPointerClick(engine::PointerEventData&) { tapAllowed(); }

}  // namespace game
