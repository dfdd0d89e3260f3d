// Target keywords as one table (keyword x acting side), the random picks against the seeded
// generator with their stealth asymmetry, and what stealthy, dying and destroyed characters do
// to the lists.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/battle/actionStaticFunction.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

class TargetList : public battletest::battleFieldTest {
protected:
    void SetUp() override {
        battleFieldTest::SetUp();
        addBuffRow("隐匿");
        jia = addMinion("甲", 10, 1, true);
        yi = addMinion("乙", 10, 1, true);
        bing = addMinion("丙", 10, 1, true);
        zi = addMinion("子", 10, 1, false);
        chou = addMinion("丑", 10, 1, false);
        yi->buffs()->addBuff("隐匿", 1);
        chou->buffs()->addBuff("隐匿", 1);
        hero->actions()->enemyTarget = zi->handle();
        hero->actions()->friendTarget = yi->handle();
        boss->actions()->enemyTarget = bing->handle();
        boss->actions()->friendTarget = boss->handle();
        // A minion acts with its leader's targets, as the runner copies them for each row.
        zi->actions()->enemyTarget = bing->handle();
        zi->actions()->friendTarget = boss->handle();
        battleData r;
        r.eventObject = bing->handle();
        r.attacker = zi->handle();
        r.defender = jia->handle();
        record = battleDataRecord::add(r);
    }

    std::string names(monsterIconUI* actor, const std::string& keyword) {
        std::vector<monsterIconUI*> list;
        actor->actions()->getTargetList(keyword, record, list);
        std::string out;
        for (auto* m : list) out += (out.empty() ? "" : ",") + m->character->name.str();
        return out;
    }
    std::set<std::string> picks(monsterIconUI* actor, const std::string& keyword, int draws = 200) {
        std::set<std::string> out;
        for (int i = 0; i < draws; ++i) {
            std::vector<monsterIconUI*> list;
            actor->actions()->getTargetList(keyword, record, list);
            EXPECT_LE(list.size(), 1u) << keyword;
            for (auto* m : list) out.insert(m->character->name.str());
        }
        return out;
    }

    monsterIconUI *jia = nullptr, *yi = nullptr, *bing = nullptr, *zi = nullptr, *chou = nullptr;
    int32_t record = 0;
};

TEST_F(TargetList, EveryKeywordForEitherSide) {
    // Player row: 甲 (back), 乙 (stealthy), 丙 (front). Enemy row: 子 (back), 丑 (front, stealthy).
    struct row {
        const char* keyword;
        const char* forHero;  // acting on the player's side
        const char* forZi;    // acting on the enemy's side (a minion)
    };
    const row table[] = {
        {"敌方目标", "子", "丙"},
        {"敌方目标随从", "子", "丙"},
        {"友方目标", "乙", "魔王"},
        {"友方目标随从", "乙", ""},
        {"法术当前目标", "乙", "魔王"},
        {"法术当前目标随从", "乙", "魔王"},
        {"嘲讽随从", "子", "丙"},
        {"敌方最右随从", "子", "丙"},
        {"敌方后排随从", "子", "甲"},
        {"友方最右随从", "丙", "丑"},
        {"友方后排随从", "甲", "子"},
        {"友方前排角色", "丙", "丑"},
        {"敌方首领", "魔王", "勇者"},
        {"友方首领", "勇者", "魔王"},
        {"自己", "勇者", "子"},
        {"全体敌方", "魔王,子,丑", "勇者,甲,乙,丙"},
        {"全体敌方随从", "子,丑", "甲,乙,丙"},
        {"全体友方", "勇者,甲,乙,丙", "魔王,子,丑"},
        {"全体友方随从", "甲,乙,丙", "子,丑"},
        {"全体角色", "勇者,魔王,甲,乙,丙,子,丑", "勇者,魔王,甲,乙,丙,子,丑"},
        {"事件主体", "丙", "丙"},
        {"攻击者", "子", "子"},
        {"受击者", "甲", "甲"},
        {"敌人", "", ""},
        {"", "", ""},
    };
    for (const auto& r : table) {
        EXPECT_EQ(names(hero, r.keyword), r.forHero) << r.keyword << " for the hero";
        EXPECT_EQ(names(zi, r.keyword), r.forZi) << r.keyword << " for 子";
    }
}

TEST_F(TargetList, SpellTargetComesFirstThenFriendThenEnemy) {
    rows->magicCurrentTarget = jia->handle();
    EXPECT_EQ(names(hero, "法术当前目标"), "甲");
    EXPECT_EQ(names(zi, "法术当前目标随从"), "甲");
    rows->magicCurrentTarget.reset();
    hero->actions()->friendTarget.reset();
    EXPECT_EQ(names(hero, "法术当前目标"), "子");
    EXPECT_EQ(names(hero, "法术当前目标随从"), "");
}

TEST_F(TargetList, TauntFallsBackToAVisibleLeaderOnly) {
    zi->buffs()->addBuff("隐匿", 1);
    EXPECT_EQ(names(hero, "嘲讽随从"), "魔王");
    EXPECT_EQ(names(hero, "敌方最右随从"), "");
    EXPECT_EQ(names(hero, "敌方后排随从"), "");
    boss->buffs()->addBuff("隐匿", 1);
    EXPECT_EQ(names(hero, "嘲讽随从"), "");
}

TEST_F(TargetList, RandomPicksAndTheirStealthAsymmetry) {
    using S = std::set<std::string>;
    // The player's side passes over stealthy enemies; the enemy side takes stealthy players.
    EXPECT_EQ(picks(hero, "敌方随机角色"), (S{"魔王", "子"}));
    EXPECT_EQ(picks(hero, "敌方随机随从"), (S{"子"}));
    EXPECT_EQ(picks(zi, "敌方随机角色"), (S{"勇者", "甲", "乙", "丙"}));
    EXPECT_EQ(picks(zi, "敌方随机随从"), (S{"甲", "乙", "丙"}));
    EXPECT_EQ(picks(hero, "友方随机角色"), (S{"勇者", "甲", "乙", "丙"}));
    EXPECT_EQ(picks(hero, "友方随机随从"), (S{"甲", "乙", "丙"}));
    EXPECT_EQ(picks(zi, "友方随机随从"), (S{"子", "丑"}));
    // "随机角色" skips stealthy player minions only, whoever acts.
    EXPECT_EQ(picks(hero, "随机角色"), (S{"勇者", "魔王", "甲", "丙", "子", "丑"}));
    EXPECT_EQ(picks(zi, "随机角色"), (S{"勇者", "魔王", "甲", "丙", "子", "丑"}));
    // With no candidate nothing is drawn.
    zi->buffs()->addBuff("隐匿", 1);
    EXPECT_TRUE(picks(hero, "敌方随机随从", 20).empty());
}

TEST_F(TargetList, RandomPickDrawsOnceFromTheSharedGenerator) {
    engine::Random::game().seed(7);
    std::vector<monsterIconUI*> list;
    hero->actions()->getTargetList("友方随机随从", record, list);
    engine::Random::game().seed(7);
    int expected = engine::Random::game().range(0, 3);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (std::vector<monsterIconUI*>{jia, yi, bing})[static_cast<size_t>(expected)]);
}

TEST_F(TargetList, DyingAndDestroyedCharacters) {
    // A dying minion leaves its row at once but stays named by a record until its object goes.
    zi->character->hp.setCurrent(0);
    actionStaticFunction::checkDie(hero, zi);
    ASSERT_TRUE(zi->isDying);
    EXPECT_EQ(names(hero, "全体敌方随从"), "丑");
    EXPECT_EQ(names(hero, "攻击者"), "子");
    // The dying boss is still the enemy leader.
    boss->isDying = true;
    EXPECT_EQ(names(hero, "敌方首领"), "魔王");
    frames(60);  // the minion's object is destroyed 0.9 s after its death
    EXPECT_EQ(names(hero, "攻击者"), "");
    // The hero's enemy target was repaired when the minion died.
    EXPECT_EQ(names(hero, "敌方目标"), "魔王");
}

}  // namespace
