// The battle screen's panels on the real scene: the pile viewer and its pause, the speed button
// across battles, the menu, the success payout shown and paid, coins that raise only the shown
// counter, the failure panel's buttons, a retry restoring the run saved at entry, and what each
// modal covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "game/battle/cardDrag.h"
#include "game/battle/battleParticleControl.h"
#include "game/battle/damageTextPrefab.h"
#include "game/battle/damageTextUI.h"
#include "game/battle/battlePause.h"
#include "game/battle/panelUIControl.h"
#include "game/data/gameParam.h"
#include "game/data/loadJson.h"
#include "game/data/saveGameData.h"
#include "game/views/cardPrefab.h"
#include "scene/battle/battleSceneFixture.h"
#include "support/TempDir.h"

using namespace game;

namespace {

// Builds the battle scene with its panels over a temporary data folder. Tests open panels through
// panelUIControl and then read the scene objects, the time scale and the static game data. Loading
// a scene replaces the panels, so after a load the tests go through panelUIControl::instance again
// and leave the stored pointer alone.
class Panels : public battletest::battleSceneTest {
protected:
    void SetUp() override {
        battletest::battleSceneTest::SetUp();
        // Saved games go into the temporary folder, so a test run neither reads nor overwrites
        // real ones.
        engine::DataFolder::init(dir.path().string());
        // Leaving a battle loads one of these scenes. A bare canvas under each name is enough for
        // the tests to see which one became active.
        for (const char* scene : {"levelScene", "gameOver"})
            engine::SceneManager::registerScene(scene, [] { engine::Canvas::createRoot("Canvas"); });
        buildScene();
        panels = panelUIControl::instance.get();
        ASSERT_NE(panels, nullptr);
    }
    void TearDown() override {
        // The time scale is global, and several tests end with it at 0. It is put back so that the
        // next test does not start frozen.
        engine::Time::setTimeScale(1.f);
        battletest::battleSceneTest::TearDown();
    }
    // True only if the object is found and its parents are active too, so a panel inside a hidden
    // parent does not count as shown.
    static bool shown(const char* path) {
        auto* obj = engine::GameObject::find(path);
        return obj && obj->activeInHierarchy();
    }

    testsupport::TempDir dir;
    panelUIControl* panels = nullptr;
};

// A hit lands on the upper half of its target's picture and its number never rises under the
// top bar, for either leader and a minion of either row.
TEST_F(Panels, HitsLandOnTheirTargetAndNumbersStayBelowTheTopBar) {
    monsterIconUI* wolf = place("狼", false);
    monsterIconUI* dog = place("狗", true);
    runFor(0.5f);  // the rows have slid into place
    auto* particles = battleParticleControl::instance.get();
    ASSERT_NE(particles, nullptr);
    const engine::Rect bar = engine::GameObject::find("Canvas/topBG")->transform().worldRect();
    for (monsterIconUI* m : {hero, boss, wolf, dog}) {
        const std::string who = m->character->name.str();
        const engine::Rect body = m->icon->transform().worldRect();
        const engine::Vec3 hit = particles->endPoint(m);
        // Heights grow upward, so the upper half starts at body.y + h / 2: a picture from 100 to
        // 180 has to be hit between 140 and 180.
        EXPECT_TRUE(hit.x > body.x && hit.x < body.x + body.w && hit.y > body.y + body.h / 2 && hit.y < body.y + body.h)
            << who << " is hit at " << hit.y << ", its picture spans " << body.y << " to " << body.y + body.h;

        engine::GameObject* number = damageTextUI::instance->createText(m->gameObject(), "6", textColor::red);
        ASSERT_NE(number, nullptr);
        auto* floating = number->getComponent<damageTextPrefab>();
        EXPECT_GT(floating->text->outline(), 0.f) << "a number rising over effects needs its rim";
        float highest = -1e9f;
        // Samples the number every 5 frames for 55 frames and keeps the highest top edge seen, of
        // the text or of its background, since the peak of the rise may fall in between.
        for (int frame = 0; frame < 55; frame += 5) {
            for (engine::GameObject* part : {floating->text->gameObject(), floating->damageBG.get()}) {
                engine::Rect r = part->transform().worldRect();
                highest = std::max(highest, r.y + r.h);
            }
            frames(5);
        }
        // bar.y is the lower edge of the top bar, so the number may touch the bar but not enter
        // it.
        EXPECT_LE(highest, bar.y) << who << "'s number reaches " << highest << ", under the top bar";
    }
}

TEST_F(Panels, PileViewerListsThePileAndHoldsItsOwnPause) {
    // Three cards of mixed kinds, so that both the count and the order of the views can be
    // checked.
    dealer::heroDrawDeck = {minionCard("甲"), spellCard("乙"), minionCard("丙")};
    field->stage = "战斗开始";
    panels->openHeroDeckPanel("抽牌堆");
    EXPECT_FALSE(shown("Canvas/cardListPanel"));  // not during the set-up
    field->stage = "勇者回合";
    panels->openHeroDeckPanel("抽牌堆");
    ASSERT_TRUE(shown("Canvas/cardListPanel"));
    // Opening the viewer stops the battle through a pause of its own, which is separate from any
    // other holder's.
    EXPECT_FALSE(levelProgress::battleIsRunning);
    EXPECT_EQ(panels->title->text(), "抽牌堆");
    std::vector<cardPrefab*> views;
    panels->content->getComponentsInChildren(views);
    ASSERT_EQ(views.size(), 3u);
    // The view refers to the very card object in the pile, not to a copy, and keeps the pile's
    // order.
    EXPECT_EQ(views[1]->bCardInfo, dealer::heroDrawDeck[1]);

    battlePause::add("other");  // another holder: closing the viewer must not resume
    panels->closeHeroDeckPanel();
    EXPECT_FALSE(shown("Canvas/cardListPanel"));
    EXPECT_FALSE(levelProgress::battleIsRunning);
    battlePause::remove("other");
    EXPECT_TRUE(levelProgress::battleIsRunning);

    // A name that matches no pile still opens the panel, but with an empty title and no cards.
    panels->openHeroDeckPanel("别的");
    EXPECT_EQ(panels->title->text(), "");
    views.clear();
    // The views are counted a frame later, by when those of the pile shown before must be gone.
    frames(1);
    panels->content->getComponentsInChildren(views);
    EXPECT_TRUE(views.empty());
    panels->closeHeroDeckPanel();
}

// Draw positions, back to front, of the graphics on `root` or under it.
std::vector<int> drawnUnder(const engine::GameObject* root) {
    std::vector<int> at;
    int i = 0;
    // The position goes up for every graphic drawn, also those outside `root`, so the results of
    // separate calls can be compared. If `root` owns the 2nd and 4th of five graphics the result
    // is {1, 3}; front() is its rearmost part and back() its foremost.
    engine::forEachGraphicInDrawOrder([&](engine::Graphic& g, float, bool, const engine::Rect*) {
        for (const engine::GameObject* o = g.gameObject(); o; o = o->parent())
            if (o == root) {
                // A graphic is noted once at the first match on the way up its parents, and the
                // walk then stops.
                at.push_back(i);
                break;
            }
        ++i;
    });
    return at;
}

TEST_F(Panels, EachModalIsDrawnOverTheHandAndTheField) {
    // Both hands get cards, as an empty hand might draw nothing and leave its field without a
    // position to compare.
    deal(spellCard("留"));
    cardInHand* last = deal(spellCard("斩"));
    deal(spellCard("暗"), false);
    runFor(0.3f);  // the hands' slide
    damageTextUI::show(engine::GameObject::find("shakeCamera"), "你的回合开始", textColor::white);
    // A raised card is drawn over the turn banner, its glow included.
    auto* raised = last->getComponent<cardDrag>();
    ASSERT_NE(raised, nullptr);
    engine::PointerEventData press;
    // The press is placed on the card itself, as a finger on it would be.
    press.position = engine::Vec2{raised->transform().worldPosition().x, raised->transform().worldPosition().y};
    raised->onPointerDown(press);
    ASSERT_TRUE(raised->isUP);
    std::vector<int> banner = drawnUnder(engine::GameObject::find("attackMonsterPanel"));
    ASSERT_FALSE(banner.empty());
    // The banner's foremost graphic is compared with the card's rearmost one, so no part of the
    // two may be interleaved.
    EXPECT_LT(banner.back(), drawnUnder(raised->gameObject()).front());
    // The card is let go before the panels are opened, so that the modals are compared with hands
    // at rest.
    raised->onPointerUp(press);

    const std::vector<const char*> under = {"Canvas/heroHandField", "Canvas/bossHandField", "Canvas/turnEndButton",
                                            "Canvas/shakeCamera", "Canvas/topBG"};
    // Holds the panel methods as member pointers. A null open stands for the pile viewer, which
    // needs a pile name; a null close marks panels that are simply hidden here, since closing the
    // success panel, for one, leaves the scene.
    struct modal {
        const char* path;
        void (panelUIControl::*open)();
        void (panelUIControl::*close)();
    };
    const modal modals[] = {
        {"Canvas/menuPanel", &panelUIControl::openMenuPanel, &panelUIControl::closeMenuPanel},
        {"Canvas/failurePanel", &panelUIControl::openFailurePanel, nullptr},
        {"Canvas/successPanel", &panelUIControl::openSuccessPanel, nullptr},
        {"Canvas/cardListPanel", nullptr, &panelUIControl::closeHeroDeckPanel},
    };
    for (const modal& m : modals) {
        if (m.open) (panels->*m.open)();
        else panels->openHeroDeckPanel("抽牌堆");
        engine::GameObject* cover = engine::GameObject::find(m.path);
        ASSERT_TRUE(cover && cover->activeInHierarchy()) << m.path;
        std::vector<int> own = drawnUnder(cover);
        ASSERT_FALSE(own.empty()) << m.path;
        for (const char* path : under) {
            std::vector<int> below = drawnUnder(engine::GameObject::find(path));
            // Each covered part must draw something, or back() would be read from an empty list.
            ASSERT_FALSE(below.empty()) << path;
            EXPECT_LT(below.back(), own.front()) << path << " over " << m.path;
        }
        // Hiding a panel directly does not undo the frozen time. That does not matter here, as the
        // draw order does not depend on it and TearDown restores the scale.
        if (m.close) (panels->*m.close)();
        else cover->setActive(false);
    }
}

// The pile's cards stand on an opaque backing that holds the title, the list and the close button,
// drawn over the dimming and under the cards, so the hand under the dimming is not read as part of it.
TEST_F(Panels, ThePileViewerStandsOnItsOwnBacking) {
    dealer::heroDrawDeck = {minionCard("甲"), spellCard("乙")};
    panels->openHeroDeckPanel("抽牌堆");
    engine::GameObject* viewer = engine::GameObject::find("Canvas/cardListPanel");
    ASSERT_TRUE(viewer && viewer->activeInHierarchy());
    // Shared edges count as contained, so a backing exactly as large as its content passes.
    auto contains = [](engine::Rect outer, engine::Rect r) {
        return r.x >= outer.x && r.x + r.w <= outer.x + outer.w && r.y >= outer.y && r.y + r.h <= outer.y + outer.h;
    };
    // The areas of the title, the list and the close button, all of which one single graphic must
    // enclose.
    std::vector<engine::Rect> held;
    for (const char* path : {"Canvas/cardListPanel/title", "Canvas/cardListPanel/cardList", "Canvas/cardListPanel/closeButton"}) {
        auto* obj = engine::GameObject::find(path);
        ASSERT_NE(obj, nullptr) << path;
        held.push_back(obj->transform().worldRect());
    }
    std::vector<int> cards = drawnUnder(panels->content.get());
    ASSERT_FALSE(cards.empty());
    bool backed = false;
    int i = 0;
    engine::forEachGraphicInDrawOrder([&](engine::Graphic& g, float alpha, bool, const engine::Rect*) {
        // The position is taken before the early return below. Otherwise the skipped graphics
        // would not be counted and `at` would no longer match the numbers from drawnUnder.
        int at = i++;
        // Leaves out the viewer's own graphic, everything from the first card forward, and
        // anything see-through. Opacity is the inherited alpha times the colour's own, so 1 times
        // 0.9 is already too faint.
        if (g.gameObject() == viewer || at >= cards.front() || alpha * g.color.a < 0.95f) return;
        bool under = false;
        // Climbs through the parents to make sure the graphic belongs to the viewer and not to
        // something behind it.
        for (const engine::GameObject* o = g.gameObject(); o; o = o->parent()) under |= o == viewer;
        engine::Rect r = g.transform().worldRect();
        if (under && std::all_of(held.begin(), held.end(), [&](engine::Rect h) { return contains(r, h); })) backed = true;
    });
    EXPECT_TRUE(backed);
    panels->closeHeroDeckPanel();
}

TEST_F(Panels, SpeedCyclesAndIsKeptForTheNextBattle) {
    EXPECT_EQ(panels->battleSpeed->text(), "1倍速");
    // Starting from 1 the speed goes up to 4 and wraps back to 1. The last step to 2 leaves a
    // value other than the default for the next battle to keep.
    for (int expected : {2, 3, 4, 1, 2}) {
        panels->changeBattleSpeed();
        EXPECT_EQ(gameParam::timeScale, expected);
    }
    EXPECT_EQ(panels->battleSpeed->text(), "2倍速");
    EXPECT_EQ(gameParam::timeScaleBefore, 2);
    // The fresh scene brings a new panel control, so its label is read through the instance. It
    // must show the kept speed without another press.
    engine::SceneManager::loadNow("battlefield");
    frames(1);
    EXPECT_EQ(gameParam::timeScale, 2);
    EXPECT_EQ(panelUIControl::instance->battleSpeed->text(), "2倍速");
}

TEST_F(Panels, MenuFreezesTheGameAndOpensTheSettings) {
    panels->openMenuPanel();
    EXPECT_TRUE(shown("Canvas/menuPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(panels->giveUpBtn->activeSelf());
    // The settings are opened by invoking the scene's own button, so this also checks that the
    // button is wired to the panel.
    engine::GameObject::find("Canvas/menuPanel/box/settingButton")->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_TRUE(shown("Canvas/settingPanel"));
    panels->closeMenuPanel();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(shown("Canvas/menuPanel"));
}

TEST_F(Panels, TheWinShowsWhatItPaysAndCoinsOnlyRaiseTheCounter) {
    gameParam::goldAfterBattle = 7;
    field->tempGold = 5;
    // The payout is the gold after battle plus the gold collected so far: 7 + 5.
    EXPECT_EQ(panelUIControl::battlePayout(), 12);  // no level row nor difficulty here
    paramInformation coins;
    coins.name = "金怪奖励";
    coins.value = "3";
    loadJson::paramAll.allParam.push_back(coins);
    // The award starts from an enemy minion if the row has one, otherwise from the boss; the
    // amounts are the same.
    monsterIconUI* m = enemyRow->minions().empty() ? boss : enemyRow->minions().front();
    panelUIControl::enemyMonsterGoldAward(*m);
    EXPECT_EQ(field->tempGold, 8);  // credited when the award fires
    // The shown counter lags behind the credited gold on purpose here: it is still 0 while the
    // three coins are in the air, and reaches 3 when they have landed.
    EXPECT_EQ(panels->shownGold(), 0);
    EXPECT_EQ(panels->coinsInFlight(), 3);
    panels->openSuccessPanel();  // time scale 0: coins still fly
    // 7 plus the 8 now collected. Coins that land later must not change this text, since their
    // value is already in it.
    EXPECT_EQ(panels->goldAward->text(), "15");
    runFor(2.f);
    EXPECT_EQ(panels->coinsInFlight(), 0);
    EXPECT_EQ(panels->shownGold(), 3);
    EXPECT_EQ(panels->goldAward->text(), "15");  // written once
}

TEST_F(Panels, ManyCoinsShareALargeAward) {
    paramInformation coins;
    coins.name = "金怪奖励";
    coins.value = "250";
    loadJson::paramAll.allParam.push_back(coins);
    panelUIControl::enemyMonsterGoldAward(*boss);
    // The number of coins stops at 100 for an award of 250. Shared evenly in whole numbers that is
    // 2 each with 50 left over, so the check on the final counter makes sure the remainder is not
    // lost.
    EXPECT_EQ(panels->coinsInFlight(), 100);
    runFor(3.f);
    EXPECT_EQ(panels->shownGold(), 250);
}

TEST_F(Panels, FailurePanelGiveUpHiddenInTheTutorial) {
    panels->openFailurePanel();
    EXPECT_TRUE(panels->failureGiveUp->activeSelf());
    // The button is decided anew each time the panel opens, so the same panel first shows it and
    // then hides it.
    unlockProgress::finishCombatTutorial = false;
    panels->openFailurePanel();
    EXPECT_FALSE(panels->failureGiveUp->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(Panels, RetryRestoresTheRunSavedAtEntryAndGiveUpLeaves) {
    player::gold = 40;
    player::playerCharacter->hp.setCurrent(30);
    player::deck = {minionCard("甲"), minionCard("乙")};
    saveGameData::saveData();
    // The live run is spoiled after saving. Only values read back from the save can make the
    // checks below pass.
    player::gold = 999;
    player::playerCharacter->hp.setCurrent(1);
    player::deck.clear();
    panels->openFailurePanel();
    // The run is restored and time released inside this call, before any frame; the scene change
    // is looked at one frame later.
    panels->restartBattle();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(player::gold, 40);
    EXPECT_EQ(player::deck.size(), 2u);
    EXPECT_EQ(player::playerCharacter->hp.Current(), 30);
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "battlefield");

    // The retry loaded the battlefield again, so the new scene's panels are used for the second
    // half.
    panelUIControl::instance->openFailurePanel();
    panelUIControl::instance->giveUp();
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "gameOver");
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(Panels, ContinueAfterAWinGoesToTheLevelScreen) {
    panels->openSuccessPanel();
    // Opening the panel froze time, so closing it has to release the scale as well as load the
    // level screen, or that screen would stand still.
    panels->closeSuccessPanel();
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "levelScene");
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
