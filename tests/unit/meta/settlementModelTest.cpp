// The settlement's rules: title and streak, exact pouring across levels with the carry, the
// top level, account levels and their unlocks, mastery by difficulty, difficulty opening,
// partners, heroes, the cleared-run record and the bad-input fallbacks.
#include <gtest/gtest.h>

#include "game/data/historyAchievement.h"
#include "game/data/passRecordData.h"
#include "game/meta/achievementPrefab.h"
#include "game/meta/settlementModel.h"
#include "unit/meta/settlementTables.h"

namespace {

using namespace game;
using namespace settletest;

class settlementModelTest : public datatest::SaveTest {
protected:
    // The base fixture is set up first, then its tables are replaced by the small ones, so each
    // test starts from the same rows and a fresh profile.
    void SetUp() override {
        datatest::SaveTest::SetUp();
        settlementTables();
    }
    // Writes each stage as "name@level" in display order, so one comparison checks content and
    // order together.
    static std::vector<std::string> stageNames(const settlementResult& r) {
        std::vector<std::string> out;
        for (const auto* s : r.stages()) out.push_back(s->name + "@" + std::to_string(s->level));
        return out;
    }
    // Writes each pour as "level:from-to" and skips the chain's other entries. For example, 50
    // experience going into an empty level 3 reads "3:0-50".
    static std::vector<std::string> pours(const settlementResult& r) {
        std::vector<std::string> out;
        for (const auto& s : r.chain)
            if (s.isPour)
                out.push_back(std::to_string(s.pour.level) + ":" + std::to_string(s.pour.from) + "-" +
                              std::to_string(s.pour.to));
        return out;
    }
};

TEST_F(settlementModelTest, LostRunWithNoKillsPoursNothingButStillUnlocksHeroes) {
    unlockProgress::winningStreak = 3;
    // This is the profile's running total, not the run's own count in levelProgress. The second
    // hero needs 12, and the run adds 0, so the unlock depends on the total alone.
    unlockProgress::killBossNum = 12;  // the second hero's condition is met already
    run(0, 0);
    const auto r = settlementModel::settle("2026-12-27 20:00:00");
    EXPECT_EQ(r.title, "难度0 未通关");
    EXPECT_FALSE(r.cleared);
    EXPECT_EQ(unlockProgress::winningStreak, 0);
    EXPECT_EQ(unlockProgress::killBossNum, 12);
    EXPECT_TRUE(r.bossExp.empty());
    EXPECT_TRUE(pours(r).empty());
    // A hero unlock belongs to no level, so its stage carries level 0.
    EXPECT_EQ(stageNames(r), std::vector<std::string>{"解锁勇者@0"});
    EXPECT_EQ(r.stages()[0]->heroes[0].name.str(), "布鲁斯");
    EXPECT_FALSE(r.pr);
    EXPECT_TRUE(passRecordData::prBList.empty());
}

TEST_F(settlementModelTest, PouringIsExactAndCarriesTheRestIntoTheNextLevel) {
    // Each level needs 100, so 250 fills levels 1 and 2 and leaves 50 in level 3. Level 3 has a
    // build and a card but no treasure row, hence only two stages there.
    run(4, 250);
    const auto r = settlementModel::settle("t");
    EXPECT_EQ(pours(r), (std::vector<std::string>{"1:0-100", "2:0-100", "3:0-50"}));
    EXPECT_EQ(stageNames(r), (std::vector<std::string>{"解锁职业流派@2", "解锁卡牌@2", "解锁宝物@2", "解锁职业流派@3",
                                                       "解锁卡牌@3"}));
    EXPECT_EQ(usage("法师").level, 3);
    EXPECT_EQ(usage("法师").experience, 50);
    // Row i is worth 10 * i, so four kills read rows 1 to 4 and row 0 is not counted.
    EXPECT_EQ(r.bossExp, (std::vector<int32_t>{10, 20, 30, 40}));  // map rows 1 to 4
    EXPECT_EQ(unlockProgress::killBossNum, 4);
    const auto* c = entry(unlockProgress::cardUsageList, "炎爆");
    // The entry is dereferenced next, so a missing one has to end the test here.
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->unlock);
    EXPECT_TRUE(c->found);
    EXPECT_TRUE(entry(unlockProgress::treasureUsageList, "法杖")->found);
    EXPECT_FALSE(entry(unlockProgress::cardUsageList, "冲锋")->unlock);  // another profession's card
}

TEST_F(settlementModelTest, TwoLevelsFromNineStopAtTheTopAndDropTheRest) {
    // The level is set directly, so the unlocks on the way to 9 have not happened in this profile.
    usage("法师").level = 9;
    usage("法师").experience = 50;
    run(3, 300);
    const auto r = settlementModel::settle("t");
    // Level 9 already holds 50 of 100, so it takes 50 of the 300. The other 250 are dropped
    // because level 10 is the top, and the stored experience returns to 0.
    EXPECT_EQ(pours(r), std::vector<std::string>{"9:50-100"});
    EXPECT_EQ(usage("法师").level, 10);
    EXPECT_EQ(usage("法师").experience, 0);
    // The mage's single treasure row has unlock 2, yet its stage appears at level 10: a level-up
    // also picks up rows of lower levels that are still locked.
    EXPECT_EQ(stageNames(r), (std::vector<std::string>{"解锁卡牌@10", "解锁宝物@10"}));
}

TEST_F(settlementModelTest, AProfessionAtTheTopRunsItsLevelChainWithoutBuilds) {
    usage("法师").level = 10;
    loadJson::cardAll.allCard.push_back(cardRow("新牌", "法师", 4));
    // Runs again so that the card just added is merged into the profile. The level set above
    // survives it, which the empty pour list confirms.
    unlockProgress::initialize();
    run(1, 500);
    const auto r = settlementModel::settle("t");
    EXPECT_TRUE(pours(r).empty());
    // Guards the index below; reading the first stage of an empty list would be undefined.
    ASSERT_FALSE(r.stages().empty());
    EXPECT_EQ(r.stages()[0]->name, "解锁卡牌");
    EXPECT_EQ(usage("法师").experience, 0);
}

TEST_F(settlementModelTest, AccountLevelTakesHalfTheRunExperience) {
    struct Case {
        int levelU, experienceU, runExp, wantLevel, wantExp;
    } cases[] = {
        {9, 10, 250, 10, 0},   // 10 + 125 reaches the top; the rest is dropped
        {9, 10, 251, 10, 0},   // an odd experience adds 125 too
        {9, 10, 170, 9, 95},   // 10 + 85 stays below the need
        {10, 0, 900, 10, 0},   // the top level takes nothing
        {1, 0, 450, 3, 25},    // two levels and a carry
    };
    for (const auto& c : cases) {
        // Rebuilds the profile for each case, and has to come before the level and experience are
        // set because it resets both.
        settlementTables();
        unlockProgress::levelU = c.levelU;
        unlockProgress::experienceU = c.experienceU;
        // With 450, half is 225: two levels of 100 each and 25 left over. Halving is integer
        // division, so 251 gives 125 as well.
        run(1, c.runExp);
        settlementModel::settle("t");
        EXPECT_EQ(unlockProgress::levelU, c.wantLevel) << c.runExp;
        EXPECT_EQ(unlockProgress::experienceU, c.wantExp) << c.runExp;
    }
}

TEST_F(settlementModelTest, AccountLevelsUnlockOnlyCommonCardsAndCommonOrEventTreasures) {
    // No usage entry for the main profession, so only the account part unlocks anything.
    unlockProgress::professionUsageList.clear();
    // Half of 200 is exactly one level of 100, so the account reaches level 2 and rows with unlock
    // 2 come within reach, while the common card with unlock 5 stays locked.
    run(1, 200);
    settlementModel::settle("t");
    EXPECT_EQ(unlockProgress::levelU, 2);
    EXPECT_TRUE(entry(unlockProgress::cardUsageList, "小鬼")->unlock);
    // An account unlock leaves the card not yet found, unlike the profession unlock tested above,
    // which sets both flags.
    EXPECT_FALSE(entry(unlockProgress::cardUsageList, "小鬼")->found);
    EXPECT_FALSE(entry(unlockProgress::cardUsageList, "远古")->unlock);
    EXPECT_FALSE(entry(unlockProgress::cardUsageList, "炎爆")->unlock);
    EXPECT_TRUE(entry(unlockProgress::treasureUsageList, "护符")->unlock);
    EXPECT_TRUE(entry(unlockProgress::treasureUsageList, "宝箱")->unlock);
    EXPECT_FALSE(entry(unlockProgress::treasureUsageList, "战旗")->unlock);
    EXPECT_FALSE(entry(unlockProgress::treasureUsageList, "法杖")->unlock);
    // A missing usage entry is logged and the settlement goes on with the account part.
    EXPECT_TRUE(datatest::logged("no usage entry for profession"));
}

TEST_F(settlementModelTest, MasteryNeedsAClearedRunAboveDifficultyIndexOne) {
    struct Case {
        int kills, difficulty;
        size_t listed;
    } cases[] = {{10, 0, 0}, {10, 1, 0}, {9, 2, 0}, {10, 2, 2}};
    // Ten kills clear a run, so the case with nine fails on kills alone and the first two on
    // difficulty alone.
    for (const auto& c : cases) {
        settlementTables();
        // settlementTables() does not touch the achievement history, so it is reset here to keep
        // the cases independent.
        historyAchievement::resetDefaults();
        run(c.kills, 0, c.difficulty);
        addDeckCard("火球");
        addDeckCard("火球");          // the second copy masters nothing new
        addDeckCard("炎爆", "奥术");  // a fused card masters both names
        const auto r = settlementModel::settle("t");
        // The count follows cards, not names: the two equal cards add one and the fused card adds
        // one, which makes 2.
        EXPECT_EQ(static_cast<size_t>(r.masteredCount), c.listed) << c.kills << "/" << c.difficulty;
        const bool any = c.listed > 0;
        EXPECT_EQ(entry(unlockProgress::cardUsageList, "火球")->master, any);
        EXPECT_EQ(entry(unlockProgress::cardUsageList, "奥术")->master, any);
        EXPECT_EQ(entry(unlockProgress::cardUsageList, "冲锋")->master, false);
        if (any) {
            // The mastery stage comes last in the list and is marked as a notice.
            const auto stages = r.stages();
            ASSERT_FALSE(stages.empty());
            EXPECT_EQ(stages.back()->name, "精通卡牌");
            EXPECT_TRUE(stages.back()->notice);
        }
    }
}

TEST_F(settlementModelTest, DifficultyOpensOnlyFromTheHighestOpenOne) {
    struct Case {
        // Index 2 is the last of the three difficulties, so clearing it opens nothing further.
        // Clearing 0 when 1 is open changes nothing either.
        int open, played, want;
    } cases[] = {{1, 1, 2}, {1, 0, 1}, {2, 2, 2}, {0, 0, 1}};
    for (const auto& c : cases) {
        settlementTables();
        // Every case records a cleared run, and the table setup leaves those records alone, so
        // they are emptied here.
        passRecordData::resetDefaults();
        usage("法师").difficulty = c.open;
        run(10, 0, c.played);
        settlementModel::settle("t");
        EXPECT_EQ(usage("法师").difficulty, c.want) << c.open << " " << c.played;
        EXPECT_EQ(usage("法师").succeedTimes, 1);
    }
}

TEST_F(settlementModelTest, PartnerRecordsTheDifficultyOnlyForAnotherProfession) {
    run(10, 0, 2, "战士");
    settlementModel::settle("t");
    EXPECT_EQ(entry(usage("法师").cooperationList, "战士")->difficulty, 2);

    // Rebuilds the profile so that the 2 recorded above is gone; -1 is what a partner holds before
    // any difficulty is recorded.
    settlementTables();
    passRecordData::resetDefaults();
    run(10, 0, 2, "法师");
    settlementModel::settle("t");
    for (const auto& partner : usage("法师").cooperationList) EXPECT_EQ(partner.difficulty, -1);
}

TEST_F(settlementModelTest, AClearedRunIsRecordedOnceAndSavedAtOnce) {
    unlockProgress::winningStreak = 2;
    run(10, 100, 1);
    addDeckCard("火球");
    const auto r = settlementModel::settle("2026-12-27 21:00:00");
    // settle() changes the state in memory and saveAll() writes it, so the reload below depends on
    // this call.
    ASSERT_TRUE(settlementModel::saveAll());
    EXPECT_EQ(r.title, "难度1 通关");
    EXPECT_EQ(unlockProgress::winningStreak, 3);
    ASSERT_TRUE(r.pr);
    EXPECT_EQ(r.pr->passTime.str(), "2026-12-27 21:00:00");
    ASSERT_EQ(passRecordData::prBList.size(), 1u);
    EXPECT_EQ(passRecordData::prBList[0].difficulty.str(), "难度1");
    // run() set this to true, so false shows that settling dropped the stored run.
    EXPECT_FALSE(levelProgress::haveSave);

    // What is on disk is the settled profile and no stored run.
    unlockProgress::resetDefaults();
    passRecordData::resetDefaults();
    levelProgress::resetDefaults();
    // All three stores were reset just before, so the values checked next can only come from the
    // saved data.
    loadGameData::loadData();
    EXPECT_EQ(unlockProgress::killBossNum, 10);
    EXPECT_EQ(unlockProgress::winningStreak, 3);
    EXPECT_EQ(usage("法师").level, 2);
    EXPECT_FALSE(levelProgress::haveSave);
    EXPECT_EQ(passRecordData::prBList.size(), 1u);
}

TEST_F(settlementModelTest, BadInputIsClampedAndLogged) {
    // Kills are held to 10, the number that clears a run, so the total grows by 10 and not 14.
    run(14, 0);
    auto r = settlementModel::settle("t");
    EXPECT_EQ(r.kills, 10);
    EXPECT_TRUE(r.cleared);
    EXPECT_EQ(unlockProgress::killBossNum, 10);
    EXPECT_TRUE(datatest::logged("out of range"));

    settlementTables();
    loadJson::professionPassiveAll.allProfession[0].expLv[0] = 0;  // counts as 1
    // The need of 0 is treated as 1, so the first of the 3 points completes level 1 and the other
    // 2 stay in level 2.
    run(1, 3);
    r = settlementModel::settle("t");
    EXPECT_EQ(settlementModel::expNeed(1), 1);
    EXPECT_EQ(pours(r).front(), "1:0-1");
    EXPECT_EQ(usage("法师").level, 2);
    EXPECT_EQ(usage("法师").experience, 2);

    settlementTables();
    loadJson::levelAll.allLevel.resize(3);  // fewer map rows than kills
    // Rows 0 to 2 remain, so kills 1 and 2 give 10 and 20 and the other three give 0. The list
    // keeps one entry per kill and is not cut to the table's length.
    run(5, 0);
    r = settlementModel::settle("t");
    EXPECT_EQ(r.bossExp, (std::vector<int32_t>{10, 20, 0, 0, 0}));
}

// The first case writes {n} as current/count, 2/5. The second, which has a clearType, writes just
// the count, 100, and leaves out the current 40. The third shows that a placeholder used twice is
// filled both times.
TEST(achievementPrefabText, FillsParametersAndTarget) {
    struct Case {
        const char* des;
        const char* clearType;
        int current, count;
        const char* want;
    } cases[] = {
        {"用{0}击败{1}{n}次", "", 2, 5, "用火球击败首领2/5次"},
        {"单局{0}造成{n}点伤害", "造成伤害后", 40, 100, "单局火球造成100点伤害"},
        {"{2}{2}", "", 0, 1, "第三第三"},
    };
    for (const auto& c : cases) {
        achievementData ad;
        ad.achievementInfo.des = c.des;
        ad.achievementInfo.clearType = c.clearType;
        ad.achievementInfo.paramList = {"火球", "首领", "第三"};
        ad.achievementInfo.count = c.count;
        ad.currentCount = c.current;
        EXPECT_EQ(achievementPrefab::describe(ad), c.want);
    }
}

}  // namespace
