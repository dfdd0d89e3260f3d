// The history screen's lists: the profession tile's cells and partners, the cleared runs newest
// first under their title line, and the achievement share with no achievements at all.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/data/historyAchievement.h"
#include "game/meta/historyControl.h"
#include "game/meta/historyScene.h"
#include "game/meta/historyTiles.h"
#include "game/meta/showPassRecord.h"
#include "engine/ui/ScrollView.h"
#include "scene/sceneFixture.h"
#include "unit/data/dataFixture.h"

namespace {

using namespace game;

// Opens the history scene on prepared progress and reads back its tabs and its run viewer. SetUp
// loads the tables and registers the scene but does not open it, so a test can edit the shared
// lists first and then call open(). Lists changed after that reach the screen through
// label1Switch, and a frame is run before the tiles or the scroll position are read. The viewer
// tests leave the tabs alone and work on showPassRecord, one of them with records made up on the
// spot.
class historySceneTest : public scenetest::tablesSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(tablesSceneTest::SetUp());
        loadJson::loadjson();
        unlockProgress::initialize();
        emptyScenes({"mainMenu"});
        registerHistoryScene();
    }
    // Loads the scene afresh and returns its control, which the scene owns. The result is null if
    // no control came up.
    historyControl* open() {
        engine::SceneManager::loadNow("history");
        frames(2);
        return historyControl::instance.get();
    }
};

TEST_F(historySceneTest, ProfessionTileCountsMasteredUnlockedAndLockedCells) {
    // Cleared so that the thirty cards below are all the profession has.
    unlockProgress::cardUsageList.clear();
    for (int i = 0; i < 30; ++i) {
        cardUsage u;
        u.name = "牌" + std::to_string(i);
        u.profession = "法师";
        // The first 12 are unlocked and the first 5 of those mastered too. That gives 5 cells of
        // kind 2, 12 - 5 = 7 of kind 1 and 30 - 12 = 18 of kind 0.
        u.unlock = i < 12;
        u.master = i < 5;
        unlockProgress::cardUsageList.push_back(u);
    }
    auto& mage = unlockProgress::professionUsageList[0];
    mage.succeedTimes = 0;
    ASSERT_FALSE(mage.cooperationList.empty());
    // -1 stands for never cleared with this partner. A value of 0 would be a real difficulty, as
    // the game-over title 难度0 shows.
    mage.cooperationList[0].difficulty = -1;
    auto* control = open();
    ASSERT_NE(control, nullptr);
    control->label1Switch("职业");
    frames(1);
    auto* tile = control->content1->child(0)->getComponent<professionInfoPrefab>();
    ASSERT_NE(tile, nullptr);
    const auto cells = tile->cellKinds();
    ASSERT_EQ(cells.size(), 30u);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), 2), 5);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), 1), 7);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), 0), 18);
    EXPECT_EQ(tile->masterNum->text(), "精通 5/30");
    // Mastered cards count as unlocked here, so this reads 12, while only 7 cells are of the
    // unlocked kind.
    EXPECT_EQ(tile->unlockNum->text(), "解锁 12/30");
    EXPECT_EQ(tile->successTimes->text(), "");  // never cleared
    // A partner never cleared together shows no difficulty name.
    ASSERT_FALSE(tile->pList.empty());
    // Read, not set: whether the second profession starts unlocked is up to the tables, and the
    // lock sign has to agree either way.
    const bool partnerUnlocked = unlockProgress::professionUsageList[1].unlock;
    auto* partner = tile->pList[0]->gameObject();
    EXPECT_FALSE(partner->findChild("Text")->activeSelf());
    EXPECT_EQ(partner->findChild("lock")->activeSelf(), !partnerUnlocked);
}

TEST_F(historySceneTest, LockedProfessionShowsItsCondition) {
    auto& second = unlockProgress::professionUsageList[1];
    // Set before open(), so the first build of the tiles already sees it.
    second.unlock = false;
    auto* control = open();
    control->label1Switch("职业");
    frames(1);
    ASSERT_GE(control->content1->childCount(), 2);
    auto* tile = control->content1->child(1)->getComponent<professionInfoPrefab>();
    // The table row and the progress entry are matched by position: index 1 in both lists, and the
    // second tile on the screen.
    const auto& row = loadJson::professionPassiveAll.allProfession[1];
    EXPECT_EQ(tile->unlockDes->text(),
              "职业解锁条件——" + row.unlockType.str() + "：" + std::to_string(row.unlockParam));
    // A locked profession shows its condition, and the part holding the card cells is hidden.
    EXPECT_FALSE(tile->grids->parent()->activeSelf());

    // The first profession's tile names it as a locked partner: dimmed, with the lock sign.
    auto* first = control->content1->child(0)->getComponent<professionInfoPrefab>();
    ASSERT_FALSE(first->pList.empty());
    auto* lock = first->pList[0]->gameObject()->findChild("lock");
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->activeSelf());
    auto* sign = lock->findChild("badge/icon");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->getComponent<engine::Image>()->sprite(), "ui/锁");
}

TEST_F(historySceneTest, ClearedRunsNewestFirstUnderTheirTitle) {
    auto* control = open();
    // With no runs the title line is still there, with zeros, over an empty list.
    EXPECT_EQ(control->passRecordTitle->text(), "通关0次  连胜0次  累计击杀0首领");
    EXPECT_EQ(control->content2->childCount(), 0);

    // Added oldest first, so the screen has to turn the list around to put 2026-03-03 on top. No
    // test writes the file named in savePath, which the click below relies on.
    for (const char* when : {"2026-01-01", "2026-02-02", "2026-03-03"}) {
        prBrief b;
        b.passTime = when;
        b.difficulty = "普通";
        b.savePath = "passRecord9.json";
        passRecordData::prBList.push_back(b);
    }
    unlockProgress::winningStreak = 2;
    unlockProgress::killBossNum = 31;
    // The screen is already open, so the new records and totals show only once the tab is built
    // again.
    control->label1Switch("通关记录");
    frames(1);
    EXPECT_EQ(control->passRecordTitle->text(), "通关3次  连胜2次  累计击杀31首领");
    ASSERT_EQ(control->content2->childCount(), 3);
    auto* first = control->content2->child(0)->getComponent<passRecordPrefab>();
    EXPECT_EQ(first->time->text(), "普通   2026-03-03");
    // Its record file is gone: logged, nothing opens, the entry stays.
    first->click();
    EXPECT_TRUE(datatest::logged("存档丢失"));
    // A failed open must not drop the entry from the list of runs.
    EXPECT_EQ(passRecordData::prBList.size(), 3u);
}

// The run viewer stacks the builds, the treasures and the deck under the attributes by what the
// run holds: inside the panel, with no empty band above the deck, and a long deck scrolls.
TEST_F(historySceneTest, TheRunViewerStacksItsListsUnderTheAttributes) {
    open();
    auto* v = showPassRecord::instance.get();
    ASSERT_NE(v, nullptr);
    ASSERT_FALSE(loadJson::professionPassiveAll.allProfessionPassive.empty());
    ASSERT_FALSE(loadJson::treasureAll.allTreasure.empty());
    ASSERT_FALSE(loadJson::cardAll.allCard.empty());
    struct Case {
        int builds, treasures, cards;
    };
    // In turn: nothing between the attributes and the deck, one row of each kind, treasures
    // without builds, and a run full enough for the deck to scroll.
    for (Case c : {Case{0, 0, 12}, Case{1, 1, 12}, Case{0, 3, 5}, Case{5, 24, 50}}) {
        SCOPED_TRACE(std::to_string(c.builds) + " builds, " + std::to_string(c.treasures) + " treasures, " +
                     std::to_string(c.cards) + " cards");
        passRecord pr;
        // The same row repeated is enough, since only the number of icons affects the layout.
        pr.professionPassiveList.assign(c.builds, loadJson::professionPassiveAll.allProfessionPassive[0]);
        pr.treasureList.assign(c.treasures, loadJson::treasureAll.allTreasure[0]);
        for (int i = 0; i < c.cards; ++i) {
            auto card = std::make_shared<battleCardClass>();
            card->initialize(loadJson::cardAll.allCard[0], nullptr);
            pr.deck.push_back(card);
        }
        v->show(pr);
        frames(1);
        engine::Rect panel = v->passRecordPanel->transform().worldRect();
        // True when the whole rect lies within the panel, edges included.
        auto inside = [&panel](engine::Rect r) {
            return r.x >= panel.x && r.x + r.w <= panel.x + panel.w && r.y >= panel.y && r.y + r.h <= panel.y + panel.h;
        };
        // The lowest thing above the deck: the attributes, then each icon and its caption.
        float lowest = v->turnHP->transform().worldRect().y;
        for (auto* list : {v->professionPassiveList.get(), v->treasureList.get()})
            for (int i = 0; i < list->childCount(); ++i) {
                engine::Rect icon = list->child(i)->transform().worldRect();
                EXPECT_TRUE(inside(icon)) << list->name() << " " << i;
                // World y grows upwards and a rect's y is its lower edge, so the smallest y is the
                // lowest point reached.
                lowest = std::min(lowest, icon.y);
                if (auto* caption = list->child(i)->findChild("Text")) lowest = std::min(lowest, caption->transform().worldRect().y);
            }
        // One viewer shows all the cases in turn, so an exact count also proves that the cards of
        // the case before are gone.
        ASSERT_EQ(v->cardList->childCount(), c.cards);
        engine::Rect first = v->cardList->child(0)->transform().worldRect();
        // The top of the first card may touch the lowest point above it but not pass it, and may
        // lie at most 30 units below. Together the two checks hold the deck right under whatever
        // the run has.
        EXPECT_LE(first.y + first.h, lowest) << "the deck starts under what is above it";
        EXPECT_LE(lowest - (first.y + first.h), 30.f) << "and with no band between";
        auto* scroll = v->cardList->parent()->parent()->getComponent<engine::ScrollView>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(inside(scroll->viewport()->transform().worldRect()));
        // The deck may show up to 24 cards without scrolling, so of these cases only the one with
        // 50 cards must scroll.
        EXPECT_EQ(scroll->maxScrollOffset() > 0.f, c.cards > 24) << "only a long deck scrolls";
        v->close();
    }
}

// The run viewer names the hero's attributes as the map's info panel and the shops do.
TEST_F(historySceneTest, TheRunViewerNamesTheAttributesAsTheRunDid) {
    open();
    auto* v = showPassRecord::instance.get();
    ASSERT_NE(v, nullptr);
    // Each pair is an attribute's object name and the words expected beside it. The label is found
    // by adding Caption, so hp is looked up as hpCaption.
    const std::pair<const char*, const char*> captions[] = {
        {"hp", "生命"},       {"atk", "攻击"},       {"shield", "初始护甲"}, {"turnHP", "回血"},
        {"thorny", "反伤"},   {"mp", "初始能量"},    {"turnMP", "回能"},     {"startCard", "初始手牌"},
        {"drawCard", "抽牌"}, {"magicATK", "法强"},
    };
    auto* panel = v->passRecordPanel.get();
    for (const auto& [name, caption] : captions) {
        auto* label = panel->findChild(std::string(name) + "Caption");
        // Stops at the first missing label and names it, since the next line reads through the
        // pointer.
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->getComponent<engine::Text>()->text(), caption) << name;
    }
}

// Each tab opens at the top of its list: the achievements and the cleared runs share one list,
// so either one scrolled down left the other opening down there too.
TEST_F(historySceneTest, EveryTabOpensAtItsTop) {
    // Twenty entries in each list make both tabs long enough to scroll, and both are filled before
    // the screen opens.
    historyAchievement::achievementList.clear();
    for (int i = 0; i < 20; ++i) historyAchievement::achievementList.push_back(std::make_shared<achievementData>());
    for (int i = 0; i < 20; ++i) {
        prBrief b;
        b.passTime = "2026-01-01";
        b.difficulty = "普通";
        b.savePath = "passRecord9.json";
        passRecordData::prBList.push_back(b);
    }
    auto* control = open();
    ASSERT_NE(control, nullptr);
    auto* scroll = control->scrollView.get();
    ASSERT_NE(scroll, nullptr);
    // Both directions are tried because either tab can leave the shared list scrolled down for the
    // other.
    for (auto [from, to] : {std::pair{"成就", "通关记录"}, {"通关记录", "成就"}}) {
        control->label1Switch(from);
        frames(1);
        // A list too short to scroll would sit at offset 0 anyway and pass without proving
        // anything. The same holds for the check after the switch.
        ASSERT_GT(scroll->maxScrollOffset(), 0.f) << from;
        scroll->setVerticalNormalizedPosition(0.f);  // the bottom
        frames(1);
        control->label1Switch(to);
        frames(1);
        ASSERT_GT(scroll->maxScrollOffset(), 0.f) << to;
        EXPECT_FLOAT_EQ(scroll->scrollOffset(), 0.f) << from << " then " << to;
    }
}

TEST_F(historySceneTest, AchievementShareIsZeroWithoutAchievements) {
    historyAchievement::achievementList.clear();
    auto* control = open();
    control->label1Switch("成就");
    frames(1);
    EXPECT_EQ(control->achievementText->text(), "0/0");
    // Zero of zero must come out as 0. A plain division would give a NaN, which is equal to
    // nothing and would fail here.
    EXPECT_EQ(control->achievementProgress->value(), 0.f);

    // Two of the four are finished, which makes the text 2/4 and the bar 0.5.
    for (bool done : {true, false, false, true}) {
        auto ad = std::make_shared<achievementData>();
        ad->finish = done;
        historyAchievement::achievementList.push_back(ad);
    }
    // The achievement tab is already the current one. Choosing it again must still rebuild the
    // list, or the new entries would not show.
    control->label1Switch("成就");
    frames(1);
    EXPECT_EQ(control->achievementText->text(), "2/4");
    EXPECT_FLOAT_EQ(control->achievementProgress->value(), 0.5f);
    // Unfinished achievements are listed as well, so there are four tiles and not two.
    EXPECT_EQ(control->content2->childCount(), 4);
}

}  // namespace
