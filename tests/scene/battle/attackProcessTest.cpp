// The melee exchange: weapon hit, thorns, lifesteal, sweep, the crush chain, and the order of
// the closing events and death checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/actionStaticFunction.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

// These tests call attackProcess directly. The whole exchange, deaths included, is settled inside
// the call, so no frames have to run before the checks.
class AttackProcess : public battletest::battleFieldTest {};

TEST_F(AttackProcess, ThornsKillTheAttackerAfterTheDefenderIsJudged) {
    // Both sides die: the attack of 5 beats the defender's 4 hit points, and the 3 thorns beat the
    // attacker's 2.
    monsterIconUI* attacker = addMinion("刺客", 2, 5, true);
    monsterIconUI* defender = addMinion("刺猬", 4, 0, false);
    defender->character->thorny.setBasic(3);
    std::vector<std::string> order;
    passiveControl::eventObserver = [&](passiveControl& l, battleEvent e, int32_t i) {
        if (l.monster.get() != boss) return;  // one listener is enough to see the order
        const battleData* r = battleDataRecord::find(i);
        // An event may have no record or no event object. The name is then left empty instead of
        // reading through a null pointer.
        std::string who = r && r->eventObject ? r->eventObject->character->name.str() : std::string();
        if (e == battleEvent::afterBeAttacked || e == battleEvent::afterAttack || e == battleEvent::quitBattlefield)
            order.push_back(std::string(broadcastEvent::eventName(e)) + ":" + who);
    };
    actionStaticFunction::attackProcess(attacker, defender, "攻击");
    // The defender is judged and leaves before the attacker's closing event, and the attacker's
    // death by thorns is handled last. The defender still returns its thorn damage although the
    // hit killed it.
    EXPECT_EQ(order, (std::vector<std::string>{"afterBeAttacked:刺猬", "quitBattlefield:刺猬", "afterAttack:刺客",
                                                "quitBattlefield:刺客"}));
    EXPECT_TRUE(attacker->isDying);
    EXPECT_TRUE(defender->isDying);
    // The thorn hit is the defender's, of kind "普通伤害", shown as returned damage.
    bool thorns = false;
    for (const auto& r : battleDataRecord::battleDataList)
        if (r.actionType == "反伤") thorns = r.attacker.get() == defender && r.damageType == "普通伤害" && r.damageValue == 3;
    EXPECT_TRUE(thorns);
}

TEST_F(AttackProcess, LifestealHealsByTheArmourAndHitPointsRemoved) {
    addBuffRow("吸血", "", 0, 1);
    monsterIconUI* attacker = addMinion("蝙蝠", 20, 6, true);
    // Hit points are lowered to 10 of 20 so that the heal has room and is not cut off at the
    // maximum.
    attacker->character->hp.setCurrent(10);
    attacker->buffs()->addBuff("吸血", 2);
    monsterIconUI* defender = addMinion("骑士", 10, 0, false);
    defender->character->shield.setBasic(4);
    // The attack of 6 first uses up the 4 armour, and the other 2 take the defender from 10 to 8.
    // The heal counts both parts, 10 + 6 = 16, and uses up one of the two "吸血".
    actionStaticFunction::attackProcess(attacker, defender, "攻击");
    EXPECT_EQ(defender->character->hp.Current(), 8);
    EXPECT_EQ(attacker->character->hp.Current(), 16);  // 4 armour + 2 hit points
    EXPECT_EQ(attacker->buffs()->buffNum("吸血"), 1);

    addBuffRow("圣盾", "", 0, 1);
    defender->buffs()->addBuff("圣盾", 1);  // nothing comes through: no heal, no use
    actionStaticFunction::attackProcess(attacker, defender, "攻击");
    EXPECT_EQ(defender->character->hp.Current(), 8);
    EXPECT_EQ(attacker->character->hp.Current(), 16);
    EXPECT_EQ(attacker->buffs()->buffNum("吸血"), 1);
}

TEST_F(AttackProcess, SweepHitsEveryOtherMinionOfTheDefendersSide) {
    monsterIconUI* sweeper = addMinion("剑圣", 20, 4, true);
    sweeper->character->swipe.setInBattle(true);
    // The minion added first stands at the back of the row and the one added last at the front.
    // The expected sweep order below depends on this.
    monsterIconUI* back = addMinion("后", 3, 0, false);
    monsterIconUI* middle = addMinion("中", 10, 0, false);
    monsterIconUI* front = addMinion("前", 10, 0, false);
    // The middle minion takes the weapon hit of 4 and the others take 4 from the sweep. The one at
    // the back has only 3 hit points and dies.
    actionStaticFunction::attackProcess(sweeper, middle, "攻击");
    EXPECT_EQ(middle->character->hp.Current(), 6);
    EXPECT_EQ(front->character->hp.Current(), 6);
    EXPECT_TRUE(back->isDying);  // judged right after its sweep hit
    std::vector<std::string> swept;
    for (const auto& r : battleDataRecord::battleDataList)
        if (r.actionType == "横扫" && r.defender) swept.push_back(r.defender->character->name.str());
    EXPECT_EQ(swept, (std::vector<std::string>{"后", "前"}));  // from the back, defender left out
    EXPECT_EQ(boss->character->hp.Current(), 50);

    // Against the leader every minion of its side is hit.
    actionStaticFunction::attackProcess(sweeper, boss, "攻击");
    // The second attack goes to the leader, so no minion is left out: both drop by the sweep's 4,
    // from 6 to 2.
    EXPECT_EQ(middle->character->hp.Current(), 2);
    EXPECT_EQ(front->character->hp.Current(), 2);
}

TEST_F(AttackProcess, CrushCarriesTheRestBackThroughTheRow) {
    monsterIconUI* crusher = addMinion("巨人", 30, 10, true);
    crusher->character->crush.setInBattle(true);
    monsterIconUI* second = addMinion("二号", 8, 0, false);
    monsterIconUI* first = addMinion("一号", 3, 0, false);
    monsterIconUI* frontOne = addMinion("前排", 4, 0, false);
    // What a minion cannot absorb goes to the one behind it: 10 - 4 = 6 is carried on, 6 - 3 = 3
    // after that, and the last minion survives with 8 - 3 = 5. The chain ends at the first
    // survivor.
    actionStaticFunction::attackProcess(crusher, frontOne, "攻击");
    EXPECT_TRUE(frontOne->isDying);
    EXPECT_TRUE(first->isDying);                        // took 6
    EXPECT_EQ(second->character->hp.Current(), 5);      // took the carry of 3
    EXPECT_FALSE(second->isDying);
    EXPECT_EQ(boss->character->hp.Current(), 50);       // the chain stopped
    // Only the carried hits are recorded as "碾压". The first hit of 10 is the attack itself and is
    // not in this list.
    std::vector<int> carries;
    for (const auto& r : battleDataRecord::battleDataList)
        if (r.actionType == "碾压") carries.push_back(r.damageValue);
    EXPECT_EQ(carries, (std::vector<int>{6, 3}));
}

TEST_F(AttackProcess, CrushReachesTheLeaderAndSkipsALeaderDefender) {
    monsterIconUI* crusher = addMinion("巨人", 30, 10, true);
    crusher->character->crush.setInBattle(true);
    monsterIconUI* lone = addMinion("孤兵", 2, 0, false);
    // With no minion behind the defender, the rest goes to the leader: 10 - 2 = 8, and 50 - 8 =
    // 42.
    actionStaticFunction::attackProcess(crusher, lone, "攻击");
    EXPECT_EQ(boss->character->hp.Current(), 42);  // carry 8 to the leader

    // An attack of 20 against 5 hit points leaves 15 over. The hero's unchanged 30 and the final
    // result show that this excess goes nowhere and that the leader's death decides the battle.
    boss->character->hp.setCurrent(5);
    crusher->character->atk.setBasic(20);
    actionStaticFunction::attackProcess(crusher, boss, "攻击");
    EXPECT_EQ(hero->character->hp.Current(), 30);  // a leader defender carries nothing on
    EXPECT_TRUE(boss->isDying);
    EXPECT_EQ(field->result(), "战斗胜利");
}

TEST_F(AttackProcess, CrushOnADefenderAlreadyBelowZeroCarriesWhatWasLost) {
    monsterIconUI* crusher = addMinion("巨人", 30, 7, true);
    crusher->character->crush.setInBattle(true);
    monsterIconUI* behind = addMinion("后排", 20, 0, false);
    monsterIconUI* wreck = addMinion("残骸", 5, 0, false);
    // Subtracting -1 from the attack of 7 would give a rest of 8. The carry may not exceed the
    // damage of the hit, so the minion behind goes from 20 to 13.
    wreck->character->hp.setCurrent(-1);
    actionStaticFunction::attackProcess(crusher, wreck, "攻击");
    EXPECT_EQ(behind->character->hp.Current(), 13);  // the whole 7 lost, not 8
}

TEST_F(AttackProcess, ExchangeOfTwoLeadersRaisesTheClosingEvents) {
    listenEvents();
    // The action name given here is what the record stores, while the damage kind is still "武器伤害".
    actionStaticFunction::attackProcess(hero, boss, "攻击不受反击");
    EXPECT_EQ(boss->character->hp.Current(), 48);
    EXPECT_EQ(heardOf("afterBeAttacked").size(), 2u);
    EXPECT_EQ(heardOf("afterAttack").size(), 2u);
    // The weapon hit is the first thing an exchange records, so it is at the front of the list.
    const battleData& first = battleDataRecord::battleDataList.front();
    EXPECT_EQ(first.actionType, "攻击不受反击");
    EXPECT_EQ(first.damageType, "武器伤害");
}

}  // namespace
