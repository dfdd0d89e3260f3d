// The game-over screen plays back one settlement: the same saved result and the same stages at
// any frame time, the pop-ups paced one per 0.5 s newest first, the buttons at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "game/data/historyAchievement.h"
#include "game/data/saveGameData.h"
#include "game/meta/gameOverControl.h"
#include "game/meta/gameOverScene.h"
#include "game/meta/professionExp.h"
#include "game/views/cardPrefab.h"
#include "support/HeadlessApp.h"
#include "unit/meta/settlementTables.h"

namespace {

using namespace game;
using namespace settletest;

// Plays the game-over scene on a prepared run and checks its saves, its stages, its pop-ups and
// its layout. SetUp resets the shared game state and points the resources at the fixture tables.
// Each test then opens a temporary data folder, loads the tables and sets up a run before loading
// the scene, because the scene saves as soon as it starts. play() takes one settlement from start
// to finish at a fixed frame time and returns what it saw and saved, so that two playings can be
// compared.
class gameOverSceneTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        testsupport::HeadlessTest::SetUp();
        datatest::resetAllState();
        engine::Log::clearRecent();
        engine::Resources::setRoot(std::string(TEST_FIXTURES_DIR) + "/tables");
        // Both names get a loader that does nothing, so they can be loaded without building those
        // screens.
        for (const char* name : {"mainMenu", "beforeBattle"}) engine::SceneManager::registerScene(name, [] {});
        registerGameOverScene();
    }
    void TearDown() override {
        // play() clears the hook too. Clearing it here as well keeps a fixed frame time from
        // reaching a later test.
        engine::Application::get().setFrameHook(nullptr);
        testsupport::HeadlessTest::TearDown();
        datatest::resetAllState();
        // SetUp moved the root to the fixture tables, and the root is shared by the whole test
        // program.
        engine::Resources::setRoot(TEST_ASSETS_DIR);
        engine::Log::closeFile();
    }
    // Reads in binary so that files compare byte for byte. A file that cannot be opened gives an
    // empty string, which fails the searches for a saved value.
    std::string readFile(const char* name) {
        std::ifstream in(engine::DataFolder::path() / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // A cleared run at difficulty 2 that reaches level 3 and masters its deck.
    void clearedRun() {
        loadJson::loadjson();
        settlementTables();
        // The saved profile is expected to hold 15, these 5 and the 10 passed to run below.
        unlockProgress::killBossNum = 5;
        run(10, 250, 2);
        addDeckCard("火球");
    }

    // Gives a stage its place in the playback order, for std::includes. An unknown stage gets -1,
    // which sorts before the real ones and so makes the comparison fail.
    static int rank(const std::string& stage) {
        const char* order[] = {"起始", "标题", "进度条", "职业加经验", "完成"};
        for (int i = 0; i < 5; ++i)
            if (stage == order[i]) return i;
        return -1;
    }
    // Holds copies of everything, so the result outlives the data folder and the state reset at
    // the end of play().
    struct Playback {
        std::vector<std::string> stages;        // settlement stages in order
        std::vector<std::string> unlockStages;  // unlock panels confirmed, in order
        std::string profile, achievements, records;
    };
    // Plays the whole screen at frame time `dt`, confirming each unlock panel when it shows.
    Playback play(float dt) {
        // A new folder for each playing, so no saves carry over from the one before. It lives
        // until play() returns, after the files have been read.
        testsupport::TempDir dir;
        EXPECT_TRUE(engine::DataFolder::init(dir.path().string()));
        clearedRun();
        // Game time moves on by exactly dt a frame, however long the frame really takes.
        engine::Application::get().setFrameHook([dt] { engine::Time::beginFrame(dt); });
        engine::SceneManager::loadNow("gameOver");
        Playback p;
        // The cap stops a screen that never finishes. At 1/240 s a frame it still leaves about 83
        // s of game time.
        for (int i = 0; i < 20000; ++i) {
            frames(1);
            auto* control = gameOverControl::instance.get();
            if (!control) break;
            // Notes a stage only when it changes, looking once a frame. A stage that starts and
            // ends within one frame is not seen, which is why long frames may give a shorter list.
            if (p.stages.empty() || p.stages.back() != control->stage) p.stages.push_back(control->stage);
            if (control->stage == "完成") break;
            auto* exp = professionExp::instance.get();
            // An empty stage means no panel is waiting. Panels are noted without the check for
            // repeats used above, so two panels of the same kind in a row are both kept.
            if (exp && !exp->stage.empty()) {
                p.unlockStages.push_back(exp->stage);
                exp->confirm();
            }
        }
        p.profile = readFile(saveGameData::unlockProgressFile);
        p.achievements = readFile(saveGameData::historyAchievementFile);
        p.records = readFile(saveGameData::passRecordFile);
        engine::Application::get().setFrameHook(nullptr);
        // Unlocks, records and achievements live in shared state, so the next playing has to start
        // from a clean one.
        datatest::resetAllState();
        return p;
    }
};

TEST_F(gameOverSceneTest, TheSameSettlementAtAnyFrameTime) {
    // At 1/60 s each of the five stages must be seen, which makes this playing the full list for
    // the others to be held against.
    const Playback base = play(1.f / 60.f);
    EXPECT_EQ(base.stages, (std::vector<std::string>{"起始", "标题", "进度条", "职业加经验", "完成"}));
    EXPECT_EQ(base.unlockStages, (std::vector<std::string>{"解锁职业流派", "解锁卡牌", "解锁宝物", "解锁职业流派",
                                                           "解锁卡牌", "精通卡牌", "解锁勇者"}));
    EXPECT_NE(base.profile.find("\"killBossNum\":15"), std::string::npos);
    for (float dt : {1.f / 30.f, 1.f / 240.f, 2.f}) {
        const Playback p = play(dt);
        // One long frame may pass several stages at once; none is skipped in the order.
        EXPECT_TRUE(std::includes(base.stages.begin(), base.stages.end(), p.stages.begin(), p.stages.end(),
                                  [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); }))
            << dt;
        // The order check also accepts a list that stops early, so reaching the end is checked
        // separately.
        EXPECT_EQ(p.stages.back(), "完成") << dt;
        EXPECT_EQ(p.unlockStages, base.unlockStages) << dt;
        EXPECT_EQ(p.profile, base.profile) << dt;
        EXPECT_EQ(p.achievements, base.achievements) << dt;
        // Only the pass time may differ between two records.
        EXPECT_EQ(p.records.size(), base.records.size()) << dt;
    }
}

TEST_F(gameOverSceneTest, SavedAtOnceBeforeAnyStage) {
    testsupport::TempDir dir;
    ASSERT_TRUE(engine::DataFolder::init(dir.path().string()));
    clearedRun();
    engine::SceneManager::loadNow("gameOver");
    // Two frames in, the playback is still at its first stage, yet the files and the record list
    // already hold the whole result. The stages after this only show it.
    frames(2);
    auto* control = gameOverControl::instance.get();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->stage, "起始");
    EXPECT_NE(readFile(saveGameData::levelProgressFile).find("\"haveSave\":false"), std::string::npos);
    EXPECT_NE(readFile(saveGameData::unlockProgressFile).find("\"killBossNum\":15"), std::string::npos);
    EXPECT_EQ(passRecordData::prBList.size(), 1u);
}

TEST_F(gameOverSceneTest, PopUpsComeOnePerHalfSecondNewestFirstAndLeave) {
    testsupport::TempDir dir;
    ASSERT_TRUE(engine::DataFolder::init(dir.path().string()));
    loadJson::loadjson();
    settlementTables();
    run(0, 0);
    // Queued before the scene loads, oldest first, so 三 is the newest and has to come up first.
    for (const char* n : {"一", "二", "三"}) {
        auto ad = std::make_shared<achievementData>();
        ad->achievementInfo.name = n;
        ad->finish = true;
        historyAchievement::tempAchievementList.push_back(ad);
    }
    engine::SceneManager::loadNow("gameOver");
    frames(1);
    auto* control = gameOverControl::instance.get();
    ASSERT_NE(control, nullptr);
    auto* list = control->achievementList.get();
    // Counted from the start of the scene, pop-ups are due at about 0.5, 1.0 and 1.5 s. The checks
    // fall at about 0.45, 0.55 and 1.55 s, just beside those times, and see 0, 1 and 3 of them.
    runFor(0.45f);
    EXPECT_EQ(list->childCount(), 0);
    runFor(0.1f);
    EXPECT_EQ(list->childCount(), 1);
    runFor(1.0f);
    ASSERT_EQ(list->childCount(), 3);
    // Each pop-up leaves the queue when it is shown, so none is left to be shown again.
    EXPECT_TRUE(historyAchievement::tempAchievementList.empty());
    auto nameOf = [&](int i) { return list->child(i)->findChild("name")->getComponent<engine::Text>()->text(); };
    EXPECT_EQ(nameOf(0), "三");
    EXPECT_EQ(nameOf(2), "一");
    runFor(2.5f);  // the first has been up for 3.3 s, the others not yet
    EXPECT_EQ(list->childCount(), 2);
    // By now about 5 s have passed and even the last pop-up, up since about 1.5 s, has had its
    // time.
    runFor(1.0f);
    EXPECT_EQ(list->childCount(), 0);
}

// The unlock panel keeps its tiles inside it, however many, and leaves the pop-ups' column free.
TEST_F(gameOverSceneTest, UnlockTilesFitThePanelBesideThePopUps) {
    testsupport::TempDir dir;
    ASSERT_TRUE(engine::DataFolder::init(dir.path().string()));
    loadJson::loadjson();
    settlementTables();
    run(0, 0);
    engine::SceneManager::loadNow("gameOver");
    frames(1);
    auto* canvas = engine::GameObject::find("Canvas");
    // Looked up through the canvas and not through professionExp::instance, as the panel has not
    // been shown yet. Each step passes a null on, so a missing object ends at the assertion below.
    auto* group = canvas ? canvas->findChild("professionExpG") : nullptr;
    auto* exp = group ? group->getComponent<professionExp>() : nullptr;  // awake only once shown
    auto* control = gameOverControl::instance.get();
    ASSERT_TRUE(exp && control);
    auto* content = exp->content.get();
    auto* panel = content->parent()->parent();
    // Shown by hand, so that it can be measured without waiting for an unlock.
    panel->setActive(true);
    const engine::Rect box = panel->transform().worldRect();
    // The origin is the middle of the canvas with y upwards, and a rect's x and y are its lower
    // left corner. The checks below rely on this: above the button means r.y is at least confirm.y
    // + confirm.h.
    EXPECT_TRUE(box.y >= -engine::Canvas::kHeight / 2 && box.y + box.h <= engine::Canvas::kHeight / 2) << "on the screen";
    const engine::Rect column = control->achievementList->transform().worldRect();
    EXPECT_LE(box.x + box.w, column.x) << "the panel ends left of the pop-ups";
    const engine::Rect notice = exp->notice->transform().worldRect();
    const engine::Rect confirm = panel->findChild("confirm")->transform().worldRect();

    const cardInformation row = loadJson::cardAll.allCard.at(0);
    // One tile, one full row, two full rows, and more than fit at full size.
    for (int count : {1, 3, 6, 10}) {
        while (content->childCount() > 0) {
            auto* c = content->child(0);
            // Detaching lowers childCount at once, so the loop ends whenever the destroy itself
            // takes effect, and old tiles do not take part in the next layout.
            c->setParent(nullptr, false);
            engine::GameObject::destroy(c);
        }
        for (int i = 0; i < count; ++i) {
            auto card = std::make_shared<battleCardClass>();
            card->initialize(row, nullptr);
            cardPrefab::create(content)->show(card, cardSelectType::none);
        }
        // The layout gets a frame to place the new tiles before they are measured.
        frames(1);
        for (int i = 0; i < count; ++i) {
            const engine::Rect r = content->child(i)->transform().worldRect();
            EXPECT_TRUE(r.x >= box.x && r.x + r.w <= box.x + box.w) << count << " tiles, tile " << i;
            EXPECT_GE(r.y, confirm.y + confirm.h) << count << " tiles, tile " << i << " above the button";
            EXPECT_LE(r.y + r.h, notice.y) << count << " tiles, tile " << i << " under the notice";
        }
        if (count <= 6) {
            // Six (two rows of three) still at full size: smaller, the rules are unreadable in a window.
            EXPECT_FLOAT_EQ(content->child(0)->transform().localScale().x, 1.f) << count << " tiles keep their size";
        }
    }
}

TEST_F(gameOverSceneTest, ALostRunEndsWithButtonsButNoDeckButton) {
    testsupport::TempDir dir;
    ASSERT_TRUE(engine::DataFolder::init(dir.path().string()));
    loadJson::loadjson();
    settlementTables();
    // No difficulty is passed, and the title below is expected to read 难度0.
    run(2, 0);
    engine::SceneManager::loadNow("gameOver");
    // Nobody confirms anything here, so the screen must reach its last stage by itself within 5 s.
    runFor(5.f);
    auto* control = gameOverControl::instance.get();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->stage, "完成");
    EXPECT_TRUE(control->buttonListG->activeSelf());
    EXPECT_FALSE(control->buttonDeck->activeSelf());
    // The two buttons left stand centred under the screen, with no hole for the deck button.
    frames(1);
    // Start beyond any real position, so the first visible button sets both edges.
    float left = 1e9f, right = -1e9f;
    for (const auto& b : control->buttonListG->children()) {
        // The hidden deck button must not count, or its rect would widen the span and move the
        // middle.
        if (!b->activeSelf()) continue;
        const auto r = b->transform().worldRect();
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.w);
    }
    // World x is 0 in the middle of the canvas, so the buttons are centred when their outer edges
    // average to 0.
    EXPECT_NEAR((left + right) / 2.f, 0.f, 0.5f);
    EXPECT_EQ(control->titleText->text(), "难度0 未通关");
}

}  // namespace
