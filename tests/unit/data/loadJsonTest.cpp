/*
 * Checks how the JSON tables get into loadJson's static holders and how rows are read out of them.
 * The fixture has already loaded a small set of tables, so several tests just look at the holders;
 * others clear lists or point engine::Resources at a broken folder and call loadjson again.
 * Problems go to the caller's list when one is given and to the log otherwise, and unusableTables
 * then names the files that keep a run from being played.
 */
#include "game/data/loadJson.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dataFixture.h"
#include "game/data/rowLookup.h"

namespace {

using game::loadJson;

class loadJsonTest : public datatest::DataTest {};

// These counts describe the fixture's files, so adding a row there means changing the number here.
TEST_F(loadJsonTest, LoadsEveryTableOfTheFixture) {
    EXPECT_EQ(loadJson::cardAll.allCard.size(), 9u);
    EXPECT_EQ(loadJson::cardAll.allTips.size(), 1u);
    EXPECT_EQ(loadJson::cardAll.allMagic.size(), 6u);
    EXPECT_EQ(loadJson::monsterAll.allMonster.size(), 4u);
    EXPECT_EQ(loadJson::monsterAll.allBoss.size(), 2u);
    EXPECT_EQ(loadJson::levelAll.allLevel.size(), 11u);
    EXPECT_EQ(loadJson::professionPassiveAll.allProfession.size(), 3u);
    EXPECT_EQ(loadJson::tutorialAll.allCombatT.size(), 1u);
    EXPECT_EQ(loadJson::achievementAll.allAchievement.size(), 1u);
    EXPECT_EQ(loadJson::cardAll.allCard[0].name, "打击");
    EXPECT_EQ(loadJson::cardAll.allCard[0].energy, -1);
    EXPECT_EQ(loadJson::professionPassiveAll.allProfession[0].expLv[8], 900);
}

TEST_F(loadJsonTest, MissingKeysKeepTheirDefaultsAndExtraKeysAreIgnored) {
    const auto& skeleton = loadJson::monsterAll.allMonster[3];  // no "atkTimes", an extra "speed"
    EXPECT_EQ(skeleton.name, "骷髅");
    EXPECT_EQ(skeleton.atkTimes, 1);
    EXPECT_EQ(skeleton.hp, 7);
    const auto& armour = loadJson::actionAll.allAction[3];  // no "particle"
    // Null and empty text are different values: the default particle is empty text, which is what
    // an action without a picture holds.
    EXPECT_FALSE(armour.particle.isNull());
    EXPECT_EQ(armour.particle, "");
    const auto& step = loadJson::tutorialAll.allCombatT[0];  // no "param", "roundIndex", "tipsIndex"
    EXPECT_EQ(step.roundIndex, -1);
    EXPECT_EQ(step.tipsIndex, -1);
    EXPECT_EQ(step.param, "");
    EXPECT_EQ(loadJson::buffAll.allBuff[0].endType, "回合结束");
    EXPECT_TRUE(loadJson::buffAll.allBuff[0].des.str().empty());
    EXPECT_EQ(loadJson::professionPassiveAll.allProfession[2].name, "牧师");  // no "expLv"
    EXPECT_EQ(loadJson::professionPassiveAll.allProfession[2].expLv.size(), 9u);
}

TEST_F(loadJsonTest, FixedArraysLoadAsWrittenAndCopiesHaveTheirFixedLength) {
    const auto& boss = loadJson::monsterAll.allBoss[1];
    // Loading keeps the three names as written; it is the copy constructor that brings the array
    // to five and fills the rest with null. Code that reads card[3] needs such a copy, not the
    // table's row.
    ASSERT_EQ(boss.card.size(), 3u);  // as written
    game::bossInformation copy(boss);
    ASSERT_EQ(copy.card.size(), 5u);
    EXPECT_EQ(copy.card[0], "小鬼");
    EXPECT_EQ(copy.card[2], "骷髅");
    EXPECT_TRUE(copy.card[3].isNull());
    EXPECT_TRUE(copy.card[4].isNull());

    const auto& level3 = loadJson::levelAll.allLevel[3];  // no "awardList"
    ASSERT_EQ(level3.awardList.size(), 5u);
    for (const auto& cell : level3.awardList) EXPECT_TRUE(cell.isNull());

    // The copy has cells of its own, so changing b.paramList[0] must not show in a.
    game::achievementInformation a;
    a.paramList = {"一", "二", "三"};
    game::achievementInformation b(a);
    b.paramList[0] = "改";
    EXPECT_EQ(a.paramList[0], "一");
    EXPECT_EQ(b.paramList[1], "二");
}

TEST_F(loadJsonTest, LookupTakesACopyOfTheFirstRowOfThatName) {
    auto strike = game::findRow(loadJson::cardAll.allCard, "打击");
    ASSERT_TRUE(strike);
    EXPECT_EQ(strike->profession, "初始");
    // findRow hands back a copy, so this edit leaves the table's energy at -1.
    strike->energy = -5;
    EXPECT_EQ(loadJson::cardAll.allCard[0].energy, -1);
    EXPECT_FALSE(game::findRow(loadJson::cardAll.allCard, "不存在"));
    EXPECT_EQ(game::findRowIndex(loadJson::cardAll.allCard, "打击"), 0);
    // With duplicate names the first row wins here. A row whose text does not parse gives 0, while
    // a missing row gives no value, so a caller can tell the two apart.
    EXPECT_EQ(*loadJson::paramInt("回血奖励"), 10);  // the first of two rows
    EXPECT_EQ(*loadJson::paramInt("首领留牌数"), 2);  // blanks around the number
    EXPECT_EQ(*loadJson::paramInt("商品刷新价格"), 0);  // does not parse
    EXPECT_FALSE(loadJson::paramInt("没有"));
}

TEST_F(loadJsonTest, ReloadReplacesEveryHolder) {
    // The list is emptied in memory so that the nine rows can come only from a second read of the
    // file.
    loadJson::cardAll.allCard.clear();
    loadJson::loadjson();
    EXPECT_EQ(loadJson::cardAll.allCard.size(), 9u);
}

// The damage stays as small as it can: invalid JSON empties its table, but a value of the wrong
// type costs just that field, and the rest of the row and the next row still load.
TEST_F(loadJsonTest, BrokenTablesAreReportedAndLeftEmpty) {
    std::vector<std::string> problems;
    engine::Resources::setRoot(std::string(TEST_FIXTURES_DIR) + "/broken");
    loadJson::loadjson(&problems, true);
    auto has = [&](const std::string& fragment) {
        for (const auto& p : problems)
            if (p.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("table \"monster\": not valid JSON"));
    EXPECT_TRUE(loadJson::monsterAll.allMonster.empty());
    EXPECT_TRUE(has("table \"action\": missing"));
    EXPECT_TRUE(has("table \"card\": allCard[0].energy: expected an integer"));
    EXPECT_TRUE(has("table \"card\": allCard[1]: unknown key \"enrgy\""));
    ASSERT_EQ(loadJson::cardAll.allCard.size(), 2u);
    EXPECT_EQ(loadJson::cardAll.allCard[0].energy, 0);  // the bad value keeps its default
    EXPECT_EQ(loadJson::cardAll.allCard[0].name, "坏牌");

    // Without a list to fill, the loader logs instead.
    engine::Log::clearRecent();
    loadJson::loadjson();
    EXPECT_TRUE(datatest::logged("table \"action\": missing"));

    // What keeps a run from being played: every table that did not load; a loaded card table
    // with rows is fine.
    auto unusable = loadJson::unusableTables();
    EXPECT_EQ(unusable.front(), "action.json");
    EXPECT_NE(std::find(unusable.begin(), unusable.end(), "monster.json"), unusable.end());
    EXPECT_EQ(std::find(unusable.begin(), unusable.end(), "card.json"), unusable.end());
}

TEST_F(loadJsonTest, ARunNeedsRowsInItsCoreLists) {
    EXPECT_TRUE(loadJson::unusableTables().empty());
    // Both tables loaded without a problem, yet an empty core list makes them unusable.
    loadJson::monsterAll.allBoss.clear();
    loadJson::heroAll.allHero.clear();
    EXPECT_EQ(loadJson::unusableTables(), (std::vector<std::string>{"monster.json", "hero.json"}));
}

}  // namespace
