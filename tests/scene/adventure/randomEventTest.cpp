// Random events: each type, the chance counts, the hit-point floor, the leave control.
#include "stepScreenFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Textures.h"
#include "game/views/tipsUI.h"

namespace {

using game::randomEvent;

// Drives the random event screen by direct calls, with event records built in memory instead of
// loaded data. A test fills the lists on the shared step, calls open to hand the record to show,
// then presses option 1 and follows with confirm, giveUp or jump. Results are read from the
// player's static state, the panel objects, the log and the base fixture's ended count. Lists are
// filled before open because the number of chances shown can depend on them.
class EventTest : public steptest::StepScreenTest {
protected:
    // The base set-up runs first, since the screen instance and the player character used below
    // must exist by then. Hit points start at 40, and later totals count down from there: two uses
    // at 2 each leave 36, two at 4 leave 32.
    void SetUp() override {
        StepScreenTest::SetUp();
        ev = randomEvent::instance.get();
        ASSERT_NE(ev, nullptr);
        game::player::playerCharacter->hp.setCurrent(40);
    }
    // The parameters are strings whose meaning depends on the type. For 加钱 they are the hit-point
    // cost, the gold and the number of uses; for 特殊附魔 and 特殊宝物 they are the cost and the number of
    // uses.
    void open(const std::string& type, const std::string& p1 = "", const std::string& p2 = "",
              const std::string& p3 = "") {
        game::randomEventInformation e;
        e.name = type + "事件";
        e.des = "一段说明";
        e.option1 = "试试";
        e.type = type;
        e.param1 = p1;
        e.param2 = p2;
        e.param3 = p3;
        // show receives the step alone, so the event travels inside it. A later open in the same
        // test overwrites the earlier event.
        step->randomEvent = e;
        ev->show(step);
    }
    int hp() const { return game::player::playerCharacter->hp.Current(); }
    std::string label() const { return textAt("randomEventPanel/main/clickOption1/label"); }
    randomEvent* ev = nullptr;
    std::shared_ptr<game::awardAfterBattleClass> step = std::make_shared<game::awardAfterBattleClass>();
};

// A cost of 5 against 3 hit points would give -2; the result is held at 1 and the gold is still
// paid in full.
TEST_F(EventTest, HitPointCostNeverKills) {
    game::player::playerCharacter->hp.setCurrent(3);
    open("加钱", "5", "10", "2");
    int gold = game::player::gold;
    ev->clickOption1();
    EXPECT_EQ(hp(), 1);
    EXPECT_EQ(game::player::gold, gold + 10);
}

// Three clicks meet two chances. Two of them pay, giving 2 x 10 gold for 2 x 2 hit points (40 to
// 36), and the third neither pays nor costs. Running out of chances does not end the step.
TEST_F(EventTest, GoldEventPaysOutItsUsesThenNothing) {
    open("加钱", "2", "10", "2");
    EXPECT_EQ(label(), "试试（2次机会）");
    int gold = game::player::gold;
    for (int i = 0; i < 3; ++i) ev->clickOption1();
    EXPECT_EQ(game::player::gold, gold + 20);
    EXPECT_EQ(hp(), 36);
    EXPECT_EQ(label(), "试试（0次机会）");
    EXPECT_TRUE(logged("扣除生命，获得金钱"));
    EXPECT_EQ(ended, 0);
}

// Both an empty count and text that is not a number fall back to three chances.
TEST_F(EventTest, UsesDefaultToThree) {
    for (const char* uses : {"", "很多"}) {
        open("加钱", "1", "1", uses);
        EXPECT_EQ(label(), "试试（3次机会）") << uses;
    }
}

TEST_F(EventTest, StoneEventDrawsEachStoneOnceAndShowsOnlyWhatItHas) {
    game::player::deck = {steptest::cardOf("打击", "法术")};
    // Both stones suit 法术, the kind of the one card in the deck, so whichever is drawn can be
    // applied.
    step->enchantmentInRE = {steptest::stoneRow("甲", "法术"), steptest::stoneRow("乙", "法术")};
    open("特殊附魔", "2", "3");
    EXPECT_EQ(label(), "试试（2次机会）");  // min(uses, stones)
    ev->clickOption1();
    EXPECT_EQ(ev->epStone->name, "甲");
    EXPECT_TRUE(activeAt("randomEventPanel/main/awardBG/giveUp"));
    // Declining a stone does not put it back: the next click draws 乙, and the list is then empty
    // before anything is confirmed. The chance and its hit points are spent as well.
    ev->giveUp();
    EXPECT_FALSE(activeAt("randomEventPanel/main/awardBG"));
    ev->clickOption1();
    EXPECT_EQ(ev->epStone->name, "乙");
    EXPECT_TRUE(step->enchantmentInRE.empty());
    ev->confirm();
    auto* ec = game::enchantmentControl::instance.get();
    // The type tells the enchanting screen who opened it. The bag uses 0 and the stone reward 1;
    // with the event's 3, applying the stone closes the award box but leaves the step open, so
    // ended is still 0 below.
    EXPECT_EQ(ec->type, 3);
    EXPECT_TRUE(ec->applyToCard(game::player::deck[0]));
    EXPECT_EQ(game::player::deck[0]->enchantmentList[0], "乙");
    EXPECT_FALSE(activeAt("randomEventPanel/main/awardBG"));
    int before = hp();
    ev->clickOption1();  // nothing left
    EXPECT_EQ(hp(), before);
    EXPECT_EQ(hp(), 36);
    EXPECT_EQ(ended, 0);
}

// Stones are drawn in list order and two of the same name count as two draws. Each round confirms
// and applies its stone before the next click, so no draw is pending when another starts.
TEST_F(EventTest, ThreeStoneUsesGiveThreeStones) {
    game::player::deck = {steptest::cardOf("打击", "法术")};
    step->enchantmentInRE = {steptest::stoneRow("开槽器", "法术"), steptest::stoneRow("开槽器", "法术"),
                             steptest::stoneRow("星辰", "法术")};
    open("特殊附魔", "1", "3");
    auto* ec = game::enchantmentControl::instance.get();
    std::vector<std::string> drawn;
    for (int i = 0; i < 3; ++i) {
        ev->clickOption1();
        drawn.push_back(ev->epStone->name.str());
        ev->confirm();
        EXPECT_TRUE(ec->applyToCard(game::player::deck[0]));
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"开槽器", "开槽器", "星辰"}));
    // Index 3 must exist and hold the empty mark 空, so the card has at least four entries by now,
    // and the last stone sits at index 0.
    EXPECT_EQ(game::player::deck[0]->enchantmentList[3], "空");
    EXPECT_EQ(game::player::deck[0]->enchantmentList[0], "星辰");
}

// Showing a treasure costs a chance and 4 hit points each time (40 to 32) but, unlike a stone, it
// stays in the list until confirm takes it. That is why two showings still leave two entries and
// the first one, 圣杯, is what the player gets.
TEST_F(EventTest, TreasureShownTwiceUnconfirmedThenTaken) {
    step->treasureInRE = {steptest::treasureRow("圣杯"), steptest::treasureRow("王冠")};
    open("特殊宝物", "4", "2");
    ev->clickOption1();
    ev->clickOption1();
    EXPECT_EQ(hp(), 32);
    EXPECT_EQ(step->treasureInRE.size(), 2u);
    EXPECT_TRUE(game::player::treasureList.empty());
    ev->confirm();
    ev->confirm();  // a second tap gives nothing more
    ASSERT_EQ(game::player::treasureList.size(), 1u);
    EXPECT_EQ(game::player::treasureList[0].name, "圣杯");
    EXPECT_EQ(step->treasureInRE.size(), 1u);
    ev->clickOption1();  // no chance left
    EXPECT_EQ(hp(), 32);
}

// One click raises the base attack by 2 and ends the step. The second click must change nothing,
// or the value would read 4 and ended 2.
TEST_F(EventTest, AttributeEventRaisesTheBaseLayerAndEnds) {
    step->attrInRE = {game::attrShopInformation{"攻击", "稀有", 2, ""}};
    open("加属性");
    ev->clickOption1();
    ev->clickOption1();
    EXPECT_EQ(game::player::playerCharacter->atk.Basic(), 2);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(logged("攻击+2"));
}

// With nothing to give, the click is refused before the price is taken: the treasure event asks
// for 5 hit points, yet 40 remain and the step stays open.
TEST_F(EventTest, EmptyListsGiveNothing) {
    open("加属性");
    ev->clickOption1();
    open("特殊宝物", "5", "3");
    ev->clickOption1();
    EXPECT_EQ(hp(), 40);
    EXPECT_EQ(ended, 0);
}

TEST_F(EventTest, CardSwapStartsFreeAndOpensOnce) {
    param("删牌价格增长", "30");
    game::player::deck = {steptest::cardOf("打击", "法术")};
    open("换牌");
    ev->clickOption1();
    auto* del = game::deleteCard::instance.get();
    EXPECT_TRUE(activeAt("deleteCardPanel"));
    EXPECT_EQ(del->aClass->deleteCardPrice, 0);
    // The deletion screen works on a record of its own, so the free first deletion does not
    // overwrite the price kept on the step.
    EXPECT_NE(del->aClass, step);
    // Charging raises the price from 0 by the growth of 30 set above, which gives the second click
    // something it could wrongly reset.
    game::deleteCard::chargeDeletion(*del->aClass);
    ev->clickOption1();  // would reset the price to 0
    EXPECT_EQ(del->aClass->deleteCardPrice, 30);
    del->closePanel();
    // Closing the deletion panel and then leaving must add up to one end of the step, not two.
    ev->jump();
    EXPECT_EQ(ended, 1);
}

TEST_F(EventTest, CardChoiceKeepsTheLeaveControl) {
    step->cardInRE = {steptest::cardOf("甲", "法术"), steptest::cardOf("乙", "法术")};
    open("通用牌");
    ev->clickOption1();
    // The main panel is hidden while the cards are shown, so leaving depends on the jump control
    // inside chooseCardPanel. Using it ends the step without adding a card to the deck.
    EXPECT_FALSE(activeAt("randomEventPanel/main"));
    EXPECT_TRUE(activeAt("randomEventPanel/chooseCardPanel/jump"));
    EXPECT_EQ(ev->cardList->childCount(), 2);
    ev->jump();
    EXPECT_TRUE(game::player::deck.empty());
    EXPECT_EQ(ended, 1);
}

TEST_F(EventTest, MissingOrUnknownEventOffersOnlyLeaving) {
    // show is called without open here, so the step still carries its default event and the screen
    // logs the problem instead of offering an option.
    ev->show(step);
    EXPECT_FALSE(activeAt("randomEventPanel/main/clickOption1"));
    EXPECT_TRUE(logged("without its event"));
    open("天降横财");
    EXPECT_FALSE(activeAt("randomEventPanel/main/clickOption1"));
    // Hiding the option is not enough on its own: a direct call for an unknown type must also do
    // nothing, and jump remains the way out.
    ev->clickOption1();
    EXPECT_EQ(ended, 0);
    ev->jump();
    EXPECT_EQ(ended, 1);
}

}  // namespace

namespace {

// The event's square emblem sits on a backing of its own and keeps its shape: stretched to the
// wide box, its round backdrop turned into a squashed ellipse.
TEST_F(EventTest, ThePictureKeepsItsShapeOnItsBacking) {
    open("加钱", "1", "1", "1");
    auto* picture = canvas->findChild("randomEventPanel/main/image")->getComponent<engine::Image>();
    auto* frameObj = canvas->findChild("randomEventPanel/main/imageFrame");
    ASSERT_NE(frameObj, nullptr);
    auto* frame = frameObj->getComponent<engine::Image>();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->sprite().empty());
    EXPECT_LT(frameObj->siblingIndex(), picture->gameObject()->siblingIndex()) << "the backing is drawn first";
    for (const char* path : {"level/流浪铁匠", "level/首领背景1"}) {  // an emblem, and a wide painting
        picture->setSprite(path);
        int w = 0, h = 0;
        engine::Textures::size(path, w, h);
        // Keeps the division by h below from running on a picture that reported no size.
        ASSERT_GT(w * h, 0) << path;
        engine::Rect drawn = picture->drawnRect();
        // Compares proportions, not sizes: a 200 by 100 picture must be drawn at a ratio of 2
        // whatever its scale. The cast avoids integer division.
        EXPECT_NEAR(drawn.w / drawn.h, static_cast<float>(w) / h, 0.01f) << path;
        engine::Rect inside = frameObj->transform().localRect();
        // Each rectangle is relative to its own object, so the offset between the two positions
        // moves the drawn picture into the backing's space. A left edge at -50 with an offset of
        // 10 is compared as -40.
        engine::Vec3 off = picture->transform().localPosition() - frameObj->transform().localPosition();
        EXPECT_GE(drawn.x + off.x, inside.x) << path;
        EXPECT_LE(drawn.x + off.x + drawn.w, inside.x + inside.w) << path;
        EXPECT_GE(drawn.y + off.y, inside.y) << path;
        EXPECT_LE(drawn.y + off.y + drawn.h, inside.y + inside.h) << path;
    }
}

// The gold event's tip stands just over the option it explains, not in the middle of the screen
// over the picture's frame or the story.
TEST_F(EventTest, TheGoldTipStandsByItsOptionClearOfThePicture) {
    {
        engine::World::BuildScope scope;
        game::tipsUI::create(canvas);
    }
    frames(1);
    open("加钱", "1", "1", "3");
    canvas->findChild("randomEventPanel")->setActive(true);  // the map opens it in play
    ev->clickOption1();
    auto* tips = game::tipsUI::get();
    ASSERT_NE(tips, nullptr);
    ASSERT_TRUE(tips->isShowing());
    frames(12);  // the tip places itself a moment later
    ASSERT_TRUE(tips->isShowing());
    engine::Rect tip = tips->transform().worldRect();
    engine::Rect option = canvas->findChild("randomEventPanel/main/clickOption1")->transform().worldRect();
    // Two rectangles are apart when one ends before the other begins on either axis. Touching
    // edges count as apart: x 0 with width 10 is clear of x 10.
    auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    };
    for (const char* other : {"imageFrame", "des", "clickOption1"})
        EXPECT_TRUE(apart(tip, canvas->findChild(std::string("randomEventPanel/main/") + other)->transform().worldRect()))
            << other;
    // The gap runs from the option's y + h edge to the tip's y edge: an option at 100 with height
    // 50 and a tip at 170 leave 20.
    EXPECT_LT(tip.y - (option.y + option.h), 40.f) << "right over the option";
    EXPECT_TRUE(tip.x < option.x + option.w && option.x < tip.x + tip.w) << "over it, not beside the screen";
}

}  // namespace
