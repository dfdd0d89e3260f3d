// actionControl: the effect keywords of buffs, features, lent passives and the minion rows.
#include "game/battle/actionControl.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battleMath.h"
#include "game/battle/battleSeams.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/buffControl.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveControl.h"
#include "game/data/player.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

int32_t num(std::string_view text) { return textHelper::toInt(text); }

}  // namespace

// A count of 1 or more adds stacks. Zero or a negative count goes to reduceNum with its sign
// flipped and as text, so "-2" arrives there as "2".
void actionControl::addbuff(int32_t, monsterIconUI* target, const paramList& p) {
    buffControl* buffs = target ? target->buffs() : nullptr;
    if (!buffs) return;
    const int32_t n = num(p[1]);
    if (n >= 1) buffs->addBuff(p[0], n);
    else buffs->reduceNum(p[0], std::to_string(battleMath::neg(n)));
}

// Gathers every stack of one buff from other units and hands the total to the target in a single
// addBuff. Donors holding 2 and 3 stacks lose the buff and the target is given 5.
void actionControl::sumBuff(int32_t index, monsterIconUI* target, const paramList& p) {
    buffControl* into = target ? target->buffs() : nullptr;
    if (!into) return;
    std::vector<monsterIconUI*> others;
    if (!p[1].empty()) {
        // A card that steals from one side names where the stacks come from.
        getTargetList(p[1], index, others);
    } else {
        // With no source named, the donors are both leaders that exist and the minions of both
        // sides.
        for (monsterIconUI* m : {battlefieldControl::hero(), battlefieldControl::boss()})
            if (monsterIconUI::exists(m)) others.push_back(m);
        for (bool side : {true, false})
            for (monsterIconUI* m : monsterControl::minions(side)) others.push_back(m);
    }
    int32_t sum = 0;
    for (monsterIconUI* m : others) {
        // The target is skipped as a donor, so its own stacks stay in place and are not counted
        // into the sum.
        buffControl* from = m != target ? m->buffs() : nullptr;
        if (!from || !from->haveBuff(p[0])) continue;
        sum = battleMath::add(sum, from->buffNum(p[0]));
        from->removeBuff(p[0]);
    }
    if (sum > 0) into->addBuff(p[0], sum);
}

void actionControl::doubleBuff(int32_t, monsterIconUI* target, const paramList& p) {
    buffControl* buffs = target ? target->buffs() : nullptr;
    // Adding the present count is what doubles it: 3 stacks get 3 more. Without the buff nothing
    // is added.
    if (buffs && buffs->haveBuff(p[0])) buffs->addBuff(p[0], buffs->buffNum(p[0]));
}

// Turns stacks into a stat: the stack count times p[2] goes to shield, energy or a named
// attribute, so 4 stacks at "2" give 8. A unit without the buff still runs the chosen branch, with
// a value of 0.
void actionControl::buffToAttr(int32_t, monsterIconUI* target, const paramList& p) {
    buffControl* buffs = target ? target->buffs() : nullptr;
    if (!buffs) return;
    const bool held = buffs->haveBuff(p[0]);
    // The count has to be read before the next step, which may remove the buff when p[3] asks for
    // the stacks to be spent.
    const int32_t stacks = held ? buffs->buffNum(p[0]) : 0;
    if (held && p[3] == "true") buffs->removeBuff(p[0]);
    const int32_t value = battleMath::mul(stacks, num(p[2]));
    if (p[1] == "护甲") {
        gainShield(*target, value);
    } else if (p[1] == "能量") {
        auto* field = battlefieldControl::instance.get();
        // Energy is held by the leader panels, so a minion's gain goes to the panel of its own
        // side.
        bossIconUI* panel = field ? (target->playerTeam() ? field->heroHead.get() : field->bossHead.get()) : nullptr;
        if (panel) actionStaticFunction::changeMP(panel, value);
    } else {
        actionStaticFunction::changeAttr(*target->character, p[1], "被动", value);
        target->attrTextPlayAnimation(p[1]);
    }
}

void actionControl::clearDebuff(int32_t, monsterIconUI* target, const paramList& p) {
    buffControl* buffs = target ? target->buffs() : nullptr;
    if (!buffs) return;
    const int32_t n = num(p[1]);
    // Walks from the end so that removing an entry does not shift those still to be visited.
    for (size_t i = buffs->buffList.size(); i-- > 0;) {
        if (i >= buffs->buffList.size()) continue;  // a removal may take more than one entry
        if (!(buffs->buffList[i].buffInfo.buffType == p[0])) continue;
        // The name is copied out because the calls below can remove the entry it is read from.
        const std::string name = buffs->buffList[i].buffInfo.name.str();
        // A count of 0 means the whole buff goes; any other number only lowers its stacks.
        if (n != 0) buffs->reduceNum(name, std::to_string(n));
        else buffs->removeBuff(name);
        // "一个" stops after the first match, which is the last matching entry in the list because
        // the walk runs backwards.
        if (p[2] == "一个") break;
    }
}

void actionControl::getFeature(int32_t, monsterIconUI* target, const paramList& p) {
    if (!target) return;
    characterClass& c = *target->character;
    const std::string_view word = p[0];
    if (word == "嘲讽") c.taunt.setInBattle(true);
    else if (word == "魔免") c.immune.setInBattle(true);
    else if (word == "猎头") c.huntBoss.setInBattle(true);
    else if (word == "冲锋") c.charge.setInBattle(true);
    else if (word == "碾压") c.crush.setInBattle(true);
    else if (word == "横扫") c.swipe.setInBattle(true);
    else if (word == "重生") {
        // "召唤物" outranks "重生": a summon keeps its state here, while the branch below overwrites
        // "重生" freely.
        if (!(c.dieState.InBattle() == "召唤物")) c.dieState.setInBattle("重生");
    } else if (word == "召唤物") {
        c.dieState.setInBattle("召唤物");
    }
}

void actionControl::addTempPassive(int32_t, monsterIconUI* target, const paramList& p) {
    passiveControl* passives = target ? target->passives() : nullptr;
    if (!passives) return;
    for (const std::string& name : textHelper::splitList(p[0])) passives->addTempPassive(name);
}

// Fires the target's passives of one keyword outside their usual moment. The keyword selects the
// matching event type, a fresh battle record is filed with the target as its subject, and the
// passives found run against that record's index. An unknown keyword returns before a record is
// made.
void actionControl::triggerPassive(int32_t index, monsterIconUI* target, const paramList& p) {
    passiveControl* passives = target ? target->passives() : nullptr;
    if (!passives) return;
    std::string_view eventType;
    const std::string_view keyword = p[0];
    if (keyword == "战吼") eventType = "进入战场时";
    else if (keyword == "亡语") eventType = "退出战场时";
    else if (keyword == "受击") eventType = "受到攻击后";
    else if (keyword == "结算") eventType = "回合结束时";
    else if (keyword == "施法") eventType = "打出法术牌后";
    else return;
    battleData as;
    as.eventObject = target->handle();
    // For "受击" the target also stands as the defender, as it would had it really been hit.
    if (keyword == "受击") as.defender = target->handle();
    // Only the 施法 passives answer again, for the card that was played.
    if (keyword == "施法")
        if (const battleData* played = battleDataRecord::find(index)) as.bCard = played->bCard;
    const int32_t i = battleDataRecord::add(std::move(as));
    std::vector<passiveInformation> bucket = passives->candidatesOf(eventType, keyword);
    if (!bucket.empty()) passives->doPassiveList(i, keyword, std::move(bucket));
}

void actionControl::getReady(int32_t, monsterIconUI* target, const paramList&) {
    if (target) target->isPreparing = false;
}

// Moves a minion to the end of its side in three places that have to agree: the roster, the
// sibling order of the game objects and the row's monsterList. Leaders are left where they are.
void actionControl::moveToRight(int32_t, monsterIconUI* target, const paramList&) {
    if (!target || target->isLeader()) return;
    const bool side = target->playerTeam();
    if (auto* roster = monsterControl::roster(side)) {
        // Erasing before the push keeps the minion from being listed twice.
        std::erase_if(*roster, [target](const engine::Ref<monsterIconUI>& r) { return r.get() == target; });
        roster->push_back(target->handle());
    }
    target->gameObject()->setAsLastSibling();
    monsterField* row = monsterControl::row(side);
    if (!row) return;
    if (monsterExtraFunc* tips = target->extra()) {
        std::erase_if(row->monsterList, [tips](const engine::Ref<monsterExtraFunc>& r) { return r.get() == tips; });
        row->monsterList.push_back(tips->ref<monsterExtraFunc>());
    }
    // Indices are dealt again from 0 over the entries that still resolve, so they have no gaps,
    // and this is done before the row is asked to adjust positions.
    int32_t at = 0;
    for (const auto& r : row->monsterList)
        if (auto* tips = r.get()) tips->index = at++;
    battleSeams::callAdjustPosition(*row);
}

void actionControl::awakeTurnIncrease(int32_t, monsterIconUI*, const paramList&) {}

void actionControl::addGold(int32_t, monsterIconUI*, const paramList& p) {
    player::gold = battleMath::add(player::gold, num(p[0]));
}

}  // namespace game
