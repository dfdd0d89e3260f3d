/*
 * Checks how awardAfterBattleClass rolls the contents of one step from the pools that
 * levelProgress::initialize has prepared. The tests pass award rows to its setters and read the
 * lists they fill on the shared member step; a new roll replaces the list. Cards are copied out of
 * their pool, while treasures and events are taken out, so those tests also compare what is left.
 * Several tests empty or shrink a pool first to see how a roll ends when nothing suitable remains.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/data/awardAfterBattleClass.h"
#include "game/data/contentLinter.h"
#include "game/data/levelProgress.h"
#include "runTables.h"

namespace runtest {
namespace {

// Uses difficulty 1, where enchanting is on, so the event pool holds all three named events. The
// call has to follow RunTest::SetUp, since it reads the tables and the hero made there.
class StepGeneratorTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        levelProgress::initialize(1);
    }
    awardAfterBattleClass step;
};

// The roll is compared with 50 and then with 50 + 40 = 90, both limits included: 50 is still 普通,
// 51 and 90 are 稀有, and 91 upwards is 传说.
TEST_F(StepGeneratorTest, CardSlotQualityBoundaries) {
    struct qualityCase {
        int x;
        const char* quality;
    };
    for (const auto& c : std::vector<qualityCase>{{0, "普通"}, {50, "普通"}, {51, "稀有"}, {90, "稀有"}, {91, "传说"}, {99, "传说"}})
        EXPECT_EQ(awardAfterBattleClass::cardQuality(c.x, 50, 40), c.quality) << c.x;
}

TEST_F(StepGeneratorTest, CardChoiceKindsQualitiesAndFallback) {
    // Reads step when it is called and not when it is defined, so one lambda serves all the rolls
    // below.
    auto kindsOf = [&] {
        std::vector<std::string> out;
        for (auto& c : step.cardList) out.push_back(c->card.type.str() + c->card.quality.str());
        return out;
    };
    // Default slots: spell, spell, minion; a quality other than "普通"/"传说" means three 普通.
    step.setCardAward(award("a", "卡牌多选一", "", "稀有"));
    EXPECT_EQ(kindsOf(), (std::vector<std::string>{"法术普通", "法术普通", "随从普通"}));
    // A kind in the first parameter overrides the default mix of slots, and 传说 makes all three
    // slots legends. Four such minions exist, so three different ones can be drawn.
    step.setCardAward(award("a", "卡牌多选一", "随从", "传说"));
    EXPECT_EQ(kindsOf(), (std::vector<std::string>{"随从传说", "随从传说", "随从传说"}));
    std::set<std::string> distinct;
    for (auto& c : step.cardList) distinct.insert(c->card.name.str());
    EXPECT_EQ(distinct.size(), 3u);
    // An offered card has no owner yet.
    EXPECT_EQ(step.cardList[0]->owner, nullptr);

    // "普通" odds from the parameter: 100 makes every slot common, -1，100 every slot rare.
    loadJson::paramAll.allParam.push_back({"卡牌品质概率", "-1，100，0"});
    // The odds come from the same comparison as in the boundary test: no roll from 0 to 99 is at
    // or below -1, and all of them are within -1 + 100 = 99, so each slot becomes 稀有.
    step.setCardAward(award("a", "卡牌多选一", "法术", "普通"));
    EXPECT_EQ(kindsOf(), (std::vector<std::string>{"法术稀有", "法术稀有", "法术稀有"}));

    // A common slot with no common card left takes a rare one; a legend slot never falls back.
    std::erase_if(levelProgress::cardAwardListP1, [](auto& c) { return c.quality == "普通" && c.type == "随从"; });
    // Takes away the four legend spells, after the four common minions, so one later roll meets a
    // gap that has a fallback and the other a gap that has none.
    std::erase_if(levelProgress::cardAwardListP1, [](auto& c) { return c.quality == "传说" && c.type == "法术"; });
    step.setCardAward(award("a", "卡牌多选一", "随从", ""));
    EXPECT_EQ(kindsOf(), (std::vector<std::string>{"随从稀有", "随从稀有", "随从稀有"}));
    step.setCardAward(award("a", "卡牌多选一", "法术", "传说"));
    // The slots stay out of the list when no card fits; an empty card is never put in their place.
    EXPECT_TRUE(step.cardList.empty());
    EXPECT_TRUE(datatest::logged("传说 法术 card"));
    // Of the 24 cards 4 and 4 were removed above, which leaves 16. The rolls themselves took none.
    EXPECT_EQ(levelProgress::cardAwardListP1.size(), 16u);  // copied, never consumed
}

// Empty or non-numeric text counts as three and blanks around a number are ignored. A written 0 is
// a real count and must not turn into the default.
TEST_F(StepGeneratorTest, CountsDefaultToThree) {
    struct countCase {
        const char* text;
        int count;
    };
    for (const auto& c : std::vector<countCase>{{"", 3}, {"abc", 3}, {"2", 2}, {" 5 ", 5}, {"0", 0}})
        EXPECT_EQ(awardAfterBattleClass::countParam(c.text), c.count) << c.text;
    step.setEnchantmentAward(award("s", "附魔多选一", "法术", "普通", ""));
    EXPECT_EQ(step.enchantmentList.size(), 3u);
    step.setPPAward(award("p", "职业流派多选一", "x"));
    // The text x also means three, but 火焰1 is the only build in the pool at this level.
    EXPECT_EQ(step.professionPassiveList.size(), 1u);  // stops early when the builds run out
}

// A shop holds eight goods, made as two batches of four with the same layout, so the checks work
// with the position modulo 4 or step from 0 to 4.
TEST_F(StepGeneratorTest, ShopBatchLayouts) {
    step.setAward(award("stones", "附魔商店", "随从"));
    ASSERT_EQ(step.monsterEInShopList.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        // Positions 3 and 7 are 稀有 and the other six 普通. The pool has only four 普通 stones of this
        // kind, so a stone can appear more than once in a shop.
        EXPECT_EQ(step.monsterEInShopList[i].quality, i % 4 == 3 ? "稀有" : "普通") << i;
        EXPECT_EQ(step.monsterEInShopList[i].type, "随从");
    }
    EXPECT_TRUE(step.magicEInShopList.empty());

    step.setAward(award("attrs", "属性商店"));
    ASSERT_EQ(step.attrInShopList.size(), 8u);
    for (size_t b = 0; b < 8; b += 4) {
        EXPECT_EQ(step.attrInShopList[b].quality, "普通");
        EXPECT_EQ(step.attrInShopList[b + 1].quality, "普通");
        EXPECT_EQ(step.attrInShopList[b + 2].quality, "稀有");
        EXPECT_EQ(step.attrInShopList[b + 3].quality, "稀有");
        // The two 稀有 goods of a batch must be different rows; they share a name, so the value
        // tells them apart.
        EXPECT_NE(step.attrInShopList[b + 2].value, step.attrInShopList[b + 3].value);
    }

    step.setAward(award("cards", "卡牌商店"));
    ASSERT_EQ(step.cardInShopList.size(), 8u);
    // The order within a batch, repeated for the second: position 5, for example, is 5 modulo 4 =
    // 1 and so 法术稀有.
    const char* layout[] = {"法术传说", "法术稀有", "随从传说", "随从稀有"};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(step.cardInShopList[i]->card.type.str() + step.cardInShopList[i]->card.quality.str(), layout[i % 4]);

    size_t before = levelProgress::treasureAwardList.size();
    step.setAward(award("treasures", "宝物商店"));
    ASSERT_EQ(step.treasureInShopList.size(), 8u);
    std::set<std::string> distinct;
    for (auto& t : step.treasureInShopList) distinct.insert(t.name.str());
    EXPECT_EQ(distinct.size(), 8u);
    // The eight goods leave the pool as the shop is rolled, not when they are bought, so later
    // steps can't offer them again.
    EXPECT_EQ(levelProgress::treasureAwardList.size(), before - 8);
}

// Asks for two treasures more than the pool has. The list ends at the pool's size, with a log line
// and no blank entries.
TEST_F(StepGeneratorTest, ConsumedPoolsRunOutWithoutAnEmptyDraw) {
    size_t pool = levelProgress::treasureAwardList.size();
    step.setTreasureAward(award("t", "宝物多选一", std::to_string(pool + 2)));
    EXPECT_EQ(step.treasureList.size(), pool);
    EXPECT_TRUE(levelProgress::treasureAwardList.empty());
    EXPECT_TRUE(datatest::logged("no treasure left"));

    std::set<std::string> seen;
    // The pool has three events, so three steps get different ones and the fourth gets none. The
    // insert returns false for a name already seen, which is how a repeat would show.
    for (int i = 0; i < 4; ++i) {
        awardAfterBattleClass ev;
        ev.setRandomEvent();
        if (i < 3) {
            ASSERT_TRUE(ev.randomEvent.has_value());
            EXPECT_TRUE(seen.insert(ev.randomEvent->name.str()).second);
        } else {
            EXPECT_FALSE(ev.randomEvent.has_value());
        }
    }
}

TEST_F(StepGeneratorTest, EventPreRolls) {
    auto eventOf = [&](const char* type, const char* param2) {
        // Leaves one event in the pool, so the draw has to pick it whatever the seed. The new step
        // drops the lists filled by the event before.
        levelProgress::randomEventList.clear();
        randomEventInformation ev;
        ev.name = type;
        ev.type = type;
        ev.param2 = param2;
        levelProgress::randomEventList.push_back(ev);
        step = awardAfterBattleClass{};
        step.setRandomEvent();
    };
    eventOf("通用牌", "");
    // The second parameter is empty, so the default count of three applies to the cards.
    EXPECT_EQ(step.cardInRE.size(), 3u);
    eventOf("特殊宝物", "2");
    EXPECT_EQ(step.treasureInRE.size(), 2u);
    // Two of the six event treasures were taken, which shows that this pool is used up as well.
    EXPECT_EQ(levelProgress::treasureREList.size(), 4u);
    eventOf("特殊附魔", "");
    // The opener and the two legends are the only stones in the tables that fit, so this event
    // looks beyond the reward pools, which hold none of them.
    ASSERT_EQ(step.enchantmentInRE.size(), 3u);
    for (auto& e : step.enchantmentInRE) EXPECT_TRUE(e.name == "开槽器" || e.quality == "传说") << e.name.str();
    eventOf("加属性", "");
    EXPECT_EQ(step.attrInRE.size(), 1u);
    eventOf("换牌", "");
    // This event type prepares nothing in these three lists.
    EXPECT_TRUE(step.cardInRE.empty() && step.attrInRE.empty() && step.treasureInRE.empty());
}

TEST_F(StepGeneratorTest, StoneRewardSidesAndAnEmptySide) {
    struct rewardCase {
        const char* param2;
        std::vector<std::string> types;
    };
    // The second parameter names the side: a single kind gives one stone, 全部 gives one of each
    // with the spell stone first, and an unknown word gives none.
    for (const auto& c : std::vector<rewardCase>{{"法术", {"法术"}}, {"随从", {"随从"}}, {"全部", {"法术", "随从"}}, {"别的", {}}}) {
        step.eAward(award("e", "附魔奖励", "普通", c.param2));
        std::vector<std::string> got;
        for (auto& e : step.enchantmentList) got.push_back(e.type.str());
        EXPECT_EQ(got, c.types) << c.param2;
    }
    step.eAward(award("e", "附魔奖励", "稀有", "随机"));
    EXPECT_EQ(step.enchantmentList.size(), 1u);

    // With the spell pool empty, a random side must settle on the minion side each time. Eight
    // seeds are tried, because a single one could pick that side by chance.
    levelProgress::enchantmentAwardListMagic.clear();
    for (int seed = 0; seed < 8; ++seed) {
        engine::Random::game().seed(seed);
        step.eAward(award("e", "附魔奖励", "普通", "随机"));
        ASSERT_EQ(step.enchantmentList.size(), 1u);
        EXPECT_EQ(step.enchantmentList[0].type, "随从");
    }
    // A side that is named outright doesn't switch to the other one: the list stays empty.
    step.eAward(award("e", "附魔奖励", "普通", "法术"));
    EXPECT_TRUE(step.enchantmentList.empty());
}

// Both options of the cell write to enchantmentList, and the second roll replaces the first, so
// just the 随从 stone remains.
TEST_F(StepGeneratorTest, TwoOptionsOnOneListKeepTheLaterRollAndTheLinterSaysSo) {
    loadJson::levelAll.allAward.push_back(award("法术石", "附魔奖励", "普通", "法术"));
    loadJson::levelAll.allAward.push_back(award("随从石", "附魔奖励", "普通", "随从"));
    loadJson::levelAll.allLevel[0].awardList = {"法术石，随从石", "", "", "", ""};
    // The arguments are the row from 0 and the column from 1, so this reads the first cell of row
    // 0, which was changed just above.
    step.initialize(0, 1);
    EXPECT_EQ(step.row, 0);
    EXPECT_EQ(step.column, 1);
    ASSERT_EQ(step.enchantmentList.size(), 1u);
    EXPECT_EQ(step.enchantmentList[0].type, "随从");

    std::vector<std::string> problems;
    contentLinter::lint(problems);
    bool reported = false;
    // Both the cell text and the list name must be in the same message, so that an unrelated
    // report about either one doesn't count.
    for (auto& p : problems) reported |= p.find("法术石，随从石") != std::string::npos && p.find("enchantmentList") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace runtest
