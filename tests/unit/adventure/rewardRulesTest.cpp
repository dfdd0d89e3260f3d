// Suggestion tips, the build offer, deletion prices and copies.
#include "game/adventure/chooseAward.h"
#include "game/adventure/copyCard.h"
#include "game/adventure/deleteCard.h"
#include "stepFixture.h"

using game::chooseAward;
using game::deleteCard;

namespace {

// Adds nothing to StepTest, so each test here begins with reset run state, an empty recent log and
// a new hero, and a test that needs rows or parameters adds them itself.
class RewardRules : public steptest::StepTest {};

// Keeps two names apart: build("法师", "火焰", 3) has name 火焰3 and build 火焰, so rows of one build at
// different levels can be matched. The default text, 火焰第3级, carries the level too, which lets a
// test tell from the description alone which row an offer was taken from.
game::professionPassiveInformation build(const std::string& profession, const std::string& name, int level,
                                         const std::string& des = "") {
    game::professionPassiveInformation pp;
    pp.name = name + std::to_string(level);
    pp.profession = profession;
    pp.build = name;
    pp.level = level;
    pp.des = des.empty() ? name + "第" + std::to_string(level) + "级" : des;
    return pp;
}

// A call hands out the tip at the index and then moves the index on. From 1 it gives 乙 and goes to
// 2, then gives 丙 and wraps to 0, then gives 甲.
TEST_F(RewardRules, SuggestionsCycleAndWrap) {
    for (const char* tip : {"甲", "乙", "丙"}) {
        game::suggestInformation s;
        s.content = tip;
        game::levelProgress::suggestList.push_back(s);
    }
    game::levelProgress::suggestIndex = 1;
    EXPECT_EQ(chooseAward::nextSuggestion(), "乙");
    EXPECT_EQ(chooseAward::nextSuggestion(), "丙");
    EXPECT_EQ(game::levelProgress::suggestIndex, 0);
    EXPECT_EQ(chooseAward::nextSuggestion(), "甲");
    game::levelProgress::suggestIndex = 7;  // a stored index past the list
    // The out-of-range index restarts at the first tip and is not reduced by the list size: 7
    // modulo 3 would be 1 and give 乙.
    EXPECT_EQ(chooseAward::nextSuggestion(), "甲");
}

TEST_F(RewardRules, EmptySuggestionListKeepsTheIndex) {
    game::levelProgress::suggestIndex = 2;
    EXPECT_FALSE(chooseAward::nextSuggestion().has_value());
    EXPECT_EQ(game::levelProgress::suggestIndex, 2);
}

// An offer is rolled at level 1 and then raised to one above the highest level held of that build.
// 火焰 is held at 1 and 2, so it becomes 3; 冰霜 is held at 3, so it becomes 4, which stands for full.
// The call returns true because some offers, such as 火焰, can still be taken.
TEST_F(RewardRules, BuildOfferRewrittenAgainstHeldBuilds) {
    auto& table = game::loadJson::professionPassiveAll.allProfessionPassive;
    for (int l = 1; l <= 3; ++l) table.push_back(build("法师", "火焰", l));
    for (int l = 1; l <= 3; ++l) table.push_back(build("法师", "冰霜", l));
    table.push_back(build("法师", "奥术", 1));  // no level-2 row
    game::player::professionPassiveList = {build("法师", "火焰", 1), build("法师", "火焰", 2), build("法师", "冰霜", 3),
                                           build("法师", "奥术", 1)};
    std::vector<game::professionPassiveInformation> offer = {build("法师", "火焰", 1), build("法师", "冰霜", 1),
                                                             build("法师", "雷电", 1), build("法师", "奥术", 1)};
    EXPECT_TRUE(chooseAward::rewriteBuildOffer(offer));
    EXPECT_EQ(offer[0].level, 3);
    EXPECT_EQ(offer[0].des, "火焰第3级");  // the level-3 row itself
    EXPECT_EQ(offer[1].level, 4);
    EXPECT_EQ(offer[1].des, "该流派已满级");
    // The full marker stays in the offer list, so a caller has to ask canTakeBuild before granting
    // the choice.
    EXPECT_FALSE(chooseAward::canTakeBuild(offer[1]));
    EXPECT_EQ(offer[2].level, 1);  // not held: as rolled
    EXPECT_EQ(offer[3].level, 4);  // its next row is missing: full
    bool logged = false;
    // Looks for the text anywhere in a line, so the log's own prefixes don't matter. SetUp clears
    // the recent log, so a match can only come from this test.
    for (const auto& line : engine::Log::recent(20)) logged |= line.find("\"奥术\" has no level 2 row") != std::string::npos;
    EXPECT_TRUE(logged);
}

// A false result covers two cases a caller treats alike: both offered builds already held at level
// 3, and an offer list with nothing in it.
TEST_F(RewardRules, AllBuildsFullOrNoneOfferedCannotBeTaken) {
    game::player::professionPassiveList = {build("法师", "火焰", 3), build("法师", "冰霜", 3)};
    std::vector<game::professionPassiveInformation> offer = {build("法师", "火焰", 1), build("法师", "冰霜", 1)};
    EXPECT_FALSE(chooseAward::rewriteBuildOffer(offer));
    std::vector<game::professionPassiveInformation> none;
    EXPECT_FALSE(chooseAward::rewriteBuildOffer(none));
}

// The growth parameter is 25 and a new step starts at price 0. The prices paid are therefore 0 and
// 25, and gold goes 100, 100, 75. The price rises after a successful deletion, including the free
// one.
TEST_F(RewardRules, DeletionPricesGrowAndRefuseWhenShort) {
    param("删牌价格增长", "25");
    game::awardAfterBattleClass step;
    game::player::gold = 100;
    EXPECT_TRUE(deleteCard::chargeDeletion(step));  // free
    EXPECT_EQ(game::player::gold, 100);
    EXPECT_TRUE(deleteCard::chargeDeletion(step));  // g
    EXPECT_EQ(game::player::gold, 75);
    EXPECT_EQ(step.deleteCardPrice, 50);  // 2g next

    // A step that already costs 50 takes 60 gold down to 10 and then costs 75. The next try can't
    // be paid with 10 gold, so it must change neither the gold nor the price.
    game::awardAfterBattleClass priced;
    priced.deleteCardPrice = 50;
    game::player::gold = 60;
    EXPECT_TRUE(deleteCard::chargeDeletion(priced));
    EXPECT_EQ(game::player::gold, 10);
    EXPECT_EQ(priced.deleteCardPrice, 75);
    EXPECT_FALSE(deleteCard::chargeDeletion(priced));
    EXPECT_EQ(game::player::gold, 10);
    EXPECT_EQ(priced.deleteCardPrice, 75);
}

// With a growth of -40 the price after paying 30 would be -10 and is held at 0. A negative price
// that is already stored counts as free: charging -20 as it stands would raise the gold from 0 to
// 20.
TEST_F(RewardRules, DeletionPriceNeverPaysOut) {
    param("删牌价格增长", "-40");
    game::awardAfterBattleClass step;
    step.deleteCardPrice = 30;
    game::player::gold = 30;
    EXPECT_TRUE(deleteCard::chargeDeletion(step));
    EXPECT_EQ(step.deleteCardPrice, 0);
    step.deleteCardPrice = -20;  // a stored negative price
    EXPECT_TRUE(deleteCard::chargeDeletion(step));
    EXPECT_EQ(game::player::gold, 0);
}

// The parameter table is empty here, so the growth counts as 0 and the price stays at 10 after the
// payment.
TEST_F(RewardRules, DeletionWithoutGrowthRowStaysAtItsPrice) {
    game::awardAfterBattleClass step;
    step.deleteCardPrice = 10;
    game::player::gold = 50;
    EXPECT_TRUE(deleteCard::chargeDeletion(step));
    EXPECT_EQ(step.deleteCardPrice, 10);
}

// The first argument is the price and the second the gold shown as remaining. The whole string is
// compared, so a change to the colour markup or the punctuation needs a change here too.
TEST_F(RewardRules, NoticeMarksBothNumbers) {
    EXPECT_EQ(deleteCard::noticeText(25, 130),
              "消耗<color=#FFFF00><b>25</b></color>金钱删除一张牌（剩余<color=#FFFF00><b>130</b></color>金钱）");
}

TEST_F(RewardRules, RemovalGoesByIdentity) {
    // Both cards have the same name and type, so a search by name could take out the wrong one.
    // Removing b must leave a in the deck.
    auto a = steptest::card("打击", "法术"), b = steptest::card("打击", "法术");
    game::player::deck = {a, b};
    EXPECT_TRUE(deleteCard::removeFromDeck(b));
    ASSERT_EQ(game::player::deck.size(), 1u);
    EXPECT_EQ(game::player::deck[0], a);
    // The card has already left the deck, so a second removal reports false, as a null card does.
    EXPECT_FALSE(deleteCard::removeFromDeck(b));
    EXPECT_FALSE(deleteCard::removeFromDeck(nullptr));
}

TEST_F(RewardRules, CopyKeepsStonesAndFusedCardAndStandsAlone) {
    auto original = steptest::card("小鬼", "随从");
    game::cardInformation second;
    second.name = "骷髅";
    // The fused card is stored as a row inside the card, so the copy has to bring it along with
    // the stones.
    original->fuseCard = second;
    original->enchantmentList[0] = "厚皮石";
    original->eInfoList.push_back(steptest::stone("厚皮石", "随从"));
    original->monster->hp.setBasic(5);
    auto copy = game::copyCard::copyIntoDeck(*original);
    ASSERT_EQ(game::player::deck.size(), 1u);
    EXPECT_EQ(game::player::deck[0], copy);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->fuseCard->name, "骷髅");
    EXPECT_EQ(copy->enchantmentList[0], "厚皮石");
    EXPECT_EQ(copy->eInfoList.size(), 1u);
    EXPECT_EQ(copy->owner, game::player::playerCharacter);
    // Changes the copy after it was made and then reads the source card. Its hp stays 5 and its
    // second slot stays 空, which would fail if the two shared a monster or a slot list.
    copy->monster->hp.setBasic(9);
    copy->enchantmentList[1] = "利爪石";
    EXPECT_EQ(original->monster->hp.Basic(), 5);
    EXPECT_EQ(original->enchantmentList[1], "空");
    EXPECT_NE(copy->monster, original->monster);
}

}  // namespace
