/*
 * Places minions, runs their turns and judges spell targets for both sides. A summon picks a slot,
 * opens the gap and then joins the path shared with played cards in createMonster(), which builds
 * the view, enters it in the roster and the row at matching positions, and then announces it.
 * Static queries go through `instance`, set in awake(), and give null, an empty list or a full row
 * when there is no controller. The target check serves both playing a spell and tinting the
 * characters during a drag.
 */
#include "game/battle/monsterControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/broadcastEvent.h"
#include "game/battle/buffControl.h"
#include "game/battle/cardDrag.h"
#include "game/battle/characterTurnStage.h"
#include "game/battle/damageTextUI.h"
#include "game/battle/dealer.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconPrefab.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveControl.h"
#include "game/data/characterClass.h"
#include "game/views/musicControl.h"

namespace game {

void monsterControl::awake() { instance = ref<monsterControl>(); }

void monsterControl::start() {
    // The rosters start empty with the scene; minions placed before the first frame stay.
    maxNumber = 4;
    engine::GameObject* box = nullptr;
    for (const auto& m : monsterVacancyList)
        if (auto* marker = m.get()) {
            if (auto* first = marker->child(0)) engine::Tweens::punchPosition(first, {0, 30, 0}, 1.4f, 1, 1.f).setLoops(-1);
            marker->setActive(false);
            // The box is taken from the last live marker, so the markers are expected to share one
            // parent. It is hidden along with them.
            box = marker->parent();
        }
    if (box) box->setActive(false);
}

void monsterControl::onDestroy() {
    // Clears the shared handle only if it still names this object, so a controller that has since
    // taken over isn't unpublished.
    if (instance.get() == this) instance.reset();
}

std::vector<engine::Ref<monsterIconUI>>* monsterControl::roster(bool playerTeam) {
    auto* rows = instance.get();
    if (!rows) return nullptr;
    return playerTeam ? &rows->playerMonsterList : &rows->enemyMonsterList;
}

std::vector<monsterIconUI*> monsterControl::minions(bool playerTeam) {
    // A fresh list is returned, so a caller can loop over it while minions are being added or
    // removed.
    std::vector<monsterIconUI*> out;
    if (auto* list = roster(playerTeam)) {
        out.reserve(list->size());
        for (const auto& r : *list)
            if (auto* m = r.get()) out.push_back(m);
    }
    return out;
}

monsterField* monsterControl::row(bool playerTeam) {
    auto* rows = instance.get();
    if (!rows) return nullptr;
    return playerTeam ? rows->pMonsterField.get() : rows->eMonsterField.get();
}

int32_t monsterControl::maxMinions() {
    auto* rows = instance.get();
    return rows ? rows->maxNumber : 4;
}

bool monsterControl::rowFull(bool playerTeam) {
    monsterField* r = row(playerTeam);
    // A missing row counts as full, so callers that ask first won't try to place anything in it.
    return r ? r->isFull() : true;
}

monsterIconUI* monsterControl::createMonster(std::shared_ptr<characterClass> character, engine::Vec3 worldPosition,
                                             int32_t index) {
    if (!character) return nullptr;
    const bool side = character->playerTeam;
    monsterField* field = row(side);
    if (!field) return nullptr;
    // A card that lands on a row still full loses the minion at its slot first: never over the max.
    if (field->placedCount() >= maxNumber) {
        field->killMinionAt(index);
        if (field->placedCount() >= maxNumber) {
            engine::Log::warn("battle: a minion finds its row still full and is not placed: " + character->name.str());
            return nullptr;
        }
    }
    monsterIconUI* m = nullptr;
    {
        engine::World::BuildScope scope;
        m = monsterIconPrefab ? monsterIconPrefab(field->gameObject(), character)
                              : game::monsterIconPrefab::create(field->gameObject(), character);
        if (!m) return nullptr;
        m->character = character;
        m->transform().setWorldPosition(worldPosition);
    }
    character->clearTempAttr();
    character->freshCurrentAttr(false);
    // Taken after any kill above, so it fits the row as it is now. With 2 minions placed, index 7
    // becomes 2 (the front end) and -1 becomes 0.
    const int32_t at = std::clamp(index, 0, field->placedCount());
    std::vector<engine::Ref<monsterIconUI>>& list = side ? playerMonsterList : enemyMonsterList;
    // The roster may hold handles of minions already gone; the row's list is the true order.
    std::erase_if(list, [](const engine::Ref<monsterIconUI>& r) { return !r.get(); });
    // Once dead handles are gone, the roster can be shorter than the row's list, so the position
    // is capped again: slot 3 in a roster of 2 is added at the end.
    list.insert(list.begin() + std::min<size_t>(static_cast<size_t>(at), list.size()), m->handle());
    if (monsterExtraFunc* tips = m->extra())
        field->monsterList.insert(field->monsterList.begin() + at, tips->ref<monsterExtraFunc>());
    field->adjustPosition();
    // -1 means no slot is held open. The next card compares its slot with this value and so opens
    // a gap of its own.
    field->tempIndex = -1;
    if (passiveControl* passives = m->passives()) {
        // Loops over copies of both passive lists, so showing an icon may change the character's
        // lists without upsetting the loop.
        for (const auto& p : std::vector<passiveInformation>(character->passiveList)) passives->showPassiveIcon(p, false);
        for (const auto& p : std::vector<passiveInformation>(character->tempPassiveList))
            passives->showPassiveIcon(p, false);
    }
    // Set before the broadcast so listeners already see the minion as preparing. It stays so until
    // its first turn has passed.
    m->isPreparing = true;
    broadcastEvent::enterBattlefieldBroadcast(m);
    // Reads the character record, not the view: the record is held by this method's own pointer
    // even if an effect on entry removed the minion.
    musicControl::voice(character->birthVoice.str());
    return m;
}

monsterIconUI* monsterControl::summonMonster(std::shared_ptr<characterClass> character, engine::Vec3 worldPosition) {
    if (!character) return nullptr;
    const bool side = character->playerTeam;
    monsterField* field = row(side);
    if (!field) return nullptr;
    // Unlike the count in createMonster(), this test includes cards still in flight, so a summon
    // gives way to a card already on its way. Only the player is told why.
    if (field->isFull()) {
        if (side)
            if (engine::GameObject* centre = engine::GameObject::find("shakeCamera"))
                damageTextUI::show(centre, "场上随从位置已满", textColor::white);
        return nullptr;
    }
    // The slot is worked out once and used for the gap, the sacrifice and the placement, so the
    // three agree even if the row changes in between.
    const int32_t slot = field->getMonsterIndex(character->sortOrder);
    field->tempIndex = slot;
    field->makeRoom();
    field->sacrificeMonster(slot);
    return createMonster(std::move(character), worldPosition, slot);
}

void monsterControl::monsterTurn(monsterIconUI* minion) {
    if (!monsterIconUI::exists(minion)) return;
    // Healing and turn effects can destroy the minion. The handle is tested after each of these
    // steps, before the raw pointer is used again.
    engine::Ref<monsterIconUI> self = minion->handle();
    if (auto* field = battlefieldControl::instance.get()) field->currentCharacter = self;
    characterTurnStage::turnRestoreHP(minion);
    if (!self.get()) return;
    broadcastEvent::turnStartBroadcast(minion);
    if (!self.get()) return;
    broadcastEvent::turnEndBroadcast(minion);
    if (!self.get()) return;
    // Readiness is read before the flag is cleared; the other way round, a new minion would attack
    // on its first turn. Without charge it gets false now and true on its next turn. A stunned
    // minion skips the attack but still loses the preparing flag.
    const bool ready = isReady(minion);
    minion->isPreparing = false;
    if (ready && !minion->haveBuff("眩晕")) characterTurnStage::turnEndAttack(minion);
    characterTurnStage::changeTurn(minion);
}

bool monsterControl::isReady(const monsterIconUI* minion) {
    return minion && (!minion->isPreparing || (minion->character && minion->character->charge.InBattle()));
}

std::string monsterControl::checkMagicTarget(monsterIconUI* character, std::string_view targetType) {
    auto decide = [&]() -> std::string {
        // Existence comes first because the later tests read the character. A type that matches
        // none of the names below, such as an empty one, accepts any character that exists.
        if (!monsterIconUI::exists(character) || !character->character) return "目标不能为空";
        const bool player = character->playerTeam();
        const bool leader = character->isLeader();
        if (targetType == "敌方目标" && player) return "请选择敌方角色";
        if (targetType == "敌方目标随从" && (player || leader)) return "请选择敌方随从";
        if (targetType == "友方目标" && !player) return "请选择我方角色";
        if (targetType == "友方目标随从" && (!player || leader)) return "请选择我方随从";
        if (targetType == "法术当前目标随从" && leader) return "请选择随从而非首领";
        // The two friendly kinds are left out, so a hidden or immune ally can still receive a
        // friendly spell. The two kinds open to both sides are included and refuse such a
        // character on either side.
        const bool guarded = targetType == "敌方目标" || targetType == "敌方目标随从" || targetType == "法术当前目标" ||
                             targetType == "法术当前目标随从";
        if (guarded && character->haveBuff("隐匿")) return "不能以隐匿角色为目标";
        if (guarded && character->character->immune.InBattle()) return "不能以魔免角色为目标";
        return {};
    };
    // The stored text is overwritten on acceptance too, so an old refusal doesn't linger.
    wrongTargetTips = decide();
    return wrongTargetTips;
}

void monsterControl::setEnableMagicTarget() {
    cardDrag* dragged = dealer::currentDragCard.get();
    const std::string type = dragged ? dragged->targetType : std::string();
    std::vector<monsterIconUI*> all = minions(true);
    for (monsterIconUI* m : minions(false)) all.push_back(m);
    // The leaders aren't part of the rosters gathered above, so they are added separately.
    if (monsterIconUI* h = battlefieldControl::hero()) all.push_back(h);
    if (monsterIconUI* b = battlefieldControl::boss()) all.push_back(b);
    for (monsterIconUI* m : all) {
        // Each check replaces wrongTargetTips, so after this loop it holds the result for the last
        // character tested, not for one the player picked.
        const bool ok = checkMagicTarget(m, type).empty();
        if (auto* icon = m->icon.get()) {
            icon->effectMode = ok ? engine::ColorEffectMode::fill : engine::ColorEffectMode::subtract;
            icon->effectFactor = 0.6f;
        }
    }
}

void monsterControl::resetEnableMagicTarget() {
    std::vector<monsterIconUI*> all = minions(true);
    for (monsterIconUI* m : minions(false)) all.push_back(m);
    if (monsterIconUI* h = battlefieldControl::hero()) all.push_back(h);
    if (monsterIconUI* b = battlefieldControl::boss()) all.push_back(b);
    for (monsterIconUI* m : all)
        if (auto* icon = m->icon.get()) icon->effectFactor = 0.f;
}

}  // namespace game
