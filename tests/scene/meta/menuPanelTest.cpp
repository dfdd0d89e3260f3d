// The in-run menu in call order: which options show where, the new run with the same choices,
// settling, leaving the tutorial with a stored run, and restarting the tutorial while one is held.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/data/saveGameData.h"
#include "game/meta/storedRunKeeper.h"
#include "game/views/menuPanel.h"
#include "game/views/settingPanel.h"
#include "scene/sceneFixture.h"
#include "unit/data/dataFixture.h"

namespace {

using namespace game;

// Drives the in-run menu in a headless world on the fixture tables. The tests fill the static
// records of the run and the profile, open a menu in the menuHost scene, call its button handlers
// directly, and then read the records, the active scene's name or, after a reset and loadData,
// what the files hold. The target scenes are registered empty, so reaching one builds nothing. The
// tutorial hook and the held run are static too, which is why they are cleared both before and
// after a test.
class menuPanelTest : public scenetest::tablesSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(tablesSceneTest::SetUp());
        loadJson::loadjson();
        unlockProgress::initialize();
        storedRunKeeper::drop();
        emptyScenes({"mainMenu", "levelScene", "gameOver", "battlefield", "menuHost"});
        menuPanel::setUpTutorialBattle = nullptr;
    }
    void TearDown() override {
        menuPanel::setUpTutorialBattle = nullptr;
        storedRunKeeper::drop();
        tablesSceneTest::TearDown();
    }
    // Loads menuHost before building, so a test that opens several menus starts each on a canvas
    // of its own. The menu is returned open, with the game's time stopped until it is closed or
    // left.
    menuPanel* openMenu(bool inBattle) {
        engine::SceneManager::loadNow("menuHost");
        auto* canvas = engine::Canvas::createRoot("Canvas");
        auto* m = menuPanel::create(canvas, inBattle);
        frames(1);
        m->open();
        return m;
    }
    // A run of the second hero, profession and difficulty with 2 kills and 350 gold.
    void storedRun() {
        unlockProgress::finishCombatTutorial = true;
        unlockProgress::killBossNum = 2;
        unlockProgress::winningStreak = 4;
        player::initialize(loadJson::heroAll.allHero[1], 1);
        gameParam::initialize();
        levelProgress::initialize(1);
        levelProgress::haveSave = true;
        levelProgress::killBossNum = 2;
        player::gold = 350;
    }
    // A dead reference counts as not shown. activeSelf reads the object's own flag, so a hidden
    // ancestor does not matter here.
    static bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
    // The shown entries of the box stand one under another with equal gaps, inside the box:
    // a hidden option leaves no hole.
    static void expectEvenStack(menuPanel* m) {
        auto* box = m->gameObject()->findChild("box");
        ASSERT_TRUE(box);
        std::vector<engine::Rect> rects;
        for (const auto& c : box->children())
            if (c->activeSelf()) rects.push_back(c->transform().worldRect());
        // Two entries are needed for a first gap and a third to compare with it. A failed ASSERT
        // leaves this helper alone; the calling test runs on.
        ASSERT_GE(rects.size(), 3u);
        const engine::Rect outer = box->transform().worldRect();
        // A rect's y is its lower edge and y grows upwards: with entry 0 at y 100 and entry 1 at y
        // 40 and 50 high, the gap is 100 - 90 = 10. The children must therefore be listed from top
        // to bottom.
        const float gap = rects[0].y - (rects[1].y + rects[1].h);
        EXPECT_GT(gap, 0.f);
        for (size_t i = 1; i < rects.size(); ++i) {
            EXPECT_NEAR(rects[i - 1].y - (rects[i].y + rects[i].h), gap, 0.5f) << "entry " << i;
            EXPECT_NEAR(rects[i].x + rects[i].w / 2, outer.x + outer.w / 2, 0.5f) << "entry " << i;
        }
        EXPECT_LE(rects.front().y + rects.front().h, outer.y + outer.h);
        EXPECT_GE(rects.back().y, outer.y);
    }
    std::string pendingScene() {
        frames(1);
        return engine::SceneManager::activeSceneName();
    }
};

TEST_F(menuPanelTest, OptionsFollowThePlaceAndTheProfile) {
    // The rows agree with three rules: a new run needs the tutorial done and at least one kill,
    // restart needs a battle, settling needs the tutorial done. Row two, in battle with 0 kills,
    // therefore loses the new run alone.
    struct Case {
        bool inBattle, tutorialDone;
        int kills;
        bool newRun, restart, settle;
    } cases[] = {
        {true, true, 3, true, true, true},
        {true, true, 0, false, true, true},    // never killed a boss: no new run
        {false, true, 3, true, false, true},   // the level screen has nothing to restart
        {true, false, 3, false, true, false},  // the tutorial battle: neither new run nor settle
    };
    for (const auto& c : cases) {
        unlockProgress::finishCombatTutorial = c.tutorialDone;
        unlockProgress::killBossNum = c.kills;
        auto* m = openMenu(c.inBattle);
        EXPECT_EQ(engine::Time::timeScale(), 0.f);
        EXPECT_EQ(shown(m->newOpeningBtn), c.newRun) << c.inBattle << c.tutorialDone << c.kills;
        EXPECT_EQ(shown(m->restartBtn), c.restart) << c.inBattle << c.tutorialDone << c.kills;
        EXPECT_EQ(shown(m->giveUpBtn), c.settle) << c.inBattle << c.tutorialDone << c.kills;
        expectEvenStack(m);
        m->close();
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
    }
}

TEST_F(menuPanelTest, NewRunKeepsTheChoicesAndResetsTheStreak) {
    storedRun();
    // Copies, since the new run refills these records; a reference would end up compared with
    // itself.
    const std::string hero = player::hero->name.str();
    const std::string p1 = player::profession1->name.str();
    const std::string d = levelProgress::difficulty->name.str();
    auto* m = openMenu(false);
    m->newOpening();
    EXPECT_TRUE(shown(m->confirmPanel));
    EXPECT_EQ(m->confirmTips->text(), "确定重新开始本局游戏吗？");
    m->cancel();
    EXPECT_FALSE(shown(m->confirmPanel));
    m->newOpening();
    m->confirm();
    EXPECT_EQ(pendingScene(), "levelScene");
    EXPECT_EQ(unlockProgress::winningStreak, 0);
    EXPECT_EQ(player::hero->name.str(), hero);
    EXPECT_EQ(player::profession1->name.str(), p1);
    EXPECT_EQ(levelProgress::difficulty->name.str(), d);
    EXPECT_EQ(levelProgress::killBossNum, 0);
    EXPECT_NE(player::gold, 350);  // a fresh purse, not the old run's

    // Read back: the new run is what the files hold.
    player::resetDefaults();
    // With the player reset above, this empties memory, so the two checks below can pass on
    // nothing but what loadData read.
    levelProgress::resetDefaults();
    loadGameData::loadData();
    EXPECT_EQ(player::hero->name.str(), hero);
    EXPECT_EQ(levelProgress::difficulty->name.str(), d);
}

TEST_F(menuPanelTest, NewRunOnARunWhoseRowsAreGoneUsesTheFirstRows) {
    storedRun();
    // Neither name exists in the tables, so a lookup by name misses. storedRun picked the second
    // rows, which lets the fallback to index 0 be told apart from keeping the old choice.
    player::profession1->name = "消失的职业";
    levelProgress::difficulty->name = "消失的难度";
    auto* m = openMenu(false);
    m->newOpening();
    m->confirm();
    EXPECT_EQ(pendingScene(), "levelScene");
    EXPECT_EQ(player::profession1->name.str(), loadJson::professionPassiveAll.allProfession[0].name.str());
    EXPECT_EQ(levelProgress::difficulty->name.str(), loadJson::difficultyAll.allDifficulty[0].name.str());
    EXPECT_TRUE(datatest::logged("names no row"));
}

TEST_F(menuPanelTest, SettleAsksThenOpensTheSettlement) {
    storedRun();
    auto* m = openMenu(false);
    m->giveUp();
    EXPECT_EQ(m->confirmTips->text(), "确定结算本局游戏吗？");
    // New run and settle share one question panel; waitingConfirm names the action that confirm()
    // will carry out.
    EXPECT_EQ(m->waitingConfirm(), "结算本局");
    // While the question is up the menu's own buttons (返回 under it) cannot be tapped.
    frames(1);
    auto* back = m->gameObject()->findChild("box")->findChild("closeButton");
    ASSERT_NE(back, nullptr);
    const auto r = back->transform().worldRect();
    // The ray may land on a child of a button, so the hit's whole parent chain is walked. No hit
    // at all passes as well.
    auto* hit = engine::EventSystem::raycast({r.x + r.w / 2, r.y + r.h / 2});
    for (auto* o = hit; o; o = o->parent()) EXPECT_NE(o, back);
    m->confirm();
    EXPECT_EQ(pendingScene(), "gameOver");
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(std::filesystem::exists(engine::DataFolder::path() / saveGameData::historyAchievementFile));
}

TEST_F(menuPanelTest, SettingsOpenedFromTheMenuShowNoneOfTheMenuAroundThem) {
    storedRun();
    auto* m = openMenu(true);
    m->setting();
    frames(1);
    auto* settings = m->settingPanelObject.get();
    ASSERT_TRUE(settings && settings->activeInHierarchy());
    const engine::Rect inner = settings->findChild("box")->transform().worldRect();
    auto* box = m->gameObject()->findChild("box");
    std::vector<engine::GameObject*> parts{box};
    for (const auto& c : box->children()) parts.push_back(c.get());
    for (auto* o : parts) {
        // An entry may be hidden or may stay active beneath the settings; if active, its rect has
        // to lie wholly inside the settings box.
        if (!o->activeInHierarchy()) continue;
        const engine::Rect r = o->transform().worldRect();
        EXPECT_TRUE(r.x >= inner.x && r.y >= inner.y && r.x + r.w <= inner.x + inner.w && r.y + r.h <= inner.y + inner.h)
            << o->name() << " peeks out around the settings";
    }
    settings->getComponent<settingPanel>()->saveSetting();
    frames(1);
    EXPECT_FALSE(settings->activeInHierarchy());
    EXPECT_TRUE(box->activeInHierarchy()) << "the menu is back once the settings close";
    expectEvenStack(m);
}

TEST_F(menuPanelTest, LeavingTheTutorialPutsTheStoredRunBack) {
    storedRun();
    // storedRun fills memory; this writes it to the files before keep() takes hold of them, and
    // before the tutorial flag is turned off.
    saveGameData::saveData();
    unlockProgress::finishCombatTutorial = false;
    storedRunKeeper::keep();
    player::gold = 1;  // the tutorial's run state
    levelProgress::killBossNum = 0;
    auto* m = openMenu(true);
    m->mainMenu();
    EXPECT_EQ(pendingScene(), "mainMenu");
    EXPECT_TRUE(unlockProgress::finishCombatTutorial);
    EXPECT_FALSE(storedRunKeeper::holding());
    // Memory is wiped so that 350 gold and 2 kills can come from the files alone; the tutorial's
    // values were 1 and 0.
    player::resetDefaults();
    levelProgress::resetDefaults();
    unlockProgress::resetDefaults();
    loadGameData::loadData();
    EXPECT_EQ(player::gold, 350);
    EXPECT_EQ(levelProgress::killBossNum, 2);
    EXPECT_TRUE(levelProgress::haveSave);
    EXPECT_TRUE(unlockProgress::finishCombatTutorial);
}

TEST_F(menuPanelTest, RestartRebuildsTheTutorialWhileARunIsHeldAndReadsTheSaveOtherwise) {
    storedRun();
    saveGameData::saveData();
    int setUps = 0;
    menuPanel::setUpTutorialBattle = [&] { ++setUps; };

    unlockProgress::finishCombatTutorial = false;
    storedRunKeeper::keep();
    player::gold = 1;
    auto* m = openMenu(true);
    // While a run is held, restart has to go through the hook: reading the save would turn gold
    // from 1 into 350.
    m->restart();
    EXPECT_EQ(pendingScene(), "battlefield");
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(player::gold, 1);  // the stored run's files were not read into the tutorial
    // Ends the hold without touching the records: gold is still 1 when the save below writes it.
    storedRunKeeper::drop();

    unlockProgress::finishCombatTutorial = true;
    saveGameData::saveData();
    player::gold = 5;  // spent in the abandoned attempt
    m = openMenu(true);
    m->restart();
    EXPECT_EQ(pendingScene(), "battlefield");
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(player::gold, 1);  // back to what the save holds
}

}  // namespace
