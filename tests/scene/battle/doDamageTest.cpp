// One hit through the damage rule, as a table: armour taken partly and wholly, divine shield,
// true damage, the percentage hit that no modifier touches, damage pushed below 0, returned
// damage; with the events raised, the bounce and the floating number's kind.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/battle/actionStaticFunction.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

// Sends single hits through actionStaticFunction::doDamage and checks what is left on the
// defender, the battle record, the events raised and the floating number. Tests step into a hit by
// assigning passiveControl::eventObserver, which gets the listener, the event and the index of the
// hit's record; a change made to that record during damageValuePlus alters the damage dealt. Hits
// resolve inside the call, so hit points and armour are read straight afterwards, and frames run
// only where a destroy, the screen shake or the text's lifetime needs time to pass.
class DoDamage : public battletest::battleFieldTest {};

// One row: what the defender holds, the hit, and the state expected after it. Defenders start with
// 10 hit points, so hpAfter is 10 less whatever got past the armour.
struct hitCase {
    const char* name;
    int armour;
    int shieldStacks;  // "圣盾" held
    int damage;
    const char* damageType;
    const char* actionType;
    int modifier;  // added by a damageValuePlus listener
    int hpAfter;
    int armourAfter;
    // The text gives the damage before armour is taken off: 5 against 3 armour shows "5" though
    // only 2 hit points go. A hit cancelled by a divine shield or pushed below 0 shows "0".
    const char* shown;
    textColor color;
    bool loseHP;
    bool bounce;
};

TEST_F(DoDamage, Table) {
    // Armour 6 against 5 keeps 1 armour and all 10 hit points. A modifier of -9 turns 3 into -6,
    // which counts as 0, so it neither heals nor adds armour. The 100 in the percentage row would
    // show at once if modifiers reached that hit.
    const hitCase cases[] = {
        {"armour partly", 3, 0, 5, "武器伤害", "攻击", 0, 8, 0, "5", textColor::red, true, true},
        {"armour wholly", 6, 0, 5, "武器伤害", "攻击", 0, 10, 1, "5", textColor::red2, false, true},
        {"no armour", 0, 0, 5, "普通伤害", "攻击", 0, 5, 0, "5", textColor::red, true, true},
        {"modified", 0, 0, 5, "普通伤害", "攻击", 2, 3, 0, "7", textColor::red, true, true},
        {"divine shield on a poison tick", 2, 2, 3, "普通伤害", "中毒", 0, 10, 2, "0", textColor::orange2, false, false},
        {"true damage past armour", 10, 0, 4, "真实伤害", "攻击", 0, 6, 10, "4", textColor::red, true, true},
        {"true damage past divine shield", 0, 1, 4, "真实伤害", "攻击", 0, 6, 0, "4", textColor::red, true, true},
        {"percentage ignores modifiers", 0, 0, 3, "真实伤害", "百分比扣血", 100, 7, 0, "3", textColor::red, true, true},
        {"negative after modifiers", 2, 0, 3, "普通伤害", "攻击", -9, 10, 2, "0", textColor::red2, false, false},
        {"negative without armour", 0, 0, 3, "普通伤害", "攻击", -9, 10, 0, "0", textColor::red, false, false},
        {"returned damage", 0, 0, 2, "普通伤害", "反伤", 0, 8, 0, "2", textColor::orange, true, false},
        {"bleeding", 0, 0, 2, "普通伤害", "流血", 0, 8, 0, "2", textColor::orange2, true, true},
    };
    // The last argument is how many stacks one use takes off, which the shieldStacks - 1 check
    // below depends on.
    addBuffRow("圣盾", "", 0, 1);
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        monsterIconUI* target = addMinion("靶子", 10, 0, false);
        target->character->shield.setBasic(tc.armour);
        if (tc.shieldStacks > 0) target->buffs()->addBuff("圣盾", tc.shieldStacks);
        int modifier = tc.modifier;
        auto& heard = listenEvents();
        passiveControl::eventObserver = [&, modifier](passiveControl& l, battleEvent e, int32_t i) {
            // The other characters on the board hear the same event, so without this filter the
            // modifier would be added once for each listener.
            if (l.monster.get() != target) return;
            heard.push_back(std::string(broadcastEvent::eventName(e)));
            if (e == battleEvent::damageValuePlus) battleDataRecord::find(i)->damageValue += modifier;
        };
        // No frames run inside the loop, so the texts of earlier rows are still on the board; only
        // the difference in count belongs to this hit.
        size_t textsBefore = texts().size();

        actionStaticFunction::doDamage(hero, target, tc.damage, tc.damageType, tc.actionType);

        EXPECT_EQ(target->character->hp.Current(), tc.hpAfter);
        EXPECT_EQ(target->character->shield.Current(), tc.armourAfter);
        auto shown = texts();
        ASSERT_EQ(shown.size(), textsBefore + 1);
        EXPECT_EQ(textOf(shown.back()), tc.shown);
        EXPECT_EQ(shown.back()->kind, tc.color);
        bool lost = std::find(heard.begin(), heard.end(), "loseHP") != heard.end();
        EXPECT_EQ(lost, tc.loseHP);
        bool modified = std::find(heard.begin(), heard.end(), "damageValuePlus") != heard.end();
        EXPECT_EQ(modified, std::string(tc.actionType) != "百分比扣血");
        // kill returns how many tweens it stopped, so a result above 0 means the hit had started
        // the bounce.
        EXPECT_EQ(engine::Tweens::kill(target->gameObject()) > 0, tc.bounce);
        if (tc.shieldStacks > 0 && std::string(tc.damageType) != "真实伤害") {
            EXPECT_EQ(target->buffs()->buffNum("圣盾"), tc.shieldStacks - 1);
            EXPECT_NE(std::find(heard.begin(), heard.end(), "shieldOffset"), heard.end());
        }
    }
}

TEST_F(DoDamage, ShieldOffsetCarriesTheDamageAsItStoodBeforeTheShield) {
    addBuffRow("圣盾", "", 0, 1);
    monsterIconUI* target = addMinion("盾兵", 10, 0, false);
    target->buffs()->addBuff("圣盾", 2);
    int32_t cancelled = -1;
    passiveControl::eventObserver = [&](passiveControl& l, battleEvent e, int32_t i) {
        if (l.monster.get() != target) return;
        if (e == battleEvent::damageValuePlus) battleDataRecord::find(i)->damageValue += 1;
        if (e == battleEvent::shieldOffset) cancelled = battleDataRecord::find(i)->damageValue;
    };
    actionStaticFunction::doDamage(boss, target, 4, "普通伤害", "攻击");
    // The shield cancels 4 + 1, which shows that damageValuePlus is handled before shieldOffset.
    EXPECT_EQ(cancelled, 5);
    actionStaticFunction::doDamage(boss, target, 4, "普通伤害", "攻击");
    EXPECT_FALSE(target->buffs()->haveBuff("圣盾"));  // two hits cancelled, then it is gone
    actionStaticFunction::doDamage(boss, target, 4, "普通伤害", "攻击");
    // With both stacks used up the same hit lands as 4 + 1, leaving 10 - 5.
    EXPECT_EQ(target->character->hp.Current(), 5);
}

TEST_F(DoDamage, HitRecordCarriesTheModifiedDamageAndHitPointsMayGoNegative) {
    monsterIconUI* target = addMinion("靶子", 3, 0, false);
    actionStaticFunction::doDamage(hero, target, 8, "武器伤害", "攻击");
    EXPECT_EQ(target->character->hp.Current(), -5);  // death is checkDie's business
    EXPECT_FALSE(target->isDying);
    // The front record is this hit's only because the test records nothing before it.
    const battleData& hit = battleDataRecord::battleDataList.front();
    EXPECT_EQ(hit.attacker.get(), hero);
    EXPECT_EQ(hit.defender.get(), target);
    EXPECT_EQ(hit.damageValue, 8);
    EXPECT_EQ(hit.damageType, "武器伤害");
    EXPECT_EQ(hit.actionType, "攻击");
}

TEST_F(DoDamage, DamageListenersOfEveryCharacterAddBeforeAnyMultiplies) {
    monsterIconUI* a = addMinion("甲", 10, 0, true);
    monsterIconUI* b = addMinion("乙", 10, 0, false);
    listenEvents();
    actionStaticFunction::doDamage(a, b, 1, "普通伤害", "攻击");
    // Heard in creation order on each event, and the first event completes before the second.
    EXPECT_EQ(heardOf("damageValuePlus"), (std::vector<std::string>{"勇者", "魔王", "甲", "乙"}));
    EXPECT_EQ(heardOf("damageValueMultiply"), (std::vector<std::string>{"勇者", "魔王", "甲", "乙"}));
    int lastPlus = -1;
    // Starts above any index reached here, so the first damageValueMultiply replaces it; min then
    // keeps the earliest, while lastPlus is overwritten until it holds the latest.
    int firstMultiply = 1 << 30;
    int at = 0;
    passiveControl::eventObserver = [&](passiveControl&, battleEvent e, int32_t) {
        if (e == battleEvent::damageValuePlus) lastPlus = at;
        if (e == battleEvent::damageValueMultiply) firstMultiply = std::min(firstMultiply, at);
        ++at;
    };
    actionStaticFunction::doDamage(b, a, 1, "普通伤害", "攻击");
    EXPECT_LT(lastPlus, firstMultiply);
}

TEST_F(DoDamage, HeavyHitOnTheBossShakesTheScreen) {
    actionStaticFunction::doDamage(hero, boss, 40, "普通伤害", "攻击");
    // No tween on the camera means the hit of 40 started no shake.
    EXPECT_EQ(engine::Tweens::kill(shakeCamera), 0);
    actionStaticFunction::doDamage(hero, boss, 60, "普通伤害", "攻击");
    frames(3);
    EXPECT_NE(shakeCamera->transform().localPosition(), (engine::Vec3{0, 0, 0}));
    frames(30);
    EXPECT_EQ(shakeCamera->transform().localPosition(), (engine::Vec3{0, 0, 0}));
}

TEST_F(DoDamage, GoneDefenderTakesNothing) {
    monsterIconUI* target = addMinion("靶子", 10, 0, false);
    engine::GameObject::destroy(target->gameObject());
    frames(1);
    size_t records = battleDataRecord::battleDataList.size();
    // The defender is read back through the list's reference, because the raw target pointer must
    // not be used once its object is destroyed.
    actionStaticFunction::doDamage(hero, rows->enemyMonsterList.back().get(), 5, "普通伤害", "攻击");
    EXPECT_EQ(battleDataRecord::battleDataList.size(), records);
}

TEST_F(DoDamage, FloatingNumberRisesAboveTheDefenderAndGoes) {
    monsterIconUI* target = addMinion("靶子", 10, 0, false);
    actionStaticFunction::doDamage(hero, target, 5, "普通伤害", "攻击");
    ASSERT_EQ(texts().size(), 1u);
    damageTextPrefab* t = texts()[0];
    engine::Vec3 targetAt = target->transform().worldPosition();
    // Measured before any frame runs, so this is the height at which the text starts, not where it
    // rises to.
    EXPECT_NEAR(t->transform().worldPosition().y, targetAt.y + 200.f, 0.5f);
    EXPECT_TRUE(played("voice/战斗-伤害"));
    runFor(1.1f);
    EXPECT_TRUE(texts().empty());
}

}  // namespace
