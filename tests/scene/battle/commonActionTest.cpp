// The action runner's order of steps: the side targets a minion borrows, conditions judged pair
// by pair on each target, the empty target keyword, projectiles (one for all with oneParticle),
// when a row counts as done, and its two log lines with the passive icon's success mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

class CommonAction : public battletest::battleFieldTest {
protected:
    void SetUp() override {
        battleFieldTest::SetUp();
        zi = addMinion("子", 10, 1, false);
        chou = addMinion("丑", 10, 1, false);
        givePassive(hero, battletest::passiveRow("测试", "回合开始时", "自身", ""));
    }
    bool marked() { return hero->passives()->passiveIcon("测试")->triggerSuccess; }
    // Every enemy hidden, so the runner's repair finds the player's side no enemy target.
    void noEnemyTarget() {
        addBuffRow("隐匿");
        for (auto* m : {boss, zi, chou}) m->buffs()->addBuff("隐匿", 1);
        hero->actions()->enemyTarget.reset();
    }
    static actionInformation withConditions(actionInformation row, const std::string& types, const std::string& params) {
        row.conType = types;
        row.conParam = params;
        return row;
    }
    // Records every launch instead of flying; `land` carries the launched rows out.
    struct launch {
        monsterIconUI* from;
        actionInformation row;
        int32_t index;
        monsterIconUI* to;
    };
    std::vector<launch>& recordLaunches() {
        battleSeams::createParticle = [this](monsterIconUI& obj, const actionInformation& row, int32_t index,
                                             monsterIconUI& target) { launches.push_back({&obj, row, index, &target}); };
        return launches;
    }
    void land() {
        for (const auto& l : launches) l.from->actions()->doActionFunction(l.row, l.index, l.to);
        launches.clear();
    }

    monsterIconUI* zi = nullptr;
    monsterIconUI* chou = nullptr;
    std::vector<launch> launches;
};

TEST_F(CommonAction, DoneRowLogsAndMarksTheIconOfItsPassive) {
    run(hero, battletest::actionRow("护甲", "加护甲", "自己", {"3"}));
    EXPECT_EQ(hero->character->shield.Current(), 3);
    EXPECT_EQ(actionLog(), (std::vector<std::string>{"勇者：加护甲 3"}));
    EXPECT_TRUE(marked());
}

TEST_F(CommonAction, AllEnemiesThatAreMinions) {
    auto row = withConditions(battletest::actionRow("砍", "普通伤害", "全体敌方", {"2"}), "目标是随从", "true");
    run(hero, row);
    EXPECT_EQ(zi->character->hp.Current(), 8);
    EXPECT_EQ(chou->character->hp.Current(), 8);
    EXPECT_EQ(boss->character->hp.Current(), 50);
    EXPECT_TRUE(marked());

    // With no enemy minion nothing is done: "条件不符" and the icon stays unmarked.
    engine::GameObject::destroy(zi->gameObject());
    engine::GameObject::destroy(chou->gameObject());
    rows->enemyMonsterList.clear();
    frames(1);
    hero->passives()->passiveIcon("测试")->triggerSuccess = false;
    engine::Log::clearRecent();
    run(hero, row);
    EXPECT_EQ(actionLog(), (std::vector<std::string>{"条件不符：勇者：普通伤害 2"}));
    EXPECT_FALSE(marked());
}

TEST_F(CommonAction, ConditionsPairByPositionAndEveryPairIsJudged) {
    auto named = withConditions(battletest::actionRow("砍", "普通伤害", "全体敌方", {"2"}), "目标是随从，目标名字",
                                "true；丑");
    run(hero, named);
    EXPECT_EQ(zi->character->hp.Current(), 10);
    EXPECT_EQ(chou->character->hp.Current(), 8);

    // The probability after a failed condition still draws, once per candidate.
    auto chance = withConditions(battletest::actionRow("砍", "普通伤害", "敌方首领", {"2"}), "目标是随从，概率",
                                 "true；100");
    engine::Random::game().seed(11);
    run(hero, chance);
    int afterRun = engine::Random::game().range(0, 1000);
    engine::Random::game().seed(11);
    engine::Random::game().range(0, 100);
    EXPECT_EQ(afterRun, engine::Random::game().range(0, 1000));
    EXPECT_EQ(boss->character->hp.Current(), 50);
}

TEST_F(CommonAction, EmptyTargetKeywordRunsOnceAgainstTheEnemyTarget) {
    // "加伤害" needs no target: it edits the record it was handed, whatever the side's targets.
    noEnemyTarget();
    battleData hit;
    hit.damageValue = 4;
    int32_t i = battleDataRecord::add(hit);
    run(hero, battletest::actionRow("加", "加伤害", "", {"3"}), i);
    EXPECT_EQ(battleDataRecord::find(i)->damageValue, 7);

    // A keyword that needs a target has nothing to run on: not done.
    engine::Log::clearRecent();
    run(hero, battletest::actionRow("砍", "普通伤害", "", {"2"}));
    EXPECT_EQ(actionLog(), (std::vector<std::string>{"条件不符：勇者：普通伤害 2"}));

    // Conditions are judged on the enemy target.
    boss->buffs()->removeBuff("隐匿");
    hero->actions()->enemyTarget = boss->handle();
    engine::Log::clearRecent();
    run(hero, withConditions(battletest::actionRow("加", "加伤害", "", {"3"}), "目标是随从", "true"), i);
    EXPECT_EQ(battleDataRecord::find(i)->damageValue, 7);
    EXPECT_EQ(actionLog(), (std::vector<std::string>{"条件不符：勇者：加伤害 3"}));
    run(hero, battletest::actionRow("砍", "普通伤害", "", {"2"}));
    EXPECT_EQ(boss->character->hp.Current(), 48);
}

TEST_F(CommonAction, MinionActsWithItsLeadersTargets) {
    boss->actions()->enemyTarget = hero->handle();
    run(zi, battletest::actionRow("砍", "武器伤害", "敌方目标", {"3"}));
    EXPECT_EQ(hero->character->hp.Current(), 27);
    EXPECT_EQ(zi->actions()->enemyTarget.get(), hero);
}

TEST_F(CommonAction, UnknownKeywordIsNotDone) {
    run(hero, battletest::actionRow("怪", "不存在", "自己", {"1"}));
    EXPECT_EQ(actionLog(), std::vector<std::string>{"条件不符：勇者：不存在 1"});
    EXPECT_FALSE(marked());
}

TEST_F(CommonAction, ProjectilesAndOneParticle) {
    auto& launched = recordLaunches();
    auto row = withConditions(battletest::actionRow("飞", "普通伤害", "全体敌方", {"2"}), "目标是随从", "true");
    row.particle = "particle/火球";
    run(hero, row);
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0].to, zi);
    EXPECT_EQ(launched[1].to, chou);
    EXPECT_EQ(zi->character->hp.Current(), 10);  // nothing until it lands
    land();
    EXPECT_EQ(zi->character->hp.Current(), 8);
    EXPECT_EQ(chou->character->hp.Current(), 8);

    // One projectile for the row: the first target that passes, and only it is hit on arrival.
    row.oneParticle = true;
    run(hero, row);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].to, zi);
    land();
    EXPECT_EQ(zi->character->hp.Current(), 6);
    EXPECT_EQ(chou->character->hp.Current(), 8);
    EXPECT_EQ(boss->character->hp.Current(), 50);
}

TEST_F(CommonAction, ProjectileNeedsSomewhereToFly) {
    auto& launched = recordLaunches();
    auto row = battletest::actionRow("飞", "普通伤害", "", {"2"});
    row.particle = "particle/火球";
    noEnemyTarget();
    run(hero, row);
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(actionLog(), (std::vector<std::string>{"条件不符：勇者：普通伤害 2"}));
    EXPECT_FALSE(marked());
    boss->buffs()->removeBuff("隐匿");
    hero->actions()->enemyTarget = boss->handle();
    run(hero, row);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_TRUE(marked());  // a launch counts as done before it lands
}

TEST_F(CommonAction, WithoutAFlightTheProjectileLandsAtOnce) {
    auto row = battletest::actionRow("飞", "普通伤害", "敌方首领", {"2"});
    row.particle = "particle/火球";
    run(hero, row);
    EXPECT_EQ(boss->character->hp.Current(), 48);
}

}  // namespace
