// The level screen: where each finished step leads, the fades and their frames, the steps that
// give on the spot, the latch against double ends, and stored positions that need repair.
#include "scene/adventure/levelSceneFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "game/adventure/battleLevel.h"
#include "game/adventure/heroHead.h"
#include "game/views/tipsUI.h"

namespace leveltest {
namespace {

TEST_F(levelSceneTest, NextLevelPositions) {
    // Row 0: columns 1 and 3 (a gap); row 1: column 2; row 2 has no steps; row 3: column 5, the
    // last record.
    layOut({{0, {"金币", "", "金币", "", ""}}, {1, {"", "金币", "", "", ""}}, {3, {"", "", "", "", "金币"}}});
    struct positionCase {
        std::pair<int, int> from, to;
    };
    const positionCase cases[] = {
        {{0, 1}, {0, 3}},  // over the gap
        {{0, 3}, {1, 0}},  // the next record is in row 1: its boss
        {{1, 2}, {2, 0}},  // the next record is two rows down: one row only
        {{3, 5}, {4, 0}},  // the last record: the next row's boss
    };
    open();
    for (const auto& c : cases) {
        levelProgress::row = c.from.first;
        levelProgress::column = c.from.second;
        int before = levelProgress::finishLevelCount;
        level->showLevel();  // a gold step ends itself
        EXPECT_EQ(pos(), c.to) << c.from.first << "-" << c.from.second;
        EXPECT_EQ(levelProgress::finishLevelCount, before + 1);
        settle();
    }
}

TEST_F(levelSceneTest, LastRecordWithoutAnotherBossSettlesTheRun) {
    layOut({{10, {"金币", "", "", "", ""}}});
    open();
    levelProgress::row = 10;
    levelProgress::column = 1;
    level->showLevel();
    EXPECT_EQ(engine::SceneManager::hasPendingLoad(), false);  // no "gameOver" registered here
    EXPECT_TRUE(datatest::logged("the run is settled"));
}

TEST_F(levelSceneTest, FadesRunOnFrameTimeTimesBattleSpeed) {
    layOut({{0, {"卡牌三选一", "卡牌三选一", "", "", ""}}});
    stepSeams::setAward = [](const stepSeams::stepRecord&, const awardInformation&) {};
    open();
    settle();
    auto fadeFrames = [&](int speed) {
        gameParam::timeScale = speed;
        level->nextLevel();
        int n = 0;
        while (level->fading() && n < 500) {
            frames(1);
            ++n;
        }
        return n;
    };
    levelProgress::row = 0;
    levelProgress::column = 1;
    level->showLevel();
    settle();
    // The fade-out ends on the frame its clock first passes 0.5 s (the 31st at 1/60 s); the
    // fade-in starts in that frame and ends 30 frames later.
    EXPECT_EQ(fadeFrames(1), 61);
    levelProgress::row = 0;
    levelProgress::column = 1;
    level->showLevel();
    settle();
    // At speed 4 the clock grows by 1/15 s a frame: 9 frames out, 8 more in.
    EXPECT_EQ(fadeFrames(4), 17);
    gameParam::timeScale = 1;
}

TEST_F(levelSceneTest, GoldAndHealingGiveOnceAndChainUnderTheMask) {
    layOut({{0, {"金币", "休息", "金币", "卡牌三选一", ""}}});
    stepSeams::setAward = [](const stepSeams::stepRecord&, const awardInformation&) {};
    player::gold = 0;
    auto& hp = player::playerCharacter->hp;
    hp.setCurrent(hp.Basic() - 5);  // 20 healing is capped at the run value
    open();
    EXPECT_EQ(player::gold, 60);
    auto* mask = engine::GameObject::find("Canvas/mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->activeSelf());
    level->nextLevel();  // a second end of the same step is ignored
    EXPECT_EQ(levelProgress::finishLevelCount, 1);
    settle();
    EXPECT_EQ(hp.Current(), hp.Basic());
    EXPECT_EQ(player::gold, 120);
    EXPECT_EQ(pos(), (std::pair{0, 4}));
    EXPECT_EQ(levelProgress::finishLevelCount, 3);
    EXPECT_FALSE(engine::GameObject::find("Canvas/mask"));  // hidden once the choice faded in
    if (auto head = heroHead::instance) {
        EXPECT_EQ(head->gold->text(), "120");
    }
}

// A step that ends at once says what it gave where the next step's screen does not reach: the
// tip outlasts the fade, so it must not stand over the next step's choices.
TEST_F(levelSceneTest, AGainTipStaysClearOfTheNextStep) {
    layOut({{0, {"金币", "卡牌三选一", "", "", ""}}});
    stepSeams::setAward = [](const stepSeams::stepRecord&, const awardInformation&) {};
    open();
    settle();
    auto* next = level->awardNChoose1Panel.get();
    ASSERT_TRUE(next && next->activeInHierarchy());
    auto* tips = tipsUI::instance.get();
    ASSERT_TRUE(tips && tips->gameObject()->activeSelf());
    EXPECT_EQ(tips->t->text(), "金钱+60");
    const auto tip = tips->gameObject()->transform().worldRect();
    const auto step = next->transform().worldRect();
    EXPECT_GE(tip.y, step.y + step.h - 0.5f) << "the tip overlaps the next step's panel";
}

TEST_F(levelSceneTest, MissingAwardParameterGivesNothingAndEnds) {
    layOut({{0, {"金币", "卡牌三选一", "", "", ""}}});
    stepSeams::setAward = [](const stepSeams::stepRecord&, const awardInformation&) {};
    loadJson::paramAll.allParam.clear();
    player::gold = 5;
    open();
    settle();
    EXPECT_EQ(player::gold, 5);
    EXPECT_EQ(pos(), (std::pair{0, 2}));
    EXPECT_TRUE(datatest::logged("\"金钱奖励\" is missing"));
}

TEST_F(levelSceneTest, UnknownKindsAndStepsWithoutAKnownOptionArePassed) {
    layOut({{0, {"未知", "无名", "卡牌三选一", "", ""}}});
    open();
    settle(400);
    EXPECT_EQ(pos(), (std::pair{0, 3}));
    EXPECT_TRUE(datatest::logged("is unknown; passed"));
    EXPECT_TRUE(datatest::logged("has no known option"));
    EXPECT_EQ(levelProgress::finishLevelCount, 2);
    EXPECT_EQ(level->currentPanel()->name(), "awardNChoose1Panel");
    EXPECT_FLOAT_EQ(level->currentPanel()->getComponent<engine::CanvasGroup>()->alpha, 1.f);
}

TEST_F(levelSceneTest, TwoOptionStepStoresTheChoice) {
    layOut({{0, {"金币，休息", "卡牌三选一", "", "", ""}}});
    stepSeams::setAward = [](const stepSeams::stepRecord&, const awardInformation&) {};
    open();
    settle();
    auto* list = engine::GameObject::find("Canvas/chooseLevelPanel/levelList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->childCount(), 2);
    EXPECT_EQ(level->options().size(), 2u);
    level->confirmCurrentAward(level->options()[1]);
    level->confirmCurrentAward(level->options()[0]);  // a second pick on an ended step does nothing
    EXPECT_EQ(levelProgress::awardAfterBattleList[0]->selectedLevel, "休息");
    EXPECT_EQ(levelProgress::finishLevelCount, 1);
}

TEST_F(levelSceneTest, StoredPositionsThatNameNothingMoveOn) {
    layOut({{0, {"卡牌三选一", "", "", "", ""}}, {1, {"", "卡牌三选一", "", "", ""}}});
    stepSeams::setAward = [](const stepSeams::stepRecord&, const awardInformation&) {};
    struct repairCase {
        std::pair<int, int> stored;
        int kills;
        std::pair<int, int> opened;
    };
    const repairCase cases[] = {
        {{0, 3}, 0, {1, 0}},  // no step at 0-3: the next record is in row 1
        {{1, 1}, 1, {1, 2}},  // no step at 1-1: the row's next step
        {{1, 0}, 1, {1, 2}},  // a beaten boss: its row's first step
        {{2, 0}, 2, {3, 0}},  // a beaten boss of a row without steps: the next boss
        {{0, 0}, 0, {0, 1}},  // row 0 has no boss
        // Off the map, or nothing after it: back to the steps after the last beaten boss.
        {{42, 1}, 0, {0, 1}},
        {{42, 1}, 1, {1, 2}},
        {{-3, 2}, 1, {1, 2}},
        {{10, 3}, 1, {1, 2}},
        {{42, 0}, 2, {3, 0}},  // row 2 has no steps: the next boss
    };
    for (const auto& c : cases) {
        levelProgress::row = c.stored.first;
        levelProgress::column = c.stored.second;
        levelProgress::killBossNum = c.kills;
        open();
        EXPECT_EQ(pos(), c.opened) << c.stored.first << "-" << c.stored.second;
        EXPECT_TRUE(datatest::logged("names nothing to open"));
        EXPECT_FALSE(datatest::logged("the run is settled")) << c.stored.first << "-" << c.stored.second;
        engine::Log::clearRecent();
    }
}

TEST_F(levelSceneTest, BossStepPreparesTheBossAndRedrawsAStaleOne) {
    layOut({{1, {"卡牌三选一", "", "", "", ""}}});
    levelProgress::row = 1;
    levelProgress::column = 0;
    levelProgress::bossList[0]->name = "已删除的首领";
    open();
    ASSERT_TRUE(battleLevel::instance);
    EXPECT_EQ(battleLevel::instance->bossRow().name, "首领1");
    EXPECT_EQ(levelProgress::bossCharacter->name, "首领1");
    EXPECT_EQ(levelProgress::bossList[0]->name, "首领1");
    EXPECT_TRUE(datatest::logged("is not in the tables; drawn again"));
    EXPECT_EQ(level->currentPanel()->name(), "battleLevelPanel");

    struct bgCase {
        int row;
        size_t count, index;
    };
    for (const auto& c : std::vector<bgCase>{{1, 5, 0}, {2, 5, 0}, {3, 5, 1}, {4, 5, 1}, {10, 5, 4}, {10, 3, 2}, {1, 0, 0}})
        EXPECT_EQ(battleLevel::backgroundIndex(c.row, c.count), c.index) << c.row << " of " << c.count;
}

}  // namespace
}  // namespace leveltest

namespace leveltest {
namespace {

TEST_F(levelSceneTest, OpeningCardsTheStreakNoticeAndTheReRoll) {
    layOut({{0, {"卡牌三选一", "", "", "", ""}}});
    unlockProgress::professionUsageList[0].difficulty = 0;  // the opening panel shows
    unlockProgress::winningStreak = 3;
    unlockProgress::killBossNum = 2;
    open();
    auto* panel = level->initialCardPanel.get();
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(level->initialCardList->childCount(), static_cast<int>(player::initialCard.size()));
    EXPECT_EQ(level->newOpeningTips->text(), "（终结3连胜）");
    EXPECT_TRUE(level->newOpeningTips->gameObject()->parent()->activeSelf());

    auto firstDeck = player::deck;
    level->newOpening();
    EXPECT_EQ(unlockProgress::winningStreak, 0);
    EXPECT_NE(player::deck, firstDeck);
    EXPECT_EQ(pos(), (std::pair{0, 1}));
    frames(1);
    level = levelSceneControl::instance.get();
    ASSERT_NE(level, nullptr);

    // Without a streak to end, the re-roll button stands alone, centred over the start button.
    level->showInitialCard();
    frames(1);
    auto centreX = [](const char* path) {
        auto* o = engine::GameObject::find(path);
        if (!o) return 1e9f;
        const auto r = o->transform().worldRect();
        return r.x + r.w / 2.f;
    };
    EXPECT_FALSE(level->newOpeningTips->gameObject()->activeSelf());
    EXPECT_NEAR(centreX("Canvas/initialCardPanel/newOpeningRow/newOpening"),
                centreX("Canvas/initialCardPanel/closeInitialCard"), 0.5f);

    // A first-ever run (no boss ever killed) hides the notice's row.
    unlockProgress::killBossNum = 0;
    level->showInitialCard();
    EXPECT_FALSE(level->newOpeningTips->gameObject()->parent()->activeSelf());
}

}  // namespace
}  // namespace leveltest
