// The before-run screen: hero order, locked professions and difficulties, the notice of opened
// systems, and the start that builds the run once and opens the level screen after the intro.
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/io/DataFolder.h"
#include "game/adventure/beforeBattleControl.h"
#include "game/adventure/beforeBattleScene.h"
#include "game/adventure/difficultyChoice.h"
#include "game/adventure/heroChoice.h"
#include "game/adventure/professionChoice.h"
#include "game/views/heroShowPrefab.h"
#include "game/views/tipsUI.h"
#include "game/views/unlockPrefab.h"
#include "scene/sceneFixture.h"
#include "unit/adventure/runTables.h"

namespace {

using namespace game;

// Opens the before-run screen on small hero, profession and difficulty tables and calls its
// controls directly. SetUp fills the lists before it loads the scene, because the tests check what
// the screen built from them; a test that changes the lists later loads the scene again. The
// difficulty choice follows the chosen profession, and the start needs a chosen hero before it
// builds the run and hands over to the level screen.
class beforeBattleTest : public scenetest::dataSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(dataSceneTest::SetUp());
        runtest::build();
        auto& heroes = loadJson::heroAll.allHero;
        heroes.clear();
        unlockProgress::heroUsageList.clear();
        // B and D are stored as unlocked and the first hero counts as well, so C is the one locked
        // tile. The unlock type and the 5 end up in its condition text.
        for (const char* h : {"A", "B", "C", "D"}) {
            heroInformation row;
            row.name = h;
            row.unlockType = "击杀首领";
            row.unlockParam = 5;
            heroes.push_back(row);
            unlockProgress::heroUsageList.push_back({h, std::string(h) == "B" || std::string(h) == "D", false});
        }
        // Both rows name 卡牌附魔 so that the notice has something to leave out: row 1 opens 附魔 and
        // 融合, row 0 already has 附魔, and 融合 is left.
        auto& diffs = loadJson::difficultyAll.allDifficulty;
        diffs[0].newSystem = "卡牌附魔";
        diffs[0].des = "敌人更弱；适合新手";
        diffs[1].name = "困难";
        diffs[1].newSystem = "卡牌附魔，卡牌融合";
        unlockProgress::professionUsageList[1].difficulty = 1;  // 战士 opened 困难
        emptyScenes({"levelScene", "mainMenu"});
        registerBeforeBattleScene();
        engine::SceneManager::loadNow("beforeBattle");
        frames(2);
        control = beforeBattleControl::instance.get();
    }
    // Points into the screen that SetUp opened and is not renewed when a test loads the scene
    // again.
    beforeBattleControl* control = nullptr;
};

TEST_F(beforeBattleTest, UnlockedHeroesFirstLatestFirstThenTheLockedOnes) {
    auto choice = heroChoice::instance;
    std::vector<std::string> order;
    for (const auto& h : choice->heroList) order.push_back(h.name.str());
    // A counts as unlocked on this screen: the first hero always may be chosen.
    EXPECT_EQ(order, (std::vector<std::string>{"D", "B", "A", "C"}));
    auto* content = choice->content.get();
    ASSERT_EQ(content->childCount(), 4);
    EXPECT_NE(content->child(2)->getComponent<heroShowPrefab>(), nullptr);
    auto* locked = content->child(3)->getComponent<unlockPrefab>();
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->des->text(), "未解锁");
    EXPECT_EQ(locked->unlockCondition->text(), "解锁条件：累计击杀5首领");
    // The first tile is already enlarged although no hero is chosen yet, as the hidden confirm
    // buttons show.
    EXPECT_FLOAT_EQ(content->child(0)->transform().localScale().x, 1.2f);
    EXPECT_FALSE(choice->confirmBtn->activeSelf());
    EXPECT_FALSE(control->confirmButton->activeSelf());

    content->child(1)->getComponent<heroShowPrefab>()->click();
    EXPECT_EQ(choice->selectedHero->hInfo.name, "B");
    EXPECT_TRUE(choice->confirmBtn->activeSelf());
    EXPECT_TRUE(choice->selectedHero->kuang->activeSelf());
    content->child(0)->getComponent<heroShowPrefab>()->click();
    EXPECT_FALSE(content->child(1)->getComponent<heroShowPrefab>()->kuang->activeSelf());
}

// A locked hero tells how to unlock it after a tap too, not only while held: a mouse click is
// over before the text could be read. It goes after a while, or when another locked tile is tapped.
TEST_F(beforeBattleTest, ALockedTileKeepsItsConditionUpAWhileAfterATap) {
    auto* locked = heroChoice::instance->content->child(3)->getComponent<unlockPrefab>();
    ASSERT_NE(locked, nullptr);
    // The parent object is what gets shown and hidden, so its state is checked and not that of the
    // text.
    auto* condition = locked->unlockCondition->gameObject()->parent();
    const engine::Rect r = locked->gameObject()->transform().worldRect();
    const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    // Sends one input event from inside a frame step. The hook is cleared afterwards, or later
    // frames would send the event again.
    auto feed = [this](std::function<void()> f) {
        engine::Application::get().setFrameHook(f);
        frames(1);
        engine::Application::get().setFrameHook(nullptr);
    };
    feed([at] { engine::Input::pointerDown(at); });
    EXPECT_TRUE(condition->activeSelf()) << "held";
    feed([at] { engine::Input::pointerUp(at); });
    EXPECT_TRUE(condition->activeSelf()) << "just tapped";
    // The two waits put the checks about half a second before and half a second after the moment
    // the condition should go.
    runFor(unlockPrefab::tapShowSeconds - 0.5f);
    EXPECT_TRUE(condition->activeSelf()) << "still up";
    runFor(1.f);
    EXPECT_FALSE(condition->activeSelf()) << "gone after a while";

    // The first tile's condition has timed out by now, so that tile is tapped again before the
    // second one. Calling the handlers directly needs no screen position for the new tile.
    auto* other = unlockPrefab::create(engine::GameObject::find("Canvas"));
    other->show(true, "击杀首领", 9);
    engine::PointerEventData click;
    locked->onPointerClick(click);
    other->onPointerClick(click);
    EXPECT_FALSE(condition->activeSelf()) << "another tile's tap takes over";
    EXPECT_TRUE(other->unlockCondition->gameObject()->parent()->activeSelf());
}

TEST_F(beforeBattleTest, ProfessionsAndDifficultiesRefuseWhatIsNotOpen) {
    auto professions = professionChoice::instance;
    auto diff = difficultyChoice::instance;
    EXPECT_EQ(professions->choiceIndex, 0);
    EXPECT_EQ(diff->currentDifficulty, 0);
    EXPECT_FALSE(diff->left->activeSelf());
    EXPECT_TRUE(diff->right->activeSelf());
    // The full-width semicolon in the table text is shown as three spaces.
    EXPECT_EQ(diff->des->text(), "敌人更弱   适合新手");
    // The next difficulty opens "卡牌融合" beyond this one's "卡牌附魔".
    EXPECT_EQ(diff->unlockNewText->text(), "困难开放\n【卡牌融合】");

    diff->clickRight();  // 法师 opened only the first difficulty
    EXPECT_EQ(diff->currentDifficulty, 0);
    frames(8);
    EXPECT_EQ(tipsUI::get()->t->text(), "请先通关当前难度");

    professions->chooseProfession(2);  // 牧师 is locked
    EXPECT_EQ(professions->choiceIndex, 0);
    EXPECT_EQ(tipsUI::get()->t->text(), "本职业正在开发中");

    professions->chooseProfession(1);
    EXPECT_EQ(professions->choiceIndex, 1);
    EXPECT_EQ(diff->currentDifficulty, 1);  // that profession's highest open difficulty
    // The level number reads as a level: captioned, the caption clear of the number.
    auto* level = professions->professionInfo->findChild("level");
    ASSERT_NE(level, nullptr);
    auto* number = level->findChild("Text")->getComponent<engine::Text>();
    auto* caption = level->findChild("caption")->getComponent<engine::Text>();
    EXPECT_EQ(number->text(), std::to_string(unlockProgress::professionUsageList[1].level));
    EXPECT_EQ(caption->text(), "等级");
    const engine::Rect c = caption->transform().worldRect(), n = number->transform().worldRect();
    // Compares the drawn texts and not their rectangles, taking both texts as centred. For a
    // rectangle at x 0 with width 100 and a text 40 wide, the right edge is (100 + 40) / 2 = 70
    // and the left edge (100 - 40) / 2 = 30.
    const float drawnRight = c.x + (c.w + caption->preferredWidth()) / 2, drawnLeft = n.x + (n.w - number->preferredWidth()) / 2;
    EXPECT_LT(drawnRight, drawnLeft) << "the caption stands left of the number, apart";
    EXPECT_FALSE(diff->right->activeSelf());
    EXPECT_TRUE(diff->left->activeSelf());
    diff->clickLeft();
    EXPECT_EQ(diff->currentDifficulty, 0);
    diff->clickRight();
    EXPECT_EQ(diff->currentDifficulty, 1);
}

TEST_F(beforeBattleTest, ShortUsageListsLockAndAStoredDifficultyIsClamped) {
    // Leaves the usage lists shorter than the tables: index 0 has an entry and is open, index 1
    // has none and must read as locked without an access past the end.
    unlockProgress::professionUsageList.resize(1);
    unlockProgress::professionUsageList[0].difficulty = 9;
    unlockProgress::heroUsageList.resize(1);
    // SetUp opened the screen with the full lists, so it is loaded again. The checks below go
    // through the instance pointers, not through control.
    engine::SceneManager::loadNow("beforeBattle");
    frames(2);
    EXPECT_FALSE(professionChoice::professionLocked(0));
    EXPECT_TRUE(professionChoice::professionLocked(1));
    EXPECT_EQ(difficultyChoice::instance->currentDifficulty, 1);  // the last of two rows
    EXPECT_FALSE(difficultyChoice::instance->right->activeSelf());
    std::vector<std::string> order;
    for (const auto& h : heroChoice::instance->heroList) order.push_back(h.name.str());
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "D"}));  // only the first counts as unlocked
}

TEST_F(beforeBattleTest, StartBuildsTheRunOnceAndTheIntroOpensTheLevelScreen) {
    control->startGame();  // nothing chosen yet
    EXPECT_FALSE(control->started());
    heroChoice::instance->content->child(0)->getComponent<heroShowPrefab>()->click();
    control->chooseProfessionDifficulty();
    frames(1);
    EXPECT_TRUE(control->confirmButton->activeSelf());
    control->startGame();
    EXPECT_TRUE(control->started());
    EXPECT_TRUE(levelProgress::haveSave);
    EXPECT_EQ(player::hero->name, "D");
    // This is a copy of the list, and its entries are pointers. Equality after the second start
    // therefore means the same step objects are still in place, not just steps with equal
    // contents.
    auto firstSteps = levelProgress::awardAfterBattleList;
    control->startGame();
    EXPECT_EQ(levelProgress::awardAfterBattleList, firstSteps);  // not built again
    EXPECT_FALSE(control->backButton->activeSelf());
    EXPECT_FALSE(control->confirmButton->activeSelf());
    // The back button is hidden by now, so back is called directly to show that a started run
    // cannot be left. The scene name below would reveal a change to another scene.
    control->back();
    // The waits bracket the end of the intro: the screen is still open after 7.4 s and has changed
    // by 7.4 + 0.2 = 7.6 s.
    runFor(7.4f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "beforeBattle");
    runFor(0.2f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "levelScene");
}

}  // namespace
