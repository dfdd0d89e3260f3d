/*
 * Checks the unlock rule, the merge of a saved profile with the loaded tables, and the marks and
 * levels read afterwards. The counters and usage lists are shared state, not held per object, so
 * the merge test writes them first and then calls initialize(). That call rebuilds the lists from
 * the table rows, takes over saved entries by name and applies the unlock rule to rows without
 * one.
 */
#include "game/data/unlockProgress.h"

#include <gtest/gtest.h>

#include "dataFixture.h"

namespace {

using game::unlockProgress;

class unlockProgressTest : public datatest::DataTest {};

TEST_F(unlockProgressTest, CheckUnlock) {
    unlockProgress::killBossNum = 5;
    // The count has to reach the threshold: 5 meets 5 but not 6, and 0 meets 0.
    EXPECT_TRUE(unlockProgress::checkUnlock("击杀首领", 5));
    EXPECT_FALSE(unlockProgress::checkUnlock("击杀首领", 6));
    unlockProgress::killBossNum = 0;
    EXPECT_TRUE(unlockProgress::checkUnlock("击杀首领", 0));
    // An unknown type stays locked even where a count of 0 would meet the threshold.
    EXPECT_FALSE(unlockProgress::checkUnlock("通关", 0));
    EXPECT_FALSE(unlockProgress::checkUnlock("", -1));
}

TEST_F(unlockProgressTest, MergeWithTheCurrentTables) {
    // A profile saved against an older table.
    game::cardUsage gone{"旧牌", "法师", true, true, true};
    game::cardUsage fire{"火球术", "法师", true, false, true};
    // Same name as the entry before with the three flags inverted, so the merged row shows which
    // of the two was used.
    game::cardUsage fireAgain{"火球术", "法师", false, true, false};
    game::cardUsage strike{"打击", "旧职业", false, false, false};
    unlockProgress::cardUsageList = {gone, fire, fireAgain, strike};
    game::professionUsage mage;
    mage.name = "法师";
    mage.unlock = false;  // a saved unlock state stays even though the rule would now unlock it
    mage.level = 4;
    mage.experience = 30;
    mage.succeedTimes = 2;
    mage.difficulty = 1;
    // 牧师 still has a row and keeps its 2; the other name has none and must vanish from the merged
    // list.
    mage.cooperationList = {{"牧师", 2}, {"已删除", 5}};
    unlockProgress::professionUsageList = {mage};
    unlockProgress::heroUsageList = {{"布鲁斯", true, true}};
    // Has to be set before initialize(), which compares it with the thresholds: 4 meets 0 but not
    // 5.
    unlockProgress::killBossNum = 4;

    unlockProgress::initialize();

    const auto& cards = unlockProgress::cardUsageList;
    ASSERT_EQ(cards.size(), game::loadJson::cardAll.allCard.size());  // one per row, old ones dropped
    EXPECT_EQ(cards[0].name, "打击");
    EXPECT_EQ(cards[0].profession, "初始");  // from the row, not the saved entry
    EXPECT_FALSE(cards[0].unlock);           // saved state kept
    EXPECT_EQ(cards[3].name, "火球术");
    EXPECT_TRUE(cards[3].found);             // the first saved entry of that name
    EXPECT_FALSE(cards[3].unlock);
    EXPECT_TRUE(cards[3].master);
    EXPECT_TRUE(cards[4].unlock);            // "冰锥" is new with unlock 1
    EXPECT_FALSE(cards[5].unlock);           // "奥术飞弹" is new with unlock 3
    EXPECT_FALSE(cards[5].found);

    const auto& professions = unlockProgress::professionUsageList;
    ASSERT_EQ(professions.size(), 3u);
    EXPECT_FALSE(professions[0].unlock);
    EXPECT_EQ(professions[0].level, 4);
    EXPECT_EQ(professions[0].experience, 30);
    EXPECT_EQ(professions[0].succeedTimes, 2);
    EXPECT_EQ(professions[0].difficulty, 1);
    ASSERT_EQ(professions[0].cooperationList.size(), 2u);
    EXPECT_EQ(professions[0].cooperationList[0].name, "战士");
    // -1 stands for a partner with no saved record.
    EXPECT_EQ(professions[0].cooperationList[0].difficulty, -1);
    EXPECT_EQ(professions[0].cooperationList[1].name, "牧师");
    EXPECT_EQ(professions[0].cooperationList[1].difficulty, 2);
    EXPECT_FALSE(professions[1].unlock);  // new: "击杀首领" 5 with 4 bosses
    EXPECT_EQ(professions[1].level, 1);
    EXPECT_EQ(professions[1].cooperationList[0].name, "法师");
    EXPECT_EQ(professions[1].cooperationList[1].name, "牧师");
    EXPECT_FALSE(professions[2].unlock);  // new: a type that never unlocks

    const auto& heroes = unlockProgress::heroUsageList;
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_TRUE(heroes[0].unlock);  // new: "击杀首领" 0
    EXPECT_FALSE(heroes[0].master);
    // Saved at index 0 but found at row 1, so the match goes by name, not position.
    EXPECT_TRUE(heroes[1].unlock);  // saved
    EXPECT_TRUE(heroes[1].master);

    ASSERT_EQ(unlockProgress::treasureUsageList.size(), 1u);
    EXPECT_TRUE(unlockProgress::treasureUsageList[0].unlock);
    EXPECT_EQ(unlockProgress::treasureUsageList[0].profession, "通用");
}

TEST_F(unlockProgressTest, FoundMarksAndProfessionLevels) {
    unlockProgress::initialize();
    unlockProgress::findNew("火球术", "卡牌");
    unlockProgress::findNew("护身符", "宝物");
    // The kind picks the list to search, so this must leave the card of the same name, row 4,
    // unmarked.
    unlockProgress::findNew("冰锥", "宝物");    // not a treasure
    unlockProgress::findNew("冰锥", "英雄");    // not a kind that is marked
    unlockProgress::findNew("没有", "卡牌");
    EXPECT_TRUE(unlockProgress::cardUsageList[3].found);
    EXPECT_FALSE(unlockProgress::cardUsageList[4].found);
    EXPECT_TRUE(unlockProgress::treasureUsageList[0].found);

    unlockProgress::professionUsageList[1].level = 6;
    EXPECT_EQ(unlockProgress::getProfessionLevel("战士"), 6);
    // 1 is the level a new profession starts at, while an unknown name gives 0.
    EXPECT_EQ(unlockProgress::getProfessionLevel("法师"), 1);
    EXPECT_EQ(unlockProgress::getProfessionLevel("没有"), 0);
}

}  // namespace
