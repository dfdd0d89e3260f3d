// The combat tutorial on its layer: step clocks on plain frame time (shown at or after the
// delay, closed once past the duration), the battle held only by the tutorial's own reason,
// a zero-duration step, the gate through a whole step, pages, and the finished event sent once.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/battle/battlePause.h"
#include "game/battle/combatTutorial.h"
#include "support/HeadlessApp.h"
#include "unit/data/dataFixture.h"

namespace {

using namespace game;

combatT step(int delay, int duration, const char* after, const char* action = "", const char* param = "",
             int mask = -1, int tips = -1) {
    combatT s;
    s.delay = delay;
    s.contentDuration = duration;
    s.content = "拖动【斩击】t出牌";
    s.afterClick = after;
    s.action = action;
    s.param = param;
    s.roundIndex = mask;
    s.tipsIndex = tips;
    return s;
}

class combatTutorialTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        testsupport::HeadlessTest::SetUp();
        datatest::resetAllState();
        engine::Log::clearRecent();
        battlePause::clear();
        unlockProgress::finishCombatTutorial = false;
        engine::SceneManager::registerScene("tutorialHost", [] {
            auto* canvas = engine::Canvas::createRoot("Canvas");
            combatTutorial::create(canvas);
        });
    }
    void TearDown() override {
        testsupport::HeadlessTest::TearDown();
        battlePause::clear();
        datatest::resetAllState();
    }
    combatTutorial* open(bool pictures) {
        unlockProgress::useImageTutorial = pictures;
        engine::SceneManager::loadNow("tutorialHost");
        frames(1);
        return combatTutorial::instance.get();
    }
    static bool shown(const char* path) {
        auto* o = engine::GameObject::find(path);
        return o && o->activeInHierarchy();
    }
};

TEST_F(combatTutorialTest, StepClocksHoldTheBattleWhileTheTextIsUp) {
    loadJson::tutorialAll.allCombatT = {step(15, 30, "下一步", "", "", 0), step(10, 10, "下一步")};
    auto* t = open(false);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tutorialState, "禁止操作");
    runFor(1.4f);
    EXPECT_FALSE(t->textShown());
    EXPECT_TRUE(levelProgress::battleIsRunning);
    runFor(0.2f);
    EXPECT_TRUE(t->textShown());
    EXPECT_FALSE(levelProgress::battleIsRunning);
    EXPECT_TRUE(battlePause::has("tutorial"));
    auto* text = engine::GameObject::find("Canvas/tutorialLayer/tContent/content0/Text")->getComponent<engine::Text>();
    EXPECT_EQ(text->text(), "拖动<color=#21610B>斩击</color>\n出牌");
    // A card shown after play lets go of its own hold: the battle stays paused under the mask.
    battlePause::add("shownCard:1");
    battlePause::remove("shownCard:1");
    EXPECT_FALSE(levelProgress::battleIsRunning);
    battlePause::add("other");
    runFor(2.9f);
    EXPECT_TRUE(t->textShown());
    runFor(0.2f);
    EXPECT_FALSE(t->textShown());
    EXPECT_FALSE(battlePause::has("tutorial"));
    EXPECT_FALSE(levelProgress::battleIsRunning);  // another reason still holds it
    battlePause::remove("other");
    EXPECT_EQ(t->index, 1);
}

TEST_F(combatTutorialTest, AStepWaitsForItsInputThroughTheGate) {
    loadJson::tutorialAll.allCombatT = {step(0, 0, "等待触发", "出牌", "斩击", -1, 1),
                                        step(5, 10, "自由操作", "结束回合"), step(0, 0, "下一步", "", "", -1, 9)};
    auto* t = open(false);
    frames(2);
    EXPECT_EQ(t->tutorialState, "限定操作");  // duration 0: straight to its after-click
    EXPECT_TRUE(shown("Canvas/tutorialLayer/tTips/tips1"));
    EXPECT_FALSE(t->textShown());
    EXPECT_FALSE(combatTutorial::pass(tutorialInput::dragOrDoubleTap, "别的"));
    EXPECT_FALSE(combatTutorial::pass(tutorialInput::endTurn));
    EXPECT_TRUE(combatTutorial::pass(tutorialInput::dragOrDoubleTap, "斩击"));
    EXPECT_EQ(t->index, 0);
    EXPECT_TRUE(combatTutorial::pass(tutorialInput::cardPlayed, "斩击"));
    EXPECT_EQ(t->index, 1);
    EXPECT_EQ(t->tutorialState, "禁止操作");
    EXPECT_FALSE(shown("Canvas/tutorialLayer/tTips/tips1"));
    runFor(0.6f);
    ASSERT_TRUE(t->textShown());
    t->click();  // a tap on the text
    EXPECT_EQ(t->tutorialState, "自由操作");
    EXPECT_TRUE(combatTutorial::pass(tutorialInput::handPress, "任何"));
    EXPECT_TRUE(combatTutorial::pass(tutorialInput::endTurn));  // matches: on to the last step
    EXPECT_EQ(t->index, 2);
    frames(2);
    EXPECT_TRUE(datatest::logged("pointer 9"));  // beyond the layer: logged, skipped
    EXPECT_FALSE(t->hasStep());
    EXPECT_EQ(t->tutorialState, "自由操作");
    EXPECT_EQ(t->finishSent(), 1);
}

TEST_F(combatTutorialTest, AnyCardStepAcceptsAnyCard) {
    loadJson::tutorialAll.allCombatT = {step(0, 0, "等待触发", "出牌", "任意")};
    auto* t = open(false);
    frames(2);
    EXPECT_TRUE(t->actionJudge("出牌", "随便"));
    EXPECT_FALSE(t->actionJudge("结束回合", ""));
}

TEST_F(combatTutorialTest, PagesRunAFreeBattleAndFinishOnce) {
    imageT p;
    p.content = "第【一】页";
    loadJson::tutorialAll.allImageT = {p, p, p};
    auto* t = open(true);
    EXPECT_EQ(t->tutorialState, "自由操作");
    EXPECT_TRUE(combatTutorial::pass(tutorialInput::dragOrDoubleTap, "x"));
    EXPECT_FALSE(shown("Canvas/tutorialLayer/pagePanel/leftButton"));
    EXPECT_EQ(t->imageText->text(), "第<color=#00FF00>一</color>页");
    t->clickLeftRightButton(false);
    EXPECT_TRUE(shown("Canvas/tutorialLayer/pagePanel/leftButton"));
    t->clickLeftRightButton(false);
    auto* caption = engine::GameObject::find("Canvas/tutorialLayer/pagePanel/rightButton/Text")->getComponent<engine::Text>();
    EXPECT_EQ(caption->text(), "开战！");
    t->clickLeftRightButton(true);
    EXPECT_EQ(caption->text(), "下一步");
    t->clickLeftRightButton(false);
    t->clickLeftRightButton(false);
    EXPECT_FALSE(shown("Canvas/tutorialLayer/pagePanel"));
    EXPECT_EQ(t->finishSent(), 1);
    t->clickLeftRightButton(false);
    EXPECT_EQ(t->finishSent(), 1);
}

TEST_F(combatTutorialTest, AFinishedTutorialDoesNothing) {
    unlockProgress::finishCombatTutorial = true;
    loadJson::tutorialAll.allCombatT = {step(0, 10, "下一步")};
    auto* t = open(false);
    runFor(1.f);
    EXPECT_EQ(t->tutorialState, "");
    EXPECT_TRUE(levelProgress::battleIsRunning);
    EXPECT_TRUE(combatTutorial::pass(tutorialInput::endTurn));
}

}  // namespace
