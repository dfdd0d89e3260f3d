/*
 * Checks how levelProgress::initialize turns the content tables and the unlock state into a run:
 * filtered reward pools, a grid of award steps, a boss per row, shuffled tips and a second
 * profession. The tests edit the tables that build() filled, call initialize with a difficulty
 * index and read the static levelProgress lists. Edits have to come before the call, because the
 * lists are built during it. Tests that depend on draws seed the shared generator first. The last
 * part sends a finished run through a save and a load and compares the state as JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/loadGameData.h"
#include "game/data/saveGameData.h"
#include "runTables.h"

namespace runtest {
namespace {

// Gathers names into a set, so a comparison ignores the order of the pool. Equal names collapse,
// so a size taken from the result counts different names and not rows.
template <class Row>
std::set<std::string> names(const std::vector<Row>& rows) {
    std::set<std::string> out;
    for (const auto& r : rows) out.insert(r.name.str());
    return out;
}

using RunSetUpTest = RunTest;

// Runs initialize three times on the same tables: on 简单, on 困难, and on 困难 with higher levels. A
// pool that was appended to and not rebuilt would show up in the later counts.
TEST_F(RunSetUpTest, PoolsTakeTheRowsTheProfileAndDifficultyAllow) {
    unlockProgress::levelU = 1;
    levelProgress::initialize(0);  // "简单": no enchanting

    // Three qualities times two kinds times four cards make 24; 法师高阶 has unlock 5 and stays out.
    auto p1 = names(levelProgress::cardAwardListP1);
    EXPECT_EQ(p1.size(), 24u);  // every 法师 card but the level-5 one
    EXPECT_FALSE(p1.count("法师高阶"));
    auto u = names(levelProgress::cardAwardListU);
    // The four plain 通用 cards have unlock 0, while 通用高阶 asks for 9 and the level is 1.
    EXPECT_EQ(u.size(), 4u);
    EXPECT_FALSE(u.count("通用高阶"));

    // Treasures: the profession's and "通用" ones for rewards, "随机事件" ones for events.
    // The map rows hold only gold steps here, so nothing has been consumed.
    auto t = names(levelProgress::treasureAwardList);
    // Ten 法师 rows and six 通用 rows make 16. The six event rows are kept in a list of their own,
    // checked below.
    EXPECT_EQ(t.size(), 16u);
    EXPECT_FALSE(t.count("法师宝物高阶"));
    EXPECT_FALSE(t.count("战士宝物"));
    EXPECT_FALSE(t.count("事件宝物0"));
    EXPECT_EQ(levelProgress::treasureREList.size(), 6u);

    // Stones: 普通 and 稀有 of each kind; the slot opener ("全部") and legends never.
    EXPECT_EQ(levelProgress::enchantmentAwardListMagic.size(), 6u);
    // Each kind has four 普通 and two 稀有 stones in build(), which makes six.
    EXPECT_EQ(levelProgress::enchantmentAwardListMonster.size(), 6u);

    // Builds: level 1 rows the profession level allows.
    ASSERT_EQ(levelProgress::ppAwardList.size(), 1u);
    // 火焰 has rows for levels 1 to 4, but only the first belongs in an offer; higher levels depend
    // on what the hero holds. 寒冰1 is also level 1 but asks for unlock level 3.
    EXPECT_EQ(levelProgress::ppAwardList[0].name, "火焰1");

    // Events: empty names never; "附魔" ones only with enchanting.
    EXPECT_EQ(names(levelProgress::randomEventList), (std::set<std::string>{"神秘商人", "流浪者"}));
    // Difficulty 1 is 困难, whose new systems include 卡牌附魔, so 附魔祭坛 joins the other two events.
    levelProgress::initialize(1);
    EXPECT_EQ(levelProgress::randomEventList.size(), 3u);

    // A higher level opens the gated rows.
    unlockProgress::levelU = 9;
    // Entry 0 is 法师. Levels 9 and 7 together reach the unlock values used in build(): 5, 7 and 9
    // for cards and treasures and 3 for 寒冰1. Reaching the value exactly is enough, as 通用高阶 shows
    // with 9.
    unlockProgress::professionUsageList[0].level = 7;
    levelProgress::initialize(1);
    EXPECT_TRUE(names(levelProgress::cardAwardListU).count("通用高阶"));
    EXPECT_TRUE(names(levelProgress::treasureAwardList).count("法师宝物高阶"));
    EXPECT_TRUE(names(levelProgress::cardAwardListP1).count("法师高阶"));
    EXPECT_EQ(levelProgress::ppAwardList.size(), 2u);
}

TEST_F(RunSetUpTest, CellRulesDropCellsWholeAndColumnsKeepTheirGaps) {
    // Three of these four rows have the plain type 金钱, so for them the bar has to come from the
    // row's name. An award row must exist for each name used in the cells below.
    loadJson::levelAll.allAward.push_back(award("附魔选择", "金钱"));
    loadJson::levelAll.allAward.push_back(award("随从融合", "随从融合"));
    loadJson::levelAll.allAward.push_back(award("高难度奖励", "金钱"));
    loadJson::levelAll.allAward.push_back(award("职业流派选择", "金钱"));
    // One cell text with the outcome expected on each of the two difficulties.
    struct cellCase {
        std::string cell;
        bool onEasy, onHard;  // kept on "简单" (no new systems) / "困难" (all three)
    };
    const cellCase cases[] = {
        {"金币", true, true},
        {"附魔选择", false, true},
        {"随从融合", false, true},
        {"高难度奖励", false, true},
        {"职业流派选择", false, true},
        {"金币，附魔选择", false, true},  // one barred name drops the two-option cell
        {"", false, false},
    };
    for (const auto& c : cases) {
        for (int d : {0, 1}) {
            // The tested cell is the third of five, between blanks and two neighbours that are
            // kept on both difficulties. Columns count from 1, so the kept steps are 1, 3 and 5.
            // When the cell is dropped the result is 1 and 5: the last step isn't renumbered,
            // because a column is a place in the row.
            loadJson::levelAll.allLevel[0].awardList = {"休息", "", c.cell, "", "金币"};
            levelProgress::initialize(d);
            std::vector<int> columns;
            for (const auto& s : levelProgress::awardAfterBattleList)
                if (s->row == 0) columns.push_back(s->column);
            bool kept = d == 0 ? c.onEasy : c.onHard;
            std::vector<int> want = kept ? std::vector<int>{1, 3, 5} : std::vector<int>{1, 5};
            EXPECT_EQ(columns, want) << c.cell << " difficulty " << d;
        }
    }
    // A row whose cells are all empty has no steps; the steps stay in row, then column order.
    loadJson::levelAll.allLevel[3].awardList = {"", "", "", "", ""};
    levelProgress::initialize(0);
    // Row 3 held a 金币 step until its cells were emptied, so finding none proves that the row is
    // skipped and not filled with a blank step.
    for (const auto& s : levelProgress::awardAfterBattleList) EXPECT_NE(s->row, 3);
    EXPECT_TRUE(std::is_sorted(levelProgress::awardAfterBattleList.begin(), levelProgress::awardAfterBattleList.end(),
                               [](auto& a, auto& b) { return std::pair(a->row, a->column) < std::pair(b->row, b->column); }));
}

// Entry i of bossList belongs to level row i + 1, since row 0 has no boss. The later parts change
// rows 1 and 2 and so read entries 0 and 1.
TEST_F(RunSetUpTest, OneBossPerRowWithinItsRangeWithFallbacks) {
    levelProgress::initialize(1);
    ASSERT_EQ(levelProgress::bossList.size(), 10u);  // eleven rows, none for row 0
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(levelProgress::bossList[i]->name, "首领" + std::to_string(i + 1));
    EXPECT_FALSE(levelProgress::bossList[0]->playerTeam);

    // Row 2 lists a boss out of range beside one in range: only the latter is ever drawn.
    addBoss("远古龙", 3, 5);
    loadJson::levelAll.allLevel[2].monster = "远古龙，首领2";
    // One draw could hit 首领2 by chance, so twenty seeds are tried. The hero is started again each
    // time because initialize applies the difficulty to the hero's own values.
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::game().seed(seed);
        startHero();
        levelProgress::initialize(1);
        EXPECT_EQ(levelProgress::bossList[1]->name, "首领2");
    }

    // No boss admits the difficulty: the range is ignored.
    loadJson::levelAll.allLevel[2].monster = "远古龙";
    levelProgress::initialize(1);
    EXPECT_EQ(levelProgress::bossList[1]->name, "远古龙");
    EXPECT_TRUE(datatest::logged("its range is ignored"));

    // No boss with a body: the previous row's boss, and for row 1 the tutorial's.
    addBoss("幽灵", 0, 5, false);
    // 幽灵 has a boss row but no monster row, and 无名 has no boss row at all, so neither can supply a
    // body.
    loadJson::levelAll.allLevel[2].monster = "幽灵，无名";
    loadJson::levelAll.allLevel[1].monster = "";
    levelProgress::initialize(1);
    ASSERT_EQ(levelProgress::bossList.size(), 10u);
    // Row 1 has an empty cell and no earlier boss to repeat, so it takes the second boss row. Row
    // 2 then repeats row 1, which is why both names are equal.
    EXPECT_EQ(levelProgress::bossList[0]->name, "教学首领2");
    EXPECT_EQ(levelProgress::bossList[1]->name, "教学首领2");
    // Compares pointers: a shared record would let a change to one row's boss show up in the other
    // row.
    EXPECT_NE(levelProgress::bossList[1], levelProgress::bossList[0]);  // its own record
}

// Tips go in as A, B, C, and over forty seeds exactly two orders may come out, CBA and BCA. C is
// never last and A always is. The set is compared as a whole, so a third order fails, and so does
// a shuffle that yields just one.
TEST_F(RunSetUpTest, SuggestionsAreShuffledSoTheLastNeverEndsLast) {
    for (const char* s : {"A", "B", "C"}) {
        suggestInformation row;
        row.profession = "通用";
        row.difficulty1 = 0;
        row.difficulty2 = 1;
        row.content = s;
        loadJson::tutorialAll.allSuggestInfo.push_back(row);
    }
    // This tip belongs to 法师, the hero's own profession, and still must not turn up in any of the
    // orders.
    suggestInformation other;
    other.profession = "法师";
    other.content = "X";
    loadJson::tutorialAll.allSuggestInfo.push_back(other);
    std::set<std::string> orders;
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::game().seed(seed);
        levelProgress::initialize(0);
        std::string order;
        for (const auto& s : levelProgress::suggestList) order += s.content.str();
        orders.insert(order);
        // The index must go back to the start with each new list, or the first tip shown would
        // depend on the run before.
        EXPECT_EQ(levelProgress::suggestIndex, 0);
    }
    EXPECT_EQ(orders, (std::set<std::string>{"CBA", "BCA"}));
}

TEST_F(RunSetUpTest, StartsAtTheFirstStepAndAppliesTheDifficulty) {
    // Gives the progress fields values left over from an earlier run, each different from the
    // expected start value, so the checks below prove that initialize wrote them.
    levelProgress::row = 4;
    levelProgress::column = 0;
    levelProgress::killBossNum = 3;
    levelProgress::finishLevelCount = 9;
    levelProgress::battleIsRunning = false;
    historyAchievement::tempAchievementList.push_back(std::make_shared<achievementData>());
    loadJson::difficultyAll.allDifficulty[0].turnMP = -2;
    // Both values are read before the call because initialize changes the hero in place. The
    // difficulty's -2 must reach the basic and the current value alike.
    int before = player::playerCharacter->boss.turnMP.Basic();
    int currentBefore = player::playerCharacter->boss.turnMP.Current();
    levelProgress::initialize(0);
    EXPECT_TRUE(levelProgress::haveSave);
    EXPECT_EQ(levelProgress::difficulty->name, "简单");
    EXPECT_EQ(levelProgress::row, 0);
    // Rows count from 0 but columns from 1, so the first step is row 0, column 1.
    EXPECT_EQ(levelProgress::column, 1);
    EXPECT_EQ(levelProgress::killBossNum, 0);
    EXPECT_EQ(levelProgress::finishLevelCount, 0);
    EXPECT_TRUE(levelProgress::battleIsRunning);
    EXPECT_TRUE(historyAchievement::tempAchievementList.empty());
    EXPECT_EQ(player::playerCharacter->boss.turnMP.Basic(), before - 2);
    EXPECT_EQ(player::playerCharacter->boss.turnMP.Current(), currentBefore - 2);
}

TEST_F(RunSetUpTest, SecondProfessionIsAnotherUnlockedOneOrStaysTheMain) {
    // Replaces the whole list of new systems, so the second profession is the only one switched
    // on. With 牧师 locked and 法师 the main profession, 战士 is the single candidate, and every seed
    // must give it.
    loadJson::difficultyAll.allDifficulty[1].newSystem = "副职业";
    for (int seed = 0; seed < 10; ++seed) {
        engine::Random::game().seed(seed);
        startHero();
        levelProgress::initialize(1);
        EXPECT_EQ(player::profession2->name, "战士");  // 牧师 is locked, 法师 is the main one
    }
    // Entry 1 is 战士. Once it is locked no candidate is left, and the main profession is used again
    // with a log line, so profession2 still names a usable row.
    unlockProgress::professionUsageList[1].unlock = false;
    startHero();
    levelProgress::initialize(1);
    EXPECT_EQ(player::profession2->name, "法师");
    EXPECT_TRUE(datatest::logged("no other unlocked profession"));
}

// Builds on SaveTest and not on RunTest, so it has to call build() itself. It starts no hero: the
// test does that after seeding, so that any draw made there repeats as well.
class RunSaveTest : public datatest::SaveTest {
protected:
    void SetUp() override {
        datatest::SaveTest::SetUp();
        build();
        // The third argument is the number of treasures to offer, here 2. That differs from the
        // default of three, so the value read back below can only come from the row.
        loadJson::levelAll.allAward.push_back(award("宝物选择", "宝物多选一", "2"));
        loadJson::levelAll.allAward.push_back(award("宝物商店", "宝物商店"));
        loadJson::levelAll.allLevel[0].awardList = {"卡牌三选一", "宝物选择，金币", "宝物商店", "", ""};
        loadJson::levelAll.allLevel[1].awardList = {"卡牌三选一", "休息", "", "", ""};
    }
    // Joins the run state and the hero's state, so one comparison covers both.
    std::string runJson() {
        return saveGameData::jsonOf(levelProgress::state) + saveGameData::jsonOf(player::state);
    }
};

// Seeding with 77 twice has to give the same text both times. This only holds if the whole set-up
// draws from the one seeded generator and keeps nothing from the first pass.
TEST_F(RunSaveTest, OneSeedOneRunAndTheSaveKeepsTheSteps) {
    engine::Random::game().seed(77);
    startHero();
    levelProgress::initialize(1);
    std::string first = runJson();
    engine::Random::game().seed(77);
    startHero();
    levelProgress::initialize(1);
    EXPECT_EQ(runJson(), first);

    ASSERT_TRUE(saveGameData::saveData());
    std::string stored = saveGameData::jsonOf(levelProgress::state);
    // Wipes the run in memory so that the match below has to come from the file. The text to
    // compare with was taken before this, after the save.
    levelProgress::resetDefaults();
    loadGameData::loadData();
    EXPECT_EQ(saveGameData::jsonOf(levelProgress::state), stored);
    ASSERT_GE(levelProgress::awardAfterBattleList.size(), 5u);
    // The first three steps come from row 0 in column order: three cards, the two treasures asked
    // for, and a shop of eight.
    EXPECT_EQ(levelProgress::awardAfterBattleList[0]->cardList.size(), 3u);
    EXPECT_EQ(levelProgress::awardAfterBattleList[1]->treasureList.size(), 2u);
    EXPECT_EQ(levelProgress::awardAfterBattleList[2]->treasureInShopList.size(), 8u);
}

}  // namespace
}  // namespace runtest
