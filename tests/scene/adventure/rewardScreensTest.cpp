// The choose-one reward, the stone reward, the deletion and copy screens, the stone bag.
#include "engine/io/DataFolder.h"
#include "game/data/loadGameData.h"
#include "game/data/saveGameData.h"
#include "game/views/enchantmentPrefab.h"
#include "stepScreenFixture.h"
#include "support/TempDir.h"

namespace {

// Opens the reward, deletion, copy and enchanting screens on a step whose lists the test fills,
// and presses their controls by direct calls. Results are read from panel text and activity, the
// log, the player's static data and the base fixture's ended count. The stone rewards cross two
// screens: getAward's confirm opens the enchanting screen, and applying the stone or bagging it
// there ends the step. Several tests press a control twice to hold the rule that one step ends
// once and gives once.
class RewardScreens : public steptest::StepScreenTest {
protected:
    std::shared_ptr<game::awardAfterBattleClass> step = std::make_shared<game::awardAfterBattleClass>();
};

TEST_F(RewardScreens, TipCyclesOnePerScreenAndHidesWhenEmpty) {
    auto* ca = game::chooseAward::instance.get();
    ca->setAward(step, option("卡牌多选一"));
    EXPECT_FALSE(activeAt("awardNChoose1Panel/notice"));
    // Opening the screen with no tips must leave the index alone, so the first tip added later is
    // also the first one shown.
    EXPECT_EQ(game::levelProgress::suggestIndex, 0);
    for (const char* tip : {"多删牌", "多附魔"}) {
        game::suggestInformation s;
        s.content = tip;
        game::levelProgress::suggestList.push_back(s);
    }
    ca->setAward(step, option("卡牌多选一"));
    EXPECT_EQ(textAt("awardNChoose1Panel/notice"), "<b>小提示：</b>多删牌");
    ca->setAward(step, option("宝物多选一"));
    EXPECT_EQ(textAt("awardNChoose1Panel/notice"), "<b>小提示：</b>多附魔");
    // With two tips the index goes from 0 to 1 on the first screen and wraps back to 0 on the
    // second.
    EXPECT_EQ(game::levelProgress::suggestIndex, 0);
    EXPECT_EQ(textAt("awardNChoose1Panel/title"), "宝物选择");
}

TEST_F(RewardScreens, SkipGivesGoldAndCountsOnlyCardChoices) {
    param("跳过奖励", "15");
    // The skip gold is read when the screen is made.
    auto* first = game::chooseAward::instance.get();
    {
        engine::World::BuildScope scope;
        // Adding a second chooseAward makes it the current instance, which the check against first
        // confirms. It is built after the parameter is set and so reads 15.
        engine::GameObject::create("another", canvas)->addComponent<game::chooseAward>();
    }
    frames(1);
    auto* ca = game::chooseAward::instance.get();
    ASSERT_NE(ca, first);
    // The new component sits on a bare object, so it borrows the gold label of the first screen;
    // the "+15" text is read from that label.
    ca->goldAward = first->goldAward;
    ASSERT_EQ(ca->gold, 15);
    struct row {
        const char* type;
        int counted;
    };
    int gold = game::player::gold;
    for (const row r : {row{"卡牌多选一", 1}, row{"宝物多选一", 0}, row{"附魔多选一", 0}}) {
        // The counter is cleared for each row, so the expected value is the row's own 1 or 0 and
        // not a running total.
        game::levelProgress::notChooseCard = 0;
        ca->setAward(step, option(r.type, "法术"));
        EXPECT_EQ(textAt("awardNChoose1Panel/notChoose/goldAward"), "+15");
        ca->notChoose();
        ca->notChoose();  // a second tap during the fade
        EXPECT_EQ(game::levelProgress::notChooseCard, r.counted) << r.type;
        // Expected gold grows by 15 per row although notChoose runs twice, reaching 45 over the
        // three rows. The step end is likewise counted once per row.
        gold += 15;
        EXPECT_EQ(game::player::gold, gold);
    }
    EXPECT_EQ(ended, 3);
}

TEST_F(RewardScreens, BuildChoiceOffersNoSkipUnlessNothingCanBeTaken) {
    auto* ca = game::chooseAward::instance.get();
    game::professionPassiveInformation pp;
    pp.profession = "法师";
    pp.build = "火焰";
    pp.level = 1;
    step->professionPassiveList = {pp};
    ca->setAward(step, option("职业流派多选一"));
    EXPECT_EQ(textAt("awardNChoose1Panel/title"), "职业流派选择");
    EXPECT_FALSE(activeAt("awardNChoose1Panel/notChoose"));
    auto held = pp;
    // Holding the same build at level 3 means the offered level 1 can no longer be taken.
    held.level = 3;
    game::player::professionPassiveList = {held};
    ca->setAward(step, option("职业流派多选一"));
    // setAward writes the explanation into the step's own record. With its sole offer blocked, the
    // skip control appears, since otherwise the player could not leave the screen.
    EXPECT_EQ(step->professionPassiveList[0].des, "该流派已满级");
    EXPECT_TRUE(activeAt("awardNChoose1Panel/notChoose"));
}

TEST_F(RewardScreens, StoneRewardAppliesTheLastAndBagsTheRest) {
    auto* ga = game::getAward::instance.get();
    auto* ec = game::enchantmentControl::instance.get();
    auto minion = steptest::cardOf("小鬼", "随从");
    game::player::deck = {minion};
    // Order matters: the last stone, 利爪石, is the one to apply, and the one before it goes to the
    // bag.
    step->enchantmentList = {steptest::stoneRow("厚皮石", "随从"), steptest::stoneRow("利爪石", "随从")};
    ga->show(step, option("附魔奖励"));
    EXPECT_EQ(textAt("getAwardPanel/title"), "附魔石奖励");
    // The player is told which stone the card list is for and where the other goes.
    EXPECT_EQ(textAt("getAwardPanel/notice"), "使用利爪石，厚皮石放入背包");
    ga->confirm();
    EXPECT_EQ(ec->type, 1);
    EXPECT_TRUE(activeAt("cardEnchantmentPanel"));
    // The minion can take the stone, so bagging it is not offered. Compare the next test, where no
    // card fits.
    EXPECT_FALSE(activeAt("cardEnchantmentPanel/putInBag"));
    ec->closeCardPanel();  // closing leaves the step open
    EXPECT_EQ(ended, 0);
    // Confirming again after closing reopens the card list for the same stone.
    ga->confirm();
    EXPECT_TRUE(ec->applyToCard(minion));
    EXPECT_EQ(minion->enchantmentList[0], "利爪石");
    // Confirm has run twice by now, yet 厚皮石 is in the bag once.
    ASSERT_EQ(game::player::enchantmentList.size(), 1u);
    EXPECT_EQ(game::player::enchantmentList[0].name, "厚皮石");
    EXPECT_TRUE(activeAt("enchantment/redDot"));
    EXPECT_TRUE(logged("tip: 厚皮石已放入背包"));
    EXPECT_EQ(ended, 1);
    // A confirm after the step has ended must not end it again.
    ga->confirm();
    EXPECT_EQ(ended, 1);
}

TEST_F(RewardScreens, StoneRewardNoCardCanTakeGoesToTheBag) {
    auto* ga = game::getAward::instance.get();
    auto* ec = game::enchantmentControl::instance.get();
    // The deck holds a 法术 card while the stone needs 随从, so the card list comes up empty and
    // offers the bag instead.
    game::player::deck = {steptest::cardOf("打击", "法术")};
    step->enchantmentList = {steptest::stoneRow("厚皮石", "随从")};
    ga->show(step, option("附魔奖励"));
    EXPECT_EQ(textAt("getAwardPanel/notice"), "");  // one stone: the card list says it all
    ga->confirm();
    EXPECT_TRUE(activeAt("cardEnchantmentPanel/emptyNotice"));
    EXPECT_EQ(textAt("cardEnchantmentPanel/emptyNotice"), "没有可以附魔的卡牌");
    EXPECT_TRUE(activeAt("cardEnchantmentPanel/putInBag"));
    ec->putInBag();
    // The second press must neither store another stone nor end the step again.
    ec->putInBag();
    EXPECT_EQ(game::player::enchantmentList.size(), 1u);
    EXPECT_TRUE(logged("tip: 厚皮石已放入背包"));
    EXPECT_EQ(ended, 1);
}

// The step's stone list is left empty, so confirm ends the step directly, without opening the
// enchanting screen or reporting anything put in the bag.
TEST_F(RewardScreens, StoneRewardWithoutStoneEndsOnConfirm) {
    auto* ga = game::getAward::instance.get();
    ga->show(step, option("附魔奖励"));
    ga->confirm();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(activeAt("cardEnchantmentPanel"));
    EXPECT_FALSE(logged("放入背包"));
}

TEST_F(RewardScreens, BagStoneLeavesByPosition) {
    auto* ec = game::enchantmentControl::instance.get();
    auto minion = steptest::cardOf("小鬼", "随从");
    game::player::deck = {minion};
    auto a = steptest::stoneRow("厚皮石", "随从");
    auto b = a;
    // Both stones share a name and differ in their description, which later shows which of them
    // was used.
    b.des = "第二块";
    game::player::enchantmentList = {a, b};
    ec->openEnchantmentPanel();
    ASSERT_EQ(ec->bagViews.size(), 2u);
    // The second of two stones of one name is picked and applied.
    auto* second = ec->bagViews[1]->getComponent<game::enchantmentPrefab>();
    ASSERT_NE(second, nullptr);
    second->click();
    second->confirm();
    EXPECT_EQ(ec->type, 0);
    EXPECT_TRUE(ec->applyToCard(minion));
    EXPECT_EQ(minion->enchantmentList[0], "厚皮石");
    ASSERT_EQ(game::player::enchantmentList.size(), 1u);
    // The stone left over carries the first description, so the picked position was removed.
    // Removing the first match by name would have left 第二块.
    EXPECT_EQ(game::player::enchantmentList[0].des, a.des);
    EXPECT_EQ(ec->bagViews.size(), 1u);
}

// Using the bag is the player's own act, not the step's: it is stored at once, and alone, so
// the gold the open step gave so far is still not stored.
TEST_F(RewardScreens, BagUseIsStoredAtOnceAndAlone) {
    testsupport::TempDir dir;
    ASSERT_TRUE(engine::DataFolder::init(dir.path().string()));
    auto* ec = game::enchantmentControl::instance.get();
    auto stone = steptest::stoneRow("锋锐石", "法术");
    // Reads the save file back into a separate record, so the live player data is not disturbed.
    // EXPECT is used because a fatal ASSERT cannot stand in a lambda that returns a value; the
    // text is tested first, so a missing file is never dereferenced.
    auto stored = [] {
        game::player::fields f;
        std::vector<std::string> problems;
        auto text = engine::DataFolder::readText(game::saveGameData::playerFile);
        EXPECT_TRUE(text && game::loadGameData::readText(*text, f, problems));
        return f;
    };
    // Runs the whole bag path: open, pick, confirm, apply. It picks the last view, so the stone
    // meant for use has to be last in the bag.
    auto useBag = [&](const std::shared_ptr<game::battleCardClass>& card) {
        ec->openEnchantmentPanel();
        auto* view = ec->bagViews.back()->getComponent<game::enchantmentPrefab>();
        view->click();
        view->confirm();
        return ec->applyToCard(card);
    };

    auto spell = steptest::cardOf("斩击", "法术");
    game::player::deck = {steptest::cardOf("小鬼", "随从"), spell};
    game::player::enchantmentList = {stone};
    game::player::gold = 50;
    // Stores the starting point: 50 gold, two cards and one stone in the bag.
    ASSERT_TRUE(game::saveGameData::saveData());
    game::player::gold += 30;  // the open step's gain
    ASSERT_TRUE(useBag(spell));
    auto f = stored();
    // Memory holds 80 gold by now, but the file must still say 50; the stone on the second card
    // and the emptied bag are what changed in it.
    EXPECT_EQ(f.gold, 50);
    ASSERT_EQ(f.deck.size(), 2u);
    EXPECT_EQ(f.deck[1]->enchantmentList[0], "锋锐石");
    EXPECT_EQ(f.deck[0]->enchantmentList[0], "空");
    EXPECT_TRUE(f.enchantmentList.empty());

    // A card the open step brought is not in the stored run: nothing is written for it.
    auto bought = steptest::cardOf("火球", "法术");
    // From here the deck in memory has three cards and the stored one two, so the new card has no
    // counterpart to update.
    game::player::deck.push_back(bought);
    game::player::enchantmentList = {stone};
    // Applying the stone still succeeds in memory; it is the write that is left out, with a line
    // in the log.
    ASSERT_TRUE(useBag(bought));
    EXPECT_TRUE(logged("is not stored as it stands"));
    f = stored();
    EXPECT_EQ(f.deck.size(), 2u);
    EXPECT_TRUE(f.enchantmentList.empty());
    // The log file is closed while dir still exists, since dir is destroyed on leaving the test.
    engine::Log::closeFile();
}

TEST_F(RewardScreens, DeletionScreenShowsPriceAndGoldAndEndsThroughItsControl) {
    auto* del = game::deleteCard::instance.get();
    game::player::gold = 120;
    step->deleteCardPrice = 25;
    game::player::deck = {steptest::cardOf("打击", "法术"), steptest::cardOf("防御", "法术")};
    del->openPanel(step);
    EXPECT_EQ(del->content->childCount(), 2);
    // The price comes from the step and the remaining gold from the player. Opening the screen
    // charges nothing, so the full 120 is shown.
    EXPECT_EQ(textAt("deleteCardPanel/notice"),
              "消耗<color=#FFFF00><b>25</b></color>金钱删除一张牌（剩余<color=#FFFF00><b>120</b></color>金钱）");
    del->closePanel();
    del->closePanel();
    EXPECT_EQ(ended, 1);
}

TEST_F(RewardScreens, CopyScreenListsTheDeckAndLeavesOnlyWhenEmpty) {
    auto* copy = game::copyCard::instance.get();
    game::player::deck = {steptest::cardOf("打击", "法术")};
    copy->openPanel();
    EXPECT_EQ(copy->content->childCount(), 1);
    EXPECT_FALSE(activeAt("copyCardPanel/leave"));
    // Hiding the control is backed by the method itself: leave refuses while there is a card to
    // copy.
    copy->leave();
    EXPECT_EQ(ended, 0);
    game::player::deck.clear();
    // The panel is opened again after the deck is cleared, and now both the control and the call
    // let the player go.
    copy->openPanel();
    EXPECT_TRUE(activeAt("copyCardPanel/leave"));
    copy->leave();
    EXPECT_EQ(ended, 1);
}

// Checks that each listed seam has a function behind it, without calling any of them.
TEST_F(RewardScreens, EveryStepSeamIsInstalled) {
    EXPECT_TRUE(game::stepSeams::setAward);
    EXPECT_TRUE(game::stepSeams::setItem);
    EXPECT_TRUE(game::stepSeams::copyOpenPanel);
    EXPECT_TRUE(game::stepSeams::deleteOpenPanel);
    EXPECT_TRUE(game::stepSeams::deleteFreshNotice);
    EXPECT_TRUE(game::stepSeams::randomEventShow);
    EXPECT_TRUE(game::stepSeams::fuseShow);
    EXPECT_TRUE(game::stepSeams::fuseConfirmSelect);
    EXPECT_TRUE(game::stepSeams::getAwardShow);
    EXPECT_TRUE(game::stepSeams::openEnchantmentPanel);
    EXPECT_TRUE(game::stepSeams::openCardEnchantmentPanel);
    EXPECT_TRUE(game::stepSeams::enchantmentCard);
}

}  // namespace
