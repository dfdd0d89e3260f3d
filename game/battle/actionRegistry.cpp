/*
 * Maps each action word to a plain function that calls the matching method of an actionControl.
 * Two function-local statics hold the data: the ordered table of entries and, built from it on
 * first lookup, a hash index from keyword to table position. A lookup goes through the index and
 * comes back with a pointer into the table; the caller then runs the entry's operation with a call
 * record. Both containers stay unchanged after they are built, which is what keeps the stored
 * positions and the returned pointers valid.
 */
#include "game/battle/actionRegistry.h"

#include <unordered_map>

namespace game {

namespace {

using call = actionRegistry::actionCall;
using body = void (actionControl::*)(int32_t, monsterIconUI*, const actionControl::paramList&);

// An effect body with the uniform signature, as a table operation.
template <body B>
void effect(actionControl& a, const call& c) {
    (a.*B)(c.index, c.target, c.p);
}

// Built on the first call and then shared. The keywords are views of string literals, which live
// as long as the program, so no entry owns text; a keyword made from a temporary string would
// dangle. The bool in each row is needsTarget. Rows whose method has the uniform signature go
// through the effect template, while the first four use capture-less lambdas, which convert to the
// plain function pointer that operation requires, because their methods take other arguments.
const std::vector<actionRegistry::entry>& table() {
    static const std::vector<actionRegistry::entry> t = {
        // The melee and the turn.
        {"攻击", true, [](actionControl& a, const call& c) { a.attack(c.target, c.p); }},
        {"反击", false, [](actionControl& a, const call& c) { a.counterattack(c.index); }},
        {"发动攻击", true, [](actionControl& a, const call& c) { a.attackOrder(c.target, c.p); }},
        {"切换回合", false, [](actionControl& a, const call&) { a.changeTurn(); }},
        // Damage and healing.
        {"普通伤害", true, &effect<&actionControl::commonDamage>},
        {"元素伤害", true, &effect<&actionControl::magicDamage>},
        {"真实伤害", true, &effect<&actionControl::trueDamage>},
        {"武器伤害", true, &effect<&actionControl::weaponDamage>},
        {"百分比扣血", true, &effect<&actionControl::losePercentageHP>},
        {"特殊攻击", true, &effect<&actionControl::specialDamage>},
        {"中毒", true, &effect<&actionControl::poison>},
        {"流血", true, &effect<&actionControl::blood>},
        {"诅咒", true, &effect<&actionControl::curse>},
        {"治疗", true, &effect<&actionControl::heal>},
        {"百分比治疗", true, &effect<&actionControl::healPercentage>},
        // Armour and attributes.
        {"加护甲", true, &effect<&actionControl::addShield>},
        {"护甲翻倍", true, &effect<&actionControl::doubleShield>},
        {"护甲转攻击", true, &effect<&actionControl::shieldToAtk>},
        {"改变属性", true, &effect<&actionControl::changeAttr>},
        {"继承属性", true, &effect<&actionControl::inheritAttr>},
        {"属性翻倍", true, &effect<&actionControl::doubleAttr>},
        {"生命攻击转换", true, &effect<&actionControl::hpATKswitch>},
        {"干扰牌加攻击", true, &effect<&actionControl::interfereAddAtk>},
        {"改留牌数", true, &effect<&actionControl::changeTurnEndHandCard>},
        {"改变能量", true, &effect<&actionControl::changeMP>},
        // Buffs, features and passives.
        {"加buff", true, &effect<&actionControl::addbuff>},
        {"buff集中", true, &effect<&actionControl::sumBuff>},
        {"buff翻倍", true, &effect<&actionControl::doubleBuff>},
        {"buff转属性", true, &effect<&actionControl::buffToAttr>},
        {"清除增减益", true, &effect<&actionControl::clearDebuff>},
        {"获得特性", true, &effect<&actionControl::getFeature>},
        {"加局内被动", true, &effect<&actionControl::addTempPassive>},
        {"触发能力", true, &effect<&actionControl::triggerPassive>},
        {"准备完毕", true, &effect<&actionControl::getReady>},
        {"移到最右", true, &effect<&actionControl::moveToRight>},
        {"加觉醒回合", false, &effect<&actionControl::awakeTurnIncrease>},
        {"加金钱", false, &effect<&actionControl::addGold>},
        // The record of the event.
        {"加伤害", false, &effect<&actionControl::addDamage>},
        {"百分比加伤害", false, &effect<&actionControl::addPercentageDamage>},
        {"限制伤害", false, &effect<&actionControl::damageLimit>},
        {"法术阻塞", false, &effect<&actionControl::preventMagic>},
        {"广播事件", false, &effect<&actionControl::eventBroadcast>},
        {"被动buff图标触发", false, &effect<&actionControl::pbIconAnimation>},
        // Cards, piles and summons.
        {"抽牌", true, &effect<&actionControl::drawCard>},
        {"弃牌", true, &effect<&actionControl::dropCard>},
        {"弃牌进抽牌", false, &effect<&actionControl::dropToDraw>},
        {"移除卡牌", true, &effect<&actionControl::removeCard>},
        {"移除干扰牌", true, &effect<&actionControl::removeSpecificCard>},
        {"获得卡牌", true, &effect<&actionControl::addCard>},
        {"获得随机牌", false, &effect<&actionControl::addRandomCard>},
        {"复制卡牌", true, &effect<&actionControl::copyCard>},
        {"复制自身", false, &effect<&actionControl::copySelf>},
        {"检索卡牌", true, &effect<&actionControl::findDrawCard>},
        {"回收消耗牌", false, &effect<&actionControl::retrieveConsumeCard>},
        {"复制消耗牌", false, &effect<&actionControl::copyConsumeCard>},
        {"卡牌加伤害", false, &effect<&actionControl::cardAddDamage>},
        {"改变耗能", true, &effect<&actionControl::changeCardEnergy>},
        {"根据特性个数", false, &effect<&actionControl::drawAccordingToFeature>},
        {"召唤随从", true, &effect<&actionControl::summonMonster>},
        {"召唤复制体", true, &effect<&actionControl::summonCopy>},
        {"随机召唤物", true, &effect<&actionControl::randomSummon>},
        {"打出随从牌", false, &effect<&actionControl::discardMonster>},
        {"随从回手", true, &effect<&actionControl::monsterToHand>},
        {"杀死随从", true, &effect<&actionControl::killMonster>},
    };
    return t;
}

// The index stores positions rather than entries, so the table remains the single place to add or
// change a keyword. Its keys view the same literals as the table's keywords.
const std::unordered_map<std::string_view, size_t>& byKeyword() {
    static const std::unordered_map<std::string_view, size_t> m = [] {
        std::unordered_map<std::string_view, size_t> out;
        const auto& t = table();
        // Since emplace leaves an existing key alone, a keyword listed twice would resolve to its
        // earlier row; the later one would still show up in entries().
        for (size_t i = 0; i < t.size(); ++i) out.emplace(t[i].keyword, i);
        return out;
    }();
    return m;
}

}  // namespace

// Matching is by exact bytes, so a word with stray spaces is not found. The pointer refers to an
// element of the static table: the caller must not delete it and may keep it for the life of the
// program.
const actionRegistry::entry* actionRegistry::find(std::string_view keyword) {
    const auto& m = byKeyword();
    auto it = m.find(keyword);
    return it == m.end() ? nullptr : &table()[it->second];
}

// Hands out the table itself, not a copy, so the addresses seen here are the same ones find
// returns.
const std::vector<actionRegistry::entry>& actionRegistry::entries() { return table(); }

}  // namespace game
