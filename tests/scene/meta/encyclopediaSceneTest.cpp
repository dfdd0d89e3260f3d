// The encyclopedia's lists: groups in order (found, unfound, locked), the filters, one rebuild
// per switch, the build tab by profession level, treasures found first and heroes.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/ScrollView.h"
#include "game/meta/encyclopediaControl.h"
#include "game/meta/encyclopediaScene.h"
#include "game/views/heroShowPrefab.h"
#include "game/views/unlockPrefab.h"
#include "game/views/viewBuild.h"
#include "scene/sceneFixture.h"

namespace {

using namespace game;
using list = std::vector<std::string>;

// Drives the encyclopedia screen over a small hand-made set of cards and builds and reads back
// what it lists. SetUp fills the tables, starts the unlock progress, marks finds and a level on
// it, and only then loads the scene, so the first list is built on known data. The tests flip
// toggles or switch tabs, then compare listed(), which gives the tiles as short strings in display
// order, and rebuilds, which counts the list builds. Rows or progress changed after loading reach
// the screen through label1Switch.
class encyclopediaSceneTest : public scenetest::tablesSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(tablesSceneTest::SetUp());
        loadJson::loadjson();
        // Three profession cards: one found, one unlocked but never met, one locked at level 3.
        auto& cards = loadJson::cardAll.allCard;
        // The table rows are dropped so that the expected lists can be written out in full.
        cards.clear();
        auto add = [&](const char* name, const char* type, const char* quality, int unlock) {
            cardInformation c;
            c.name = name;
            c.profession = "法师";
            c.type = type;
            c.quality = quality;
            c.unlock = unlock;
            cards.push_back(c);
        };
        // Added in the reverse of the group order: locked, unfound, then found. A list left in
        // table order would fail.
        add("锁牌", "法术", "普通", 3);
        add("未见", "随从", "稀有", 1);
        add("已见", "法术", "传说", 1);
        add("召唤", "随从", "普通", 1);
        auto& builds = loadJson::professionPassiveAll.allProfessionPassive;
        builds.clear();
        // With the profession at level 3, builds 1 and 3 are open and 5 is locked, though 5 comes
        // first in the table.
        for (int level : {5, 1, 3}) {
            professionPassiveInformation b;
            b.name = "流派" + std::to_string(level);
            b.profession = "法师";
            b.unlockLevel = level;
            builds.push_back(b);
        }
        unlockProgress::initialize();
        unlockProgress::findNew("已见", "卡牌");
        unlockProgress::findNew("召唤", "卡牌");
        // Raised directly on the list. The card with unlock 3 is still expected as locked:3, so
        // the level alone does not open a card here.
        unlockProgress::professionUsageList[0].level = 3;
        emptyScenes({"mainMenu"});
        registerEncyclopediaScene();
        engine::SceneManager::loadNow("encyclopedia");
        frames(2);
        control = encyclopediaControl::instance.get();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use control
        // without checking it again.
        ASSERT_NE(control, nullptr);
    }
    encyclopediaControl* control = nullptr;
};

TEST_F(encyclopediaSceneTest, CardsComeFoundThenUnfoundThenLockedAndFilter) {
    EXPECT_EQ(control->currentType, "卡牌");
    EXPECT_EQ(control->currentProfession, "通用");
    // Counted from here, so the builds done while the scene opened do not matter.
    const int before = control->rebuilds;
    control->professionToggle[1]->setIsOn(true);
    EXPECT_EQ(control->rebuilds, before + 1);  // one rebuild per switch
    EXPECT_EQ(control->currentProfession, "法师");
    EXPECT_EQ(control->listed(), (list{"card:已见", "card:召唤", "unfound", "locked:3"}));

    // Takes away both 随从 cards, the found 召唤 and the unfound 未见, so the filter reaches tiles that
    // do not show their card.
    control->monsterCard->setIsOn(false);  // spells only
    EXPECT_EQ(control->listed(), (list{"card:已见", "locked:3"}));
    control->monsterCard->setIsOn(true);
    // Only 已见 is 传说. The 稀有 card stays as the unfound tile.
    control->orangeCard->setIsOn(false);
    EXPECT_EQ(control->listed(), (list{"card:召唤", "unfound", "locked:3"}));
}

// Switching a tab or a filter shows the new list from its top, whatever the old one was scrolled to.
TEST_F(encyclopediaSceneTest, ANewListOpensAtItsTop) {
    // Lists long enough to scroll: thirty common spells and thirty common treasures.
    for (int i = 0; i < 30; ++i) {
        cardInformation c;
        c.name = "通用牌" + std::to_string(i);
        // The screen opens on 通用, so these are rows its lists will show.
        c.profession = "通用";
        c.type = "法术";
        c.quality = "普通";
        loadJson::cardAll.allCard.push_back(c);
        treasureInformation t;
        t.name = "宝物" + std::to_string(i);
        t.profession = "通用";
        loadJson::treasureAll.allTreasure.push_back(t);
    }
    // The scene was loaded before these rows existed: progress is set up again, then the tab is
    // switched to list them.
    unlockProgress::initialize();
    control->label1Switch("卡牌");
    frames(1);
    auto* scroll = engine::GameObject::find("Canvas/scrollView")->getComponent<engine::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    // The card tab is showing, so the loop leaves it for the treasures and then comes back. Both
    // lists must be scrollable, or an offset of 0 would prove nothing.
    for (const char* tab : {"宝物", "卡牌"}) {
        ASSERT_GT(scroll->maxScrollOffset(), 0.f);
        // The two scales run opposite ways: normalized position 0 is the bottom, scroll offset 0
        // is the top.
        scroll->setVerticalNormalizedPosition(0.f);  // the bottom
        control->label1Switch(tab);
        frames(1);
        ASSERT_GT(scroll->maxScrollOffset(), 0.f) << tab;
        EXPECT_FLOAT_EQ(scroll->scrollOffset(), 0.f) << tab;
    }
    scroll->setVerticalNormalizedPosition(0.f);
    control->monsterCard->setIsOn(false);  // spells only: still a long list
    frames(1);
    ASSERT_GT(scroll->maxScrollOffset(), 0.f);
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 0.f) << "a filter";
}

TEST_F(encyclopediaSceneTest, LockedCardShowsItsLevelCondition) {
    control->professionToggle[1]->setIsOn(true);
    frames(1);
    // Locked cards come last, so the last child is the tile of 锁牌.
    auto* last = control->content->child(control->content->childCount() - 1);
    auto* tile = last->getComponent<unlockPrefab>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->des->text(), "未解锁");
    EXPECT_EQ(tile->unlockCondition->text(), "解锁条件：职业等级达到3级");
    // The text is filled in beforehand. The call has to leave the object around it active.
    tile->showUnlockCondition();
    EXPECT_TRUE(tile->unlockCondition->gameObject()->parent()->activeSelf());
}

TEST_F(encyclopediaSceneTest, BuildsUpToTheProfessionLevelFirst) {
    const int before = control->rebuilds;
    // Builds have no 通用 page, so the switch also moves the profession to 法师 and hides the first
    // toggle, still within one rebuild.
    control->label1Switch("流派");
    EXPECT_EQ(control->rebuilds, before + 1);
    EXPECT_EQ(control->currentProfession, "法师");
    EXPECT_FALSE(control->professionToggle[0]->gameObject()->activeSelf());
    EXPECT_EQ(control->listed(), (list{"build:流派1", "build:流派3", "locked:5"}));
}

TEST_F(encyclopediaSceneTest, TreasuresFoundFirstAndHeroesUnlockedFirst) {
    auto& treasures = unlockProgress::treasureUsageList;
    ASSERT_FALSE(treasures.empty());
    treasures[0].found = true;
    treasures[0].unlock = false;  // found but locked still shows in full
    control->label1Switch("宝物");
    ASSERT_FALSE(control->listed().empty());
    EXPECT_EQ(control->listed()[0], "treasure:" + treasures[0].name.str());

    const auto& heroes = loadJson::heroAll.allHero;
    ASSERT_EQ(heroes.size(), 2u);
    // The first hero is locked and the second open, so the expected order is the reverse of the
    // table.
    unlockProgress::heroUsageList[0].unlock = false;
    unlockProgress::heroUsageList[1].unlock = true;
    control->label1Switch("勇者");
    EXPECT_EQ(control->listed(), (list{"hero:" + heroes[1].name.str(), "lockedHero:" + std::to_string(heroes[0].unlockParam)}));
    // A hero tile in the encyclopedia selects nothing when tapped.
    auto* tile = control->content->child(0)->getComponent<heroShowPrefab>();
    ASSERT_NE(tile, nullptr);
    frames(1);
    tile->click();
    EXPECT_FALSE(tile->kuang->activeSelf());
}

}  // namespace
