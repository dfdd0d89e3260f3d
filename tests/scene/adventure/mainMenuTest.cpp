// The main menu: new game with and without a stored run, continue, the stored-run summary, the
// tutorial set-up and the stored run it must never cost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/data/saveGameData.h"
#include "game/meta/continueGame.h"
#include "game/meta/mainMenuControl.h"
#include "game/meta/mainMenuScene.h"
#include "game/account/NetworkManager.h"
#include "game/meta/storedRunKeeper.h"
#include "game/views/viewBuild.h"
#include "scene/sceneFixture.h"
#include "support/TempDir.h"
#include "unit/data/dataFixture.h"

namespace {

using namespace game;

// State reaches the menu through the stored files: a test sets the static game data, saves it,
// wipes the statics and then opens the menu, so what the menu shows must have been read back. The
// tests then call the menu's handlers directly and look at its objects, the active scene's name or
// the files' bytes.
class mainMenuTest : public scenetest::tablesSceneTest {
protected:
    void SetUp() override {
        // A fatal failure in a called function ends just that function; this wrapper makes SetUp
        // stop too when the base set-up fails.
        ASSERT_NO_FATAL_FAILURE(tablesSceneTest::SetUp());
        // The keeper holds its run outside the fixture object, so it is emptied at both ends of a
        // test; a run left held would otherwise reach the next one.
        storedRunKeeper::drop();
        // For the scenes reached from the menu the tests check just the active scene's name, so
        // they need none of the real screens.
        emptyScenes({"beforeBattle", "levelScene", "gameOver", "battlefield"});
        registerMainMenuScene();
    }
    void TearDown() override {
        storedRunKeeper::drop();
        tablesSceneTest::TearDown();
    }
    // A profile past the tutorial, and a stored run of the first hero, profession and difficulty.
    void storeRun(int kills = 3) {
        // The tables come first: the hero and the difficulty below are taken from them by index.
        loadJson::loadjson();
        unlockProgress::finishCombatTutorial = true;
        unlockProgress::winningStreak = 4;
        // The kill count goes to two places: the profile's, which brings out the encyclopaedia
        // button, and the run's own below, which decides where continuing leads.
        unlockProgress::killBossNum = kills;
        player::initialize(loadJson::heroAll.allHero[0], 0);
        levelProgress::haveSave = true;
        levelProgress::difficulty = loadJson::difficultyAll.allDifficulty[0];
        levelProgress::killBossNum = kills;
        // A position other than the start tells the stored run from a wiped or tutorial state,
        // whose row is 0.
        levelProgress::row = 2;
        levelProgress::column = 3;
        ASSERT_TRUE(saveGameData::saveData());
        // With the statics wiped, whatever a test finds after this was loaded from the files.
        datatest::resetAllState();
    }
    // Safe to call again within a test: the scene is loaded anew and the pointer is taken afresh.
    // The assertion at the end returns from this helper, not from the test that called it.
    void openMenu() {
        engine::SceneManager::loadNow("mainMenu");
        frames(2);
        menu = mainMenuControl::instance.get();
        ASSERT_NE(menu, nullptr);
    }
    // Reads bytes without line-end translation, so two reads can be compared exactly. A file that
    // can't be opened gives an empty string, so a missing file equals another missing file.
    std::string readFile(const char* name) {
        std::ifstream in(engine::DataFolder::path() / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The menu's handlers ask for a scene and the change shows a frame later, so this goes before
    // a check of the active scene's name.
    void openNext() { frames(1); }
    // Stores the run set up so far, on the first difficulty, and opens its summary from the menu.
    engine::Ref<continueGame> storeAndOpenSummary() {
        // The caller must have loaded the tables and initialized the player; this adds just the
        // mark of a stored run and its difficulty.
        levelProgress::haveSave = true;
        levelProgress::difficulty = loadJson::difficultyAll.allDifficulty[0];
        saveGameData::saveData();
        datatest::resetAllState();
        openMenu();
        menu->commonGame();
        frames(1);
        return continueGame::instance;
    }

    // Not owned: the scene owns the menu, so the pointer is good until another scene, or the menu
    // itself, is loaded.
    mainMenuControl* menu = nullptr;
};

// The profile is saved with the tutorial done and haveSave left false. With no run to lose,
// openNewGameConfirm skips its question and goes straight to the next scene.
TEST_F(mainMenuTest, NewGameWithoutAStoredRunOpensTheChoicesAtOnce) {
    unlockProgress::finishCombatTutorial = true;
    saveGameData::saveData();
    datatest::resetAllState();
    openMenu();
    EXPECT_FALSE(menu->encyclopaediaButton->activeSelf());  // no boss ever killed
    EXPECT_FALSE(menu->historyButton->activeSelf());
    menu->commonGame();
    EXPECT_FALSE(continueGame::instance->loadGame->activeSelf());
    // With no stored run to show beside it the new-game image stands in the middle, at 0; with one
    // it moves to 380.
    EXPECT_FLOAT_EQ(menu->newGameImage->transform().localPosition().x, 0.f);
    menu->openNewGameConfirm();
    EXPECT_FALSE(menu->newGameConfirm->activeSelf());
    openNext();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "beforeBattle");
}

// With 图鉴 and 历史 hidden (no boss ever killed) the buttons close up: no hole in the column.
TEST_F(mainMenuTest, MenuButtonsCloseUpAroundTheHiddenOnes) {
    for (int kills : {0, 3}) {
        SCOPED_TRACE(std::to_string(kills) + " kills");
        // The second pass would otherwise start from what the first pass loaded.
        datatest::resetAllState();
        unlockProgress::finishCombatTutorial = true;
        unlockProgress::killBossNum = kills;
        saveGameData::saveData();
        datatest::resetAllState();
        openMenu();
        auto* column = engine::GameObject::find("Canvas/menuButtons");
        ASSERT_NE(column, nullptr);
        std::vector<engine::Rect> shown;
        for (const auto& b : column->children())
            if (b->activeSelf()) shown.push_back(b->transform().worldRect());
        ASSERT_EQ(shown.size(), kills > 0 ? 4u : 2u);
        for (size_t i = 1; i < shown.size(); ++i) {
            // y is a box's lower edge and grows upwards, so the gap runs from the upper button's y
            // down to the lower one's top. With y at -40 above and a box of y -132 and height 80
            // below, the top is -52 and the gap 12.
            const float gap = shown[i - 1].y - (shown[i].y + shown[i].h);
            EXPECT_NEAR(gap, 12.f, 0.5f) << "between button " << i - 1 << " and " << i;
        }
        // The first button's centre is at height 0 with two buttons as with four, so hiding some
        // must not re-centre the column.
        EXPECT_NEAR(shown[0].y + shown[0].h / 2, 0.f, 0.5f) << "开始游戏 keeps its place";
    }
}

// The tutorial chooser opens right after signing in: the toast saying so stands clear of it.
TEST_F(mainMenuTest, TheTutorialChooserStandsUnderTheSignInToast) {
    // Nothing was saved as finished, so the menu opens the chooser by itself.
    openMenu();
    ASSERT_TRUE(menu->chooseTutorialPanel->activeSelf());
    ASSERT_TRUE(NetworkManager::Instance);
    NetworkManager::Instance->createMessagePop("实名认证成功");
    frames(1);
    engine::GameObject* toast = nullptr;
    // Toasts on their way out may still be children here; skipping those and keeping the last
    // leaves the new one.
    for (auto& child : NetworkManager::Instance->gameObject()->children())
        if (!child->isPendingDestroy()) toast = child.get();
    ASSERT_NE(toast, nullptr);
    const engine::Rect t = toast->transform().worldRect();
    const engine::Rect panel = menu->chooseTutorialPanel->transform().worldRect();
    EXPECT_GE(t.y, panel.y + panel.h) << "the toast's lower edge is over the chooser";
    // The canvas has its origin in the middle, so the bottom of the screen is minus half its
    // height.
    EXPECT_GE(panel.y, -engine::Canvas::kHeight / 2.f) << "the chooser stays on the screen";
}

// Two steps guard the run: openNewGameConfirm shows the question and stays in the menu, and
// newCommonGame is the answer that drops the run and moves on.
TEST_F(mainMenuTest, NewGameOverAStoredRunAsksAndDropsIt) {
    storeRun();
    openMenu();
    EXPECT_TRUE(menu->encyclopaediaButton->activeSelf());
    menu->commonGame();
    EXPECT_FLOAT_EQ(menu->newGameImage->transform().localPosition().x, 380.f);
    menu->openNewGameConfirm();
    EXPECT_TRUE(menu->newGameConfirm->activeSelf());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "mainMenu");
    menu->newCommonGame();
    // The stored streak was 4; giving up the run ends it.
    EXPECT_EQ(unlockProgress::winningStreak, 0);
    // Read from the file before the next scene opens: the run must already be gone on disk, not
    // just in memory.
    EXPECT_NE(readFile(saveGameData::levelProgressFile).find("\"haveSave\":false"), std::string::npos);
    openNext();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "beforeBattle");
}

TEST_F(mainMenuTest, ContinueOpensTheLevelScreenOrTheSettlement) {
    // The two sides of the boundary: after nine bosses there is still a run to play, after ten the
    // run is over and continuing leads to its settlement.
    for (auto [kills, scene] : {std::pair{9, "levelScene"}, {10, "gameOver"}}) {
        storeRun(kills);
        openMenu();
        menu->continueCommonGame();
        openNext();
        EXPECT_EQ(engine::SceneManager::activeSceneName(), scene) << kills;
    }
}

// While the new/continue panel or the drop-the-run question is up, a tap beside it reaches
// nothing of the menu behind: not the clear-save button in the corner.
TEST_F(mainMenuTest, OpenPanelsKeepTheMenuBehindOutOfReach) {
    storeRun();
    openMenu();
    auto* clear = engine::GameObject::find("Canvas/clearSave");
    ASSERT_NE(clear, nullptr);
    const auto r = clear->transform().worldRect();
    const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    // The raycast may hit a child of the button, such as its label, so the walk goes up through
    // the parents until it meets the button or runs out.
    auto reaches = [&] {
        for (auto* o = engine::EventSystem::raycast(at); o; o = o->parent())
            if (o == clear) return true;
        return false;
    };
    // The baseline: without it the two negative checks below could pass just because the point
    // misses the button.
    EXPECT_TRUE(reaches());
    menu->commonGame();
    frames(1);
    EXPECT_FALSE(reaches());
    menu->openNewGameConfirm();
    frames(1);
    EXPECT_FALSE(reaches());
    viewBuild::setActive(menu->newGameConfirm, false);
    viewBuild::setActive(menu->commonGamePanel, false);
    frames(1);
    EXPECT_TRUE(reaches());
}

TEST_F(mainMenuTest, SummaryOfTheStoredRunAndItsCaps) {
    loadJson::loadjson();
    unlockProgress::finishCombatTutorial = true;
    player::initialize(loadJson::heroAll.allHero[0], 0);
    // A copy, so changing the quality leaves the table's own card as it is.
    cardInformation legend = loadJson::cardAll.allCard[0];
    legend.quality = "传说";
    cardInformation rare = legend;
    rare.quality = "稀有";
    player::deck.clear();
    player::deck.push_back(std::make_shared<battleCardClass>());
    player::deck.back()->initialize(rare, player::playerCharacter);
    for (int i = 0; i < 8; ++i) {
        player::deck.push_back(std::make_shared<battleCardClass>());
        player::deck.back()->initialize(legend, player::playerCharacter);
    }
    // Blank entries will do, since just their number matters: nine stored against the seven the
    // summary shows. Likewise the deck holds 1 + 8 = 9 cards and five are shown.
    for (int i = 0; i < 9; ++i) player::treasureList.push_back(treasureInformation{});
    levelProgress::row = 2;
    levelProgress::column = 3;
    auto summary = storeAndOpenSummary();
    EXPECT_TRUE(summary->loadGame->activeSelf());
    EXPECT_EQ(summary->difficulty->text(), loadJson::difficultyAll.allDifficulty[0].name + "  2-3");
    // The position is 2-3 but no finished step was counted, and the progress still reads zero.
    EXPECT_EQ(summary->progress->text(), "进度0%");
    EXPECT_EQ(summary->cardList->childCount(), 5);
    EXPECT_EQ(summary->treasureList->childCount(), 7);
    EXPECT_EQ(summary->heroName->text(), loadJson::heroAll.allHero[0].name);
}

// The union of an object's box and those of its active descendants.
engine::Rect spanOf(engine::GameObject* o) {
    // Starts from the object's own box whether or not it is active itself; the active check
    // applies to its descendants.
    engine::Rect r = o->transform().worldRect();
    for (const auto& c : o->children()) {
        if (!c->activeSelf()) continue;
        // Recursive, so a name hanging outside its icon's box still widens the result.
        engine::Rect k = spanOf(c.get());
        float x0 = std::min(r.x, k.x), y0 = std::min(r.y, k.y);
        float x1 = std::max(r.x + r.w, k.x + k.w), y1 = std::max(r.y + r.h, k.y + k.h);
        // From corners back to size: {0, 0, 10, 10} joined with {5, -4, 10, 6} has corners (0, -4)
        // and (15, 10), which gives {0, -4, 15, 14}.
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    return r;
}

// One separating side is enough, and touching counts as apart: {0, 0, 10, 10} and {10, 0, 5, 5}
// pass because 10 <= 10.
bool apart(const engine::Rect& a, const engine::Rect& b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

// 3 builds, and 7 (a run's most): the row must not wrap onto its own names or the cards.
TEST_F(mainMenuTest, SummaryRowsStayClearOfEachOtherAndNameBothProfessions) {
    for (size_t buildCount : {3u, 7u}) {
        SCOPED_TRACE(std::to_string(buildCount) + " builds");
        // The build and treasure lists are appended to below, so the second pass must start from
        // empty ones.
        datatest::resetAllState();
        loadJson::loadjson();
        unlockProgress::finishCombatTutorial = true;
        player::initialize(loadJson::heroAll.allHero[0], 0);
        ASSERT_GE(loadJson::professionPassiveAll.allProfession.size(), 2u);
        player::profession2 = loadJson::professionPassiveAll.allProfession[1];
        const auto& builds = loadJson::professionPassiveAll.allProfessionPassive;
        ASSERT_FALSE(builds.empty());
        // The index wraps round, so a table with fewer than seven builds still fills the row, with
        // repeats. The check above keeps the modulo from dividing by zero.
        for (size_t i = 0; i < buildCount; ++i) player::professionPassiveList.push_back(builds[i % builds.size()]);
        for (int i = 0; i < 9; ++i) player::treasureList.push_back(loadJson::treasureAll.allTreasure.at(0));
        auto summary = storeAndOpenSummary();
        ASSERT_EQ(summary->professionPassiveList->childCount(), buildCount);
        ASSERT_EQ(summary->cardList->childCount(), 5);

        auto* p2 = summary->p2->gameObject();
        ASSERT_TRUE(p2->activeSelf());
        EXPECT_EQ(p2->findChild("name/Text")->getComponent<engine::Text>()->text(),
                  loadJson::professionPassiveAll.allProfession[1].name.str());

        auto* panel = summary->loadGame.get();
        struct part {
            const char* what;
            engine::Rect box;
        };
        // Parts whose children may stick out, such as builds with names below them, are measured
        // by their span; the bar and the button by their own box.
        const part parts[] = {
            {"professions", spanOf(summary->p1->gameObject())},
            {"second profession", spanOf(p2)},
            {"progress bar", summary->progressBar->transform().worldRect()},
            {"builds and their names", spanOf(summary->professionPassiveList.get())},
            {"cards", spanOf(summary->cardList.get())},
            {"treasures", spanOf(summary->treasureList.get())},
            {"continue", panel->findChild("continueCommonGame")->transform().worldRect()},
        };
        const engine::Rect frame = panel->transform().worldRect();
        for (size_t i = 0; i < std::size(parts); ++i) {
            const auto& a = parts[i].box;
            EXPECT_TRUE(a.x >= frame.x && a.y >= frame.y && a.x + a.w <= frame.x + frame.w && a.y + a.h <= frame.y + frame.h)
                << parts[i].what << " inside the summary";
            // Starting at i + 1 checks each pair once and no part against itself.
            for (size_t j = i + 1; j < std::size(parts); ++j)
                EXPECT_TRUE(apart(a, parts[j].box)) << parts[i].what << " over " << parts[j].what;
        }
        // Each build's name (as drawn) clear of every other build and name.
        std::vector<engine::Rect> drawn;
        for (const auto& c : summary->professionPassiveList->children()) {
            drawn.push_back(c->transform().worldRect());
            auto* t = c->findChild("Text")->getComponent<engine::Text>();
            engine::Rect box = t->transform().worldRect();
            // Text wider than its box spills out on both sides, so the box alone would miss an
            // overlap. For a box at x 100 with width 80, text 100 wide is drawn from 100 + (80 -
            // 100) / 2 = 90.
            float w = t->preferredWidth();
            drawn.push_back({box.x + (box.w - w) / 2, box.y, w, box.h});
        }
        for (size_t i = 0; i < drawn.size(); ++i)
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                // Icons and names were pushed in turn, so a build's two entries share i / 2:
                // entries 4 and 5 both give 2.
                if (i / 2 == j / 2) continue;  // an icon and its own name
                EXPECT_TRUE(apart(drawn[i], drawn[j])) << "build part " << i << " over " << j;
            }

        // A run of one profession shows one: a new run stores the main profession as the second.
        for (bool stored : {true, false}) {
            // Both forms of a single profession are tried: the second equal to the first, and no
            // second at all.
            if (stored) player::profession2 = player::profession1;
            else player::profession2.reset();
            // The summary is redrawn from the live player data, so the change needs no new save.
            summary->showSave();
            EXPECT_FALSE(p2->activeSelf()) << "stored as the main: " << stored;
        }
    }
}

// 清除存档 deletes the whole profile and quits: a tap only asks; 取消 keeps everything; 确定 clears.
TEST_F(mainMenuTest, ClearSaveAsksBeforeDeletingAnything) {
    storeRun();
    openMenu();
    const char* files[] = {saveGameData::playerFile, saveGameData::levelProgressFile, saveGameData::unlockProgressFile};
    std::vector<std::string> before;
    for (const char* f : files) before.push_back(readFile(f));
    // Invokes the button's handler by path, without a raycast, so this tests what the buttons do
    // and not whether they can be reached.
    auto tap = [](const char* path) {
        auto* obj = engine::GameObject::find(path);
        ASSERT_NE(obj, nullptr) << path;
        obj->getComponent<engine::Button>()->onClick.invoke();
    };
    tap("Canvas/clearSave");
    frames(1);
    ASSERT_TRUE(menu->clearSaveConfirm->activeSelf());
    EXPECT_FALSE(engine::Application::get().quitting());
    tap("Canvas/clearSaveConfirm/cancelClearSave");
    frames(1);
    EXPECT_FALSE(menu->clearSaveConfirm->activeSelf());
    // Byte for byte the same after cancelling, so neither asking nor cancelling may rewrite a
    // file.
    for (size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(readFile(files[i]), before[i]) << files[i];
    EXPECT_FALSE(engine::Application::get().quitting());

    tap("Canvas/clearSave");
    tap("Canvas/clearSaveConfirm/confirmClearSave");
    EXPECT_FALSE(std::filesystem::exists(engine::DataFolder::path() / saveGameData::playerFile));
    EXPECT_TRUE(engine::Application::get().quitting());
    // The application object outlives the test, so a quit request left standing would be seen by
    // later tests.
    engine::Application::get().clearQuit();
}

// The clear-save button stays out from under the adventure panel, with a visible gap.
TEST_F(mainMenuTest, ClearSaveStandsApartFromTheAdventurePanel) {
    openMenu();
    auto* clear = engine::GameObject::find("Canvas/clearSave");
    ASSERT_NE(clear, nullptr);
    engine::Rect button = clear->transform().worldRect();
    engine::Rect panel = menu->commonGamePanel->transform().worldRect();
    const float gap = 20;
    // Growing the panel turns the gap into a plain overlap check: {0, 0, 100, 50} becomes {-20,
    // -20, 140, 90}. A button exactly 20 away touches the grown box and still passes.
    engine::Rect grown{panel.x - gap, panel.y - gap, panel.w + 2 * gap, panel.h + 2 * gap};
    EXPECT_TRUE(apart(button, grown));
    engine::Rect screen{-engine::Canvas::kWidth / 2.f, -engine::Canvas::kHeight / 2.f, float(engine::Canvas::kWidth),
                        float(engine::Canvas::kHeight)};
    for (const engine::Rect& r : {button, panel})
        EXPECT_TRUE(r.x >= screen.x && r.y >= screen.y && r.x + r.w <= screen.x + screen.w && r.y + r.h <= screen.y + screen.h);
}

// The save says there is a run, but no player was initialized, so it has no hero. The menu must
// then hide the summary, log why and refuse to continue, staying where it is.
TEST_F(mainMenuTest, AStoredRunMissingItsHeroCountsAsNone) {
    unlockProgress::finishCombatTutorial = true;
    levelProgress::haveSave = true;
    saveGameData::saveData();
    datatest::resetAllState();
    openMenu();
    menu->commonGame();
    EXPECT_FALSE(continueGame::instance->loadGame->activeSelf());
    EXPECT_TRUE(datatest::logged("it counts as none"));
    menu->continueCommonGame();
    openNext();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "mainMenu");
}

// Tables missing from the install: the menu says so, starts and continues nothing, and every
// stored file stays as it was (the profile is not merged with tables that did not load).
TEST_F(mainMenuTest, ABrokenInstallSaysSoAndKeepsTheStoredRun) {
    storeRun();
    unlockProgress::finishCombatTutorial = false;  // not even the tutorial may start
    // Holds the cut-down tables for the rest of the test; the directory must outlive the resource
    // root that points into it.
    testsupport::TempDir assets;
    std::filesystem::create_directory(assets / "json");
    for (const auto& e : std::filesystem::directory_iterator(std::string(TEST_FIXTURES_DIR) + "/tables/json"))
        if (e.path().filename() != "monster.json")
            std::filesystem::copy_file(e.path(), assets.path() / "json" / e.path().filename());
    // Switched just now because storeRun above needed the complete tables to build its hero.
    engine::Resources::setRoot(assets.path().string());
    const char* files[] = {saveGameData::playerFile, saveGameData::gameParamFile, saveGameData::levelProgressFile,
                           saveGameData::unlockProgressFile};
    std::vector<std::string> before;
    // Taken before the menu opens, so a write made while it loads would show up as well.
    for (const char* f : files) before.push_back(readFile(f));

    openMenu();
    ASSERT_TRUE(menu->installNotice);
    EXPECT_TRUE(menu->installNotice->gameObject()->activeSelf());
    EXPECT_NE(menu->installNotice->text().find("monster.json"), std::string::npos);
    EXPECT_TRUE(datatest::logged("the install is broken (monster.json"));
    // From here each way into play is tried in turn: the tutorial, the adventure panel, continuing
    // and a new run. None may open its panel, leave the menu or touch a file.
    menu->startAnime();
    EXPECT_FALSE(menu->chooseTutorialPanel->activeSelf());
    menu->commonGame();
    EXPECT_FALSE(menu->commonGamePanel->activeSelf());
    menu->continueCommonGame();
    menu->newCommonGame();
    openNext();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "mainMenu");
    for (size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(readFile(files[i]), before[i]) << files[i];
    // The notice names at most three files and closes the list with 等, so the fourth, d.json, is
    // left out.
    EXPECT_EQ(mainMenuControl::brokenInstallText({"a.json", "b.json", "c.json", "d.json"}),
              "游戏数据缺失或损坏（a.json、b.json、c.json等），无法开始或继续冒险。请重新安装游戏。");
}

TEST_F(mainMenuTest, TutorialSetUpRunsOncePerVisitAndNeverCostsAStoredRun) {
    storeRun();
    // A profile moved aside: the tutorial counts as unfinished beside an intact run.
    std::filesystem::remove(engine::DataFolder::path() / saveGameData::unlockProgressFile);
    // The profile file is not in this list: it was just removed, and choosing a tutorial below
    // writes it again.
    const std::string files[] = {saveGameData::playerFile, saveGameData::gameParamFile, saveGameData::levelProgressFile};
    std::vector<std::string> before;
    for (const auto& f : files) before.push_back(readFile(f.c_str()));

    openMenu();  // offline: play is released at once and the tutorial is prepared
    EXPECT_TRUE(menu->endStartAnime);
    EXPECT_TRUE(menu->chooseTutorialPanel->activeSelf());
    // The tutorial set-up overwrites the live run data, so the stored run has to be with the
    // keeper by now.
    EXPECT_TRUE(storedRunKeeper::holding());
    EXPECT_EQ(levelProgress::row, 0);
    EXPECT_EQ(player::playerCharacter->boss.mp.Basic(), 1);
    EXPECT_EQ(player::playerCharacter->boss.turnMP.Basic(), 5);
    ASSERT_EQ(player::deck.size(), 2u);  // "打击，防御"
    EXPECT_EQ(levelProgress::bossCharacter->name, loadJson::monsterAll.allBoss[1].name);

    // A second set-up would show in this count or in the deck's size; both must stand still
    // through two taps and another startAnime.
    int tries = levelProgress::finishLevelCount;
    menu->clickFadeInOut();
    EXPECT_FALSE(menu->jumpTips->activeSelf());  // the choice stands: nothing left to skip
    menu->clickFadeInOut();  // the second tap would prepare it: it already ran on this visit
    menu->startAnime();
    EXPECT_EQ(levelProgress::finishLevelCount, tries);
    EXPECT_EQ(player::deck.size(), 2u);

    menu->chooseTutorial(false);
    EXPECT_FALSE(unlockProgress::useImageTutorial);
    // Recording the choice may write the profile, but the tutorial's hero, deck and position must
    // not reach the run's files.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(readFile(files[i].c_str()), before[i]) << files[i];
    EXPECT_NE(readFile(saveGameData::unlockProgressFile).find("\"useImageTutorial\":false"), std::string::npos);

    ASSERT_TRUE(storedRunKeeper::restore());
    EXPECT_EQ(levelProgress::row, 2);
    EXPECT_EQ(levelProgress::killBossNum, 3);
    EXPECT_FALSE(storedRunKeeper::holding());
    ASSERT_FALSE(player::deck.empty());
    // The restored cards must point at the restored hero, not at the tutorial's character that it
    // replaced.
    EXPECT_EQ(player::deck[0]->owner, player::playerCharacter);
    saveGameData::saveData();
    // Saving after the restore gives the same bytes as before the tutorial, so nothing of the run
    // was lost or altered on the way.
    EXPECT_EQ(readFile(saveGameData::levelProgressFile), before[2]);
}

TEST_F(mainMenuTest, TutorialDeckSkipsEmptyPiecesAndAFinishedTutorialPreparesNothing) {
    loadJson::loadjson();
    for (auto& p : loadJson::paramAll.allParam)
        if (p.name == "玩家战斗教学牌组") p.value = "打击，，防御";
    openMenu();
    // The menu reloaded the fixture tables on creation; change the parameter after that.
    for (auto& p : loadJson::paramAll.allParam)
        if (p.name == "玩家战斗教学牌组") p.value = "打击，，防御";
    // Opening the menu already ran the set-up, which runs once while this flag is false; clearing
    // it lets the changed parameter be read.
    menu->endStartAnime = false;
    menu->prepareForCombatTutorial();
    // The value splits at "，" into three pieces, the middle one empty; skipping that leaves two
    // cards.
    EXPECT_EQ(player::deck.size(), 2u);

    unlockProgress::finishCombatTutorial = true;
    menu->endStartAnime = false;
    // Emptied so that a single card dealt by the set-up would be noticed.
    player::deck.clear();
    menu->startAnime();
    // The flag staying false shows that startAnime stopped before the set-up, not that the set-up
    // ran and dealt nothing.
    EXPECT_FALSE(menu->endStartAnime);
    EXPECT_TRUE(player::deck.empty());
}

}  // namespace
