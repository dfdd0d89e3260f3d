/*
 * Turns the hero's attempt to play a card into either a refusal text or a committed play. Tests
 * come first, and the card is paid for and leaves the hand only at hand->discard(), so a refusal
 * before that costs nothing. A minion then goes to a row slot, while a spell first passes through
 * aimSpell(), which may move the hero's stored targets. An empty result also comes back when a
 * precondition fails or the tutorial blocks the step; `beDiscard` on the card tells whether it was
 * really played.
 */
#include "game/battle/heroCardPlay.h"

#include "game/battle/actionControl.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/cardDrag.h"
#include "game/battle/cardInHand.h"
#include "game/battle/combatTutorial.h"
#include "game/battle/handField.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconUI.h"

namespace game {

namespace {

// Moves one of the hero's side targets to `to`, with the current-target marks.
void retarget(engine::Ref<monsterIconUI>& slot, monsterIconUI* to) {
    // Choosing the current target again leaves its frame as it is. `slot` refers to the hero's own
    // stored target, so the assignment below takes effect there directly, and `to` must not be
    // null.
    if (slot.get() == to) return;
    if (monsterIconUI* old = slot.get())
        if (auto* tips = old->extra()) tips->showTargetFrame(false);
    slot = to->handle();
    if (auto* tips = to->extra()) tips->showTargetFrame(true);
}

// Checks the spell's target and moves the hero's targets; returns the refusal text.
std::string aimSpell(const cardDrag& drag, monsterIconUI* chosen) {
    auto* rows = monsterControl::instance.get();
    monsterIconUI* hero = battlefieldControl::hero();
    actionControl* ac = hero ? hero->actions() : nullptr;
    if (!rows || !ac) return {};
    const std::string& type = drag.targetType;
    if (chosen) {
        // The check runs before anything is stored, so a refused choice leaves the hero's targets
        // as they were. The pointer's target is cleared either way.
        std::string refusal = rows->checkMagicTarget(chosen, type);
        rows->magicTarget.reset();
        if (!refusal.empty()) return refusal;
        // These two kinds accept either side, so the chosen character's side decides which stored
        // target moves: an enemy minion becomes the enemy target, a friendly one the friend
        // target.
        const bool spellKind = type == "法术当前目标" || type == "法术当前目标随从";
        if (type == "敌方目标" || type == "敌方目标随从" || (spellKind && !chosen->playerTeam()))
            retarget(ac->enemyTarget, chosen);
        else if (type == "友方目标" || type == "友方目标随从" || (spellKind && chosen->playerTeam()))
            retarget(ac->friendTarget, chosen);
        rows->magicCurrentTarget = chosen->handle();
        return {};
    }
    // Without a chosen character, a spell that needs a target falls back on the hero's stored one.
    // If that is empty or gone, the check answers with its text for a missing target. The two
    // kinds that accept either side use the friend target here.
    if (!drag.needTarget) return {};
    if (type == "敌方目标" || type == "敌方目标随从") return rows->checkMagicTarget(ac->enemyTarget.get(), type);
    if (type == "友方目标" || type == "友方目标随从" || type == "法术当前目标" || type == "法术当前目标随从")
        return rows->checkMagicTarget(ac->friendTarget.get(), type);
    return {};
}

}  // namespace

bool heroCardPlay::aimsAtEnemy(const std::string& targetType, const monsterIconUI& character) {
    // Enemy kinds answer true whatever the character; the two kinds open to both sides depend on
    // where the character stands.
    if (targetType == "敌方目标" || targetType == "敌方目标随从") return true;
    return (targetType == "法术当前目标" || targetType == "法术当前目标随从") && !character.playerTeam();
}

std::string heroCardPlay::play(cardInHand* card, int32_t slot, monsterIconUI* chosen) {
    handField* hand = handField::of(true);
    auto* field = battlefieldControl::instance.get();
    monsterIconUI* hero = battlefieldControl::hero();
    // `beDiscard` stops a card already played from being played twice, and comparing its hand
    // keeps the boss's cards out.
    if (!hand || !field || !hero || !card || card->beDiscard || card->hand.get() != hand || !card->bCardInfo) return {};
    auto* drag = card->getComponent<cardDrag>();
    if (!drag) return {};
    const std::string name = card->bCardInfo->card.name.str();
    if (!combatTutorial::pass(tutorialInput::dragOrDoubleTap, name)) return {};
    if (!field->heroMayAct) return "当前不是你的回合";
    // The cost is negative, so the sum is what would remain: -3 with 2 energy gives -1 and is
    // refused, while -3 with 3 gives 0 and passes.
    if (card->bCardInfo->cardEnergy.Current() + hero->character->boss.mp.Current() < 0) return "能量不足以打出该牌";
    drag->getCardInfo();
    if (card->bCardInfo->card.type == "随从") {
        monsterField* row = monsterControl::row(true);
        if (!row) return {};
        if (slot < 0) slot = row->getMonsterIndex(card->bCardInfo->monster->sortOrder);
        // When the row already holds a gap at this slot, it isn't opened a second time.
        if (slot != row->tempIndex) {
            row->tempIndex = slot;
            row->makeRoom();
        }
        // The hand lets go first, so the remaining cards close up and the cost is paid before the
        // view sets off for the row.
        hand->discard(card);
        card->discardMonsterCard(slot);
        row->hideMonsterPreview();
        return {};
    }
    std::string refusal = aimSpell(*drag, chosen);
    if (!refusal.empty()) return refusal;
    hand->discard(card);
    card->discardMagicCard();
    // The play is over, so the valid and invalid target tints come off the characters.
    if (auto* rows = monsterControl::instance.get()) rows->resetEnableMagicTarget();
    return {};
}

}  // namespace game
