/*
 * Checks how the enemy side of a fight is built from the tables and scaled by the difficulty. The
 * tests set levelProgress::difficulty, and the row where it matters, before they call
 * setCurrentBoss, setBossDeck or setInitialMonsterList, then read the results from levelProgress's
 * static members. A bonus is body value x percent / 100, cut towards zero and added. For the boss
 * and the starting minions a positive bonus is also multiplied by row / 8, at most 1; minions in
 * the boss deck skip that factor.
 */
#include "game/data/levelProgress.h"

#include <gtest/gtest.h>

#include "dataFixture.h"
#include "game/data/rowLookup.h"

namespace {

using game::levelProgress;
using game::loadJson;

class levelProgressTest : public datatest::DataTest {
protected:
    game::bossInformation gargoyle() { return game::bossInformation(loadJson::monsterAll.allBoss[1]); }
    void useDifficulty(int bossHP, int bossATK, int monsterHP, int monsterATK, const char* damage = "") {
        game::difficultyInformation d;
        d.bossHP = bossHP;
        d.bossATK = bossATK;
        d.monsterHP = monsterHP;
        d.monsterATK = monsterATK;
        d.damage = damage;
        levelProgress::difficulty = d;
    }
};

// Cutting is towards zero, not down: at row 2 an attack bonus of -15 percent on 10 is -1.5, which
// becomes -1 and leaves 9, where rounding down would leave 8.
TEST_F(levelProgressTest, BossScalesWithTheRowFactor) {
    struct scaleCase {
        int row, bossHP, bossATK;
        int hp, atk;  // the body has 100 hit points and 10 attack
    };
    const scaleCase cases[] = {
        {4, 40, 0, 120, 10},    // 100 x 40 / 100 x 0.5
        {8, 40, 0, 140, 10},    // the whole bonus from row 8
        {9, 40, 0, 140, 10},    // factor 1 from row 9 on
        {1, -20, 0, 80, 10},    // a negative bonus applies in full
        {1, 40, 0, 105, 10},    // 40 x 0.125
        {3, 10, 25, 103, 10},   // 3.75 -> 3; attack 2.5 x 0.375 = 0.9375 -> 0
        {0, 40, 30, 100, 10},   // row 0: factor 0
        {2, 33, -15, 108, 9},   // 8.25 -> 8; attack -1.5 in full -> -1
    };
    for (const auto& c : cases) {
        levelProgress::row = c.row;
        useDifficulty(c.bossHP, c.bossATK, 0, 0);
        levelProgress::setCurrentBoss(gargoyle());
        EXPECT_EQ(levelProgress::bossCharacter->hp.Basic(), c.hp) << "row " << c.row << " bossHP " << c.bossHP;
        EXPECT_EQ(levelProgress::bossCharacter->hp.Current(), c.hp) << "row " << c.row;
        EXPECT_EQ(levelProgress::bossCharacter->atk.Basic(), c.atk) << "row " << c.row << " bossATK " << c.bossATK;
    }
}

TEST_F(levelProgressTest, BossGetsTheDifficultyPassiveAndKeepsItWithoutABody) {
    useDifficulty(0, 0, 0, 0, "难度加成");
    levelProgress::setCurrentBoss(gargoyle());
    auto boss = levelProgress::bossCharacter;
    EXPECT_FALSE(boss->playerTeam);
    ASSERT_EQ(boss->passiveList.size(), 4u);
    EXPECT_EQ(boss->passiveList.back().name, "难度加成");

    // No monster row has this name, so no body can be built. The check below compares pointers:
    // the earlier boss stays in place.
    game::bossInformation ghost = gargoyle();
    ghost.name = "不存在";
    levelProgress::setCurrentBoss(ghost);
    EXPECT_EQ(levelProgress::bossCharacter, boss);  // unchanged
}

// Row 1 would expose a row factor: 10 x 25 / 100 x 0.125 = 0.3125 is cut to 0 and would leave the
// imp at 10 hit points, not 12.
TEST_F(levelProgressTest, BossDeckMinionsScaleWithoutRowFactor) {
    levelProgress::row = 1;
    useDifficulty(0, 0, 25, 10);
    // The boss comes first, since the deck's cards take levelProgress::bossCharacter as their
    // owner.
    levelProgress::setCurrentBoss(gargoyle());
    levelProgress::setBossDeck(gargoyle());
    ASSERT_EQ(levelProgress::bossDeck.size(), 3u);
    const auto& imp = levelProgress::bossDeck[0];
    EXPECT_EQ(imp->card.name, "小鬼");
    EXPECT_EQ(imp->monster->hp.Basic(), 12);  // 10 + 2.5 cut to 2
    EXPECT_EQ(imp->monster->atk.Basic(), 4);  // 4 + 0.4 cut to 0
    EXPECT_FALSE(imp->monster->playerTeam);
    EXPECT_EQ(imp->owner, levelProgress::bossCharacter);
    EXPECT_EQ(levelProgress::bossDeck[1]->card.name, "火球术");
    EXPECT_NE(levelProgress::bossDeck[0], levelProgress::bossDeck[2]);

    game::bossInformation typo = gargoyle();
    // Names are split at the full-width comma. The deck goes from three cards to one, so
    // setBossDeck replaces the old deck rather than adding to it.
    typo.magicCard = "小鬼，没有的牌";
    levelProgress::setBossDeck(typo);
    EXPECT_EQ(levelProgress::bossDeck.size(), 1u);  // the unknown name is reported and skipped
    EXPECT_TRUE(datatest::logged("\"没有的牌\" has no card row"));
}

TEST_F(levelProgressTest, StartingMinions) {
    levelProgress::row = 4;
    useDifficulty(40, 0, 0, 50);
    levelProgress::setInitialMonsterList(gargoyle());
    ASSERT_EQ(levelProgress::initialMonsterList.size(), 2u);
    const auto& skeleton = levelProgress::initialMonsterList[0];
    EXPECT_EQ(skeleton->name, "骷髅");
    EXPECT_EQ(skeleton->hp.Basic(), 8);   // 7 + 7 x 40 / 100 x 0.5 = 8.4 -> 8, by the boss bonus
    EXPECT_EQ(skeleton->atk.Basic(), 3);  // 3 + 3 x 50 / 100 x 0.5 = 3.75 -> 3, by the minion bonus
    EXPECT_NE(levelProgress::initialMonsterList[0], levelProgress::initialMonsterList[1]);

    game::bossInformation none = gargoyle();
    // Empty text and null both mean no starting minions, and the two from the call above must be
    // gone.
    none.initialMonsterList = "";
    levelProgress::setInitialMonsterList(none);
    EXPECT_TRUE(levelProgress::initialMonsterList.empty());
    none.initialMonsterList.reset();
    levelProgress::setInitialMonsterList(none);
    EXPECT_TRUE(levelProgress::initialMonsterList.empty());
}

}  // namespace

namespace {

// Tables at the edge of what an int holds never wrap the scaling: it stops at the largest value.
TEST_F(levelProgressTest, ScalingSaturatesAtTheIntRange) {
    struct edgeCase {
        int32_t hp;
        int percent, row;
        int32_t expected;
    };
    // In the second row the product is about 21474836470. Converting a floating value outside the
    // int range is undefined in C++, so the limit has to apply before the conversion. In the last
    // row 2000000000 + 1000000000 is held at 2147483647.
    const edgeCase cases[] = {
        {2147483647, 100, 8, 2147483647},   // doubles past the range
        {2147483647, 1000, 8, 2147483647},  // the float product has no int value
        {2147483647, -100, 8, 0},
        {2000000000, 100, 4, 2147483647},   // half the bonus still overflows
    };
    for (const auto& c : cases) {
        // The body is edited in the loaded table itself, because setCurrentBoss finds it there by
        // the boss's name.
        auto& body = loadJson::monsterAll.allMonster[static_cast<size_t>(
            game::findRowIndex(loadJson::monsterAll.allMonster, gargoyle().name))];
        body.hp = c.hp;
        levelProgress::row = c.row;
        useDifficulty(c.percent, c.percent, c.percent, c.percent);
        levelProgress::setCurrentBoss(gargoyle());
        EXPECT_EQ(levelProgress::bossCharacter->hp.Basic(), c.expected) << c.hp << " at " << c.percent << "%";
        EXPECT_GE(levelProgress::bossCharacter->hp.Current(), 0);
        levelProgress::setInitialMonsterList(gargoyle());
    }
}

}  // namespace
