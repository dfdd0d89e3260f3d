// The combat tutorial on the real battle scene: the step clocks on plain
// frame time with the tutorial's own pause, steps without a text, the card and end-turn inputs
// through the gate, the pages of the picture mode, indices beyond the layer and the sent event.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/combatTutorial.h"
#include "game/battle/passiveControl.h"
#include "game/battle/damageTextPrefab.h"
#include "game/battle/damageTextUI.h"
#include "game/battle/tutorialTips.h"
#include "game/data/loadJson.h"
#include "scene/battle/battleSceneFixture.h"

using namespace game;

namespace {

using I = tutorialInput;

// Runs the combat tutorial on a built battle scene and checks what it shows, what input it lets
// through and when it moves on. A test fills steps, prepare copies them and the mode flag into
// loadJson and unlockProgress, and start builds the scene from them, in that order. Time then
// passes through advance for exact clocks or through frames, while inputs go to
// combatTutorial::pass. Its answer depends on tutorialState and the current step; a played card or
// turn end that fits the step raises index. The last step or page sends the finish event, counted
// by finishSent.
TEST(TutorialPointer, DropPointersAimAtTheRowAndMagicOneUnitHigher) {
    EXPECT_EQ(tutorialTips::target(tTipsType::discardMonster, {10, -60, 0}).y, -60.f);
    // -60 + 100 = 40: the unit in the test's name is 100 in these coordinates.
    EXPECT_EQ(tutorialTips::target(tTipsType::discardMagic, {10, -60, 0}).y, 40.f);
}

combatT step(int delay, int duration, const std::string& after, const std::string& action = "",
             const std::string& param = "", int round = -1, int tips = -1, int content = 0) {
    combatT s;
    s.delay = delay;
    s.contentDuration = duration;
    // The brackets test the markup: the panel shows 【15】 as 15 wrapped in colour tags.
    s.content = "第【" + std::to_string(delay) + "】步";
    s.afterClick = after;
    s.action = action;
    s.param = param;
    s.roundIndex = round;
    s.tipsIndex = tips;
    s.contentIndex = content;
    return s;
}

class Tutorial : public battletest::battleSceneTest {
protected:
    // Copies steps by value, so a test must fill them first and call this before start.
    void prepare() override {
        unlockProgress::finishCombatTutorial = false;
        unlockProgress::useImageTutorial = picture;
        loadJson::tutorialAll.allCombatT = steps;
        loadJson::tutorialAll.allImageT.clear();
        for (int i = 0; i < 3; ++i) {
            imageT p;
            p.index = i;
            p.content = "第" + std::to_string(i) + "页";
            // Image names count from 1 and indices from 0, so page 2 shows 图文3.
            p.image = "tutorial/图文" + std::to_string(i + 1);
            loadJson::tutorialAll.allImageT.push_back(p);
        }
    }
    void TearDown() override {
        // The table is static and outlives the test; left filled, it would hand these steps to the
        // next scene.
        loadJson::tutorialAll = {};
        battletest::battleSceneTest::TearDown();
    }
    combatTutorial* start() {
        buildScene();
        auto* t = combatTutorial::instance.get();
        EXPECT_NE(t, nullptr);
        return t;
    }
    // A missing object counts as not shown, the same as an inactive one or one under an inactive
    // parent.
    static bool shown(const std::string& path) {
        auto* obj = engine::GameObject::find(path);
        return obj && obj->activeInHierarchy();
    }
    static float scaleOf(const std::string& path) {
        auto* obj = engine::GameObject::find(path);
        return obj ? obj->transform().localScale().x : -1.f;
    }
    static std::string text(const std::string& path) {
        auto* obj = engine::GameObject::find(path);
        auto* t = obj ? obj->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "";
    }

    bool picture = false;
    std::vector<combatT> steps;
};

TEST_F(Tutorial, TextShowsAtItsDelayAndClosesAfterItsDurationOnPlainFrameTime) {
    steps = {step(15, 30, "等待触发", "结束回合", "", 4, 4, 1), step(5, 10, "下一步")};
    prepare();
    combatTutorial* t = start();
    // The frames of the build ran with the scene; start the clocks from zero for exact steps.
    t->start();
    // A second pause holds the battle all the way through: the clocks must run on under it, and
    // closing the text must leave it in place.
    battlePause::add("pileViewer");
    for (int i = 0; i < 3; ++i) t->advance(0.5f);  // clock 1.5: reached on the next frame
    EXPECT_FALSE(t->textShown());
    t->advance(0.5f);
    ASSERT_TRUE(t->textShown());
    EXPECT_TRUE(battlePause::has("combatTutorial"));
    EXPECT_TRUE(shown("Canvas/tutorial/tContent/content1"));
    EXPECT_FALSE(shown("Canvas/tutorial/tContent/content0"));
    EXPECT_EQ(text("Canvas/tutorial/tContent/content1/Text"), "第<color=#21610B>15</color>步");
    EXPECT_TRUE(shown("Canvas/tutorial/tMask"));
    // The mask is picked by scale, not by being active: mask4 stands at 1 while mask0 is at 0.
    EXPECT_EQ(scaleOf("Canvas/tutorial/tMask/mask4"), 1.f);
    EXPECT_EQ(scaleOf("Canvas/tutorial/tMask/mask0"), 0.f);
    EXPECT_EQ(scaleOf("Canvas/tutorial/tMask/maskDim"), 1.f);
    EXPECT_TRUE(shown("Canvas/tutorial/tTips/pointer4"));
    // A card shown after play lets go of its own hold: the battle stays paused under the mask.
    battlePause::add("shownCard:1");
    battlePause::remove("shownCard:1");
    EXPECT_FALSE(levelProgress::battleIsRunning);
    for (int i = 0; i < 7; ++i) t->advance(0.5f);  // clock2 reaches 3.0 exactly: not beyond yet
    EXPECT_TRUE(t->textShown());
    // Eighth advance since the text opened: only now is the clock past 3.0, so being equal to the
    // duration is not enough.
    t->advance(0.5f);
    EXPECT_FALSE(t->textShown());
    EXPECT_EQ(t->tutorialState, "限定操作");
    EXPECT_FALSE(shown("Canvas/tutorial/tMask"));
    EXPECT_TRUE(shown("Canvas/tutorial/tTips/pointer4"));  // until the step is done
    // Only its own pause went.
    EXPECT_FALSE(battlePause::has("combatTutorial"));
    EXPECT_TRUE(battlePause::has("pileViewer"));
}

// The turn banner rises over the screen centre while a step's text may be up (the tutorial's
// clocks run on while the battle waits): no text panel or step picture may hide any of it, and
// every shipped step text fits the panel it names.
TEST_F(Tutorial, PanelsStayClearOfTheTurnBannerAndHoldTheShippedTexts) {
    // Reads the real tables once for their texts, then clears them, so the scene below is built
    // from the one step set here.
    engine::Resources::setRoot(TEST_ASSETS_DIR);
    loadJson::loadjson();
    std::vector<combatT> shipped = loadJson::tutorialAll.allCombatT;
    loadJson::clear();
    ASSERT_FALSE(shipped.empty());
    steps = {step(0, 0, "下一步")};
    prepare();
    start();
    std::vector<engine::Rect> panels;
    auto* tutorialRoot = engine::GameObject::find("Canvas/tutorial");
    ASSERT_NE(tutorialRoot, nullptr);
    auto* content = tutorialRoot->findChild("tContent");
    ASSERT_NE(content, nullptr);
    for (const auto& panel : content->children()) panels.push_back(panel->transform().worldRect());
    // The step picture goes in last; the hero check below relies on that to leave it out.
    panels.push_back(tutorialRoot->findChild("image")->transform().worldRect());

    engine::GameObject* banner = damageTextUI::instance->createText(engine::GameObject::find("shakeCamera"), "你的回合开始", textColor::white);
    ASSERT_NE(banner, nullptr);
    auto* t = banner->getComponent<damageTextPrefab>()->text.get();
    for (int frame = 0; frame < 110 && !banner->isPendingDestroy(); frame += 5) {
        for (const engine::Text::Glyph& g : t->glyphs()) {
            // Two opposite corners of the glyph go to world space; the min and max below keep the
            // test right whichever corner ends up lower or further left.
            engine::Vec2 a = t->transform().localToWorld({g.box.x, g.box.y});
            engine::Vec2 b = t->transform().localToWorld({g.box.x + g.box.w, g.box.y + g.box.h});
            for (size_t i = 0; i < panels.size(); ++i) {
                const engine::Rect& r = panels[i];
                // Apart when the glyph lies wholly to one side of the panel. Touching counts as
                // apart: a glyph ending at x = 100 clears a panel that starts at 100.
                bool apart = std::max(a.x, b.x) <= r.x || std::min(a.x, b.x) >= r.x + r.w ||
                             std::max(a.y, b.y) <= r.y || std::min(a.y, b.y) >= r.y + r.h;
                EXPECT_TRUE(apart) << "panel " << i << " at frame " << frame << ": glyph top " << std::max(a.y, b.y) << ", panel " << r.x << "," << r.y << " " << r.w << "x" << r.h;
            }
        }
        frames(5);
    }

    // Nor do they cover the hero: its picture, its passives or its leader passives.
    passiveInformation held;
    held.name = "坚守";
    held.image = "passive/坚守";
    hero->gameObject()->getComponent<bossIconUI>()->showPassiveIcon(held);
    hero->passives()->showPassiveIcon(held, false);
    engine::Vec3 seat = hero->transform().localPosition();
    hero->transform().setLocalPosition({-880.f, seat.y, 0.f});  // where the hero stands once it has entered
    frames(30);
    std::vector<std::pair<std::string, engine::Rect>> heroParts = {{"picture", hero->icon->transform().worldRect()}};
    // Collects the rect of each active object that has a Graphic, going down through the children;
    // an inactive object ends the branch. It is a std::function because the lambda calls itself.
    std::function<void(const std::string&, engine::GameObject*)> drawn = [&](const std::string& name, engine::GameObject* o) {
        if (!o->activeInHierarchy()) return;
        if (o->getComponent<engine::Graphic>()) heroParts.emplace_back(name, o->transform().worldRect());
        for (const auto& c : o->children()) drawn(name + "/" + c->name(), c.get());
    };
    for (const char* row : {"passiveContent", "leaderPassiveContent"}) drawn(row, hero->gameObject()->findChild(row));
    // The armour the hero gains as the end-turn step opens rises from it on its picture.
    engine::GameObject* armour = damageTextUI::instance->createText(hero->gameObject(), "5", textColor::grey);
    ASSERT_NE(armour, nullptr);
    // Adds the number's background and glyphs at 11 moments, frames 0 to 50, so the rise is tested
    // and not just its start.
    for (int frame = 0; frame < 55; frame += 5) {
        auto* floating = armour->getComponent<damageTextPrefab>();
        heroParts.emplace_back("armour number", floating->damageBG->transform().worldRect());
        for (const engine::Text::Glyph& g : floating->text->glyphs()) {
            engine::Vec2 a = floating->text->transform().localToWorld({g.box.x, g.box.y});
            engine::Vec2 b = floating->text->transform().localToWorld({g.box.x + g.box.w, g.box.y + g.box.h});
            // Width and height are taken as absolute values because the overlap test below needs a
            // positive size.
            heroParts.emplace_back("armour number", engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
        }
        frames(5);
    }
    // Stops one short of the end: the step picture, added last, is checked against the banner but
    // not against the hero.
    for (size_t i = 0; i + 1 < panels.size(); ++i)
        for (const auto& [name, r] : heroParts) {
            const engine::Rect& p = panels[i];
            bool apart = p.x + p.w <= r.x || r.x + r.w <= p.x || p.y + p.h <= r.y || r.y + r.h <= p.y;
            EXPECT_TRUE(apart) << "panel " << i << " covers the hero's " << name << ": panel " << p.x << "," << p.y << " "
                               << p.w << "x" << p.h << ", " << name << " " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        }

    for (const combatT& row : shipped) {
        // A row with duration 0 shows only its pointer, so its text need not fit.
        if (row.contentDuration <= 0) continue;
        auto* panel = content->children().at(static_cast<size_t>(row.contentIndex)).get();
        auto* text = panel->findChild("Text")->getComponent<engine::Text>();
        std::string s = row.content.str();
        // Puts in the colour tags the tutorial shows, since raw brackets would take up room and
        // could change the height. The search goes on behind the inserted tag, so that isn't
        // scanned again.
        for (auto [from, to] : {std::pair<std::string, std::string>{"【", "<color=#21610B>"}, {"】", "</color>"}})
            for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
        text->setText(s);
        EXPECT_LE(text->preferredHeight(), text->transform().size().y) << s;
    }
}

TEST_F(Tutorial, ATapOnTheTextClosesItAndTheBattleRuns) {
    // 5 s of duration, so that within two frames only the tap can close the text.
    steps = {step(0, 50, "下一步"), step(10, 10, "下一步")};
    prepare();
    combatTutorial* t = start();
    frames(2);
    ASSERT_TRUE(t->textShown());
    EXPECT_FALSE(levelProgress::battleIsRunning);
    auto* panel = engine::GameObject::find("Canvas/tutorial/tContent/content0");
    ASSERT_NE(panel, nullptr);
    panel->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_FALSE(t->textShown());
    EXPECT_TRUE(levelProgress::battleIsRunning);
    EXPECT_EQ(t->index, 1);
    // The next step's delay of 1 s is still running, and until it is up the hero's inputs are
    // held.
    EXPECT_EQ(t->tutorialState, "禁止操作");
}

TEST_F(Tutorial, DurationZeroShowsOnlyThePointerThenItsAfterClick) {
    steps = {step(0, 0, "等待触发", "出牌", "斩击", 0, 0)};
    prepare();
    combatTutorial* t = start();
    frames(2);
    EXPECT_FALSE(t->textShown());
    EXPECT_FALSE(shown("Canvas/tutorial/tMask"));
    EXPECT_FALSE(shown("Canvas/tutorial/tContent"));
    EXPECT_TRUE(shown("Canvas/tutorial/tTips/pointer0"));
    EXPECT_EQ(t->tutorialState, "限定操作");
    // With no text there is no pause of the tutorial's own, so the hero can act on the pointer at
    // once.
    EXPECT_TRUE(levelProgress::battleIsRunning);
}

TEST_F(Tutorial, InputsPassTheGateByStepAndTheLastStepSendsTheEventOnce) {
    steps = {step(0, 0, "等待触发", "出牌", "斩击", 0, 0), step(0, 0, "等待触发", "结束回合", "", 4, 4),
             step(0, 0, "自由操作", "出牌", "任意")};
    prepare();
    combatTutorial* t = start();
    ASSERT_TRUE(field->heroMayAct);
    t->tutorialState = "禁止操作";
    EXPECT_FALSE(combatTutorial::pass(I::endTurn));  // forbidden even when the hero could end
    EXPECT_FALSE(combatTutorial::pass(I::handPress));
    t->tutorialState = "限定操作";
    ASSERT_EQ(t->tutorialState, "限定操作");
    EXPECT_FALSE(combatTutorial::pass(I::dragOrDoubleTap, "格挡"));
    EXPECT_FALSE(combatTutorial::pass(I::endTurn));
    // Asking about the drag only opens the gate; index moves when cardPlayed arrives below, so a
    // drag that comes to nothing doesn't use up the step.
    EXPECT_TRUE(combatTutorial::pass(I::dragOrDoubleTap, "斩击"));
    EXPECT_EQ(t->index, 0);
    combatTutorial::pass(I::cardPlayed, "斩击");
    EXPECT_EQ(t->index, 1);
    EXPECT_FALSE(shown("Canvas/tutorial/tTips/pointer0"));
    frames(2);
    // Here one call does both: the turn end is allowed and also counts as the step's trigger.
    EXPECT_TRUE(combatTutorial::pass(I::endTurn));
    EXPECT_EQ(t->index, 2);
    frames(2);
    ASSERT_EQ(t->tutorialState, "自由操作");
    EXPECT_TRUE(combatTutorial::pass(I::endTurn));  // free: goes on, no trigger
    EXPECT_EQ(t->index, 2);
    EXPECT_EQ(t->finishSent(), 0);
    combatTutorial::pass(I::cardPlayed, "格挡");  // "任意" takes any card
    EXPECT_FALSE(t->step().has_value());
    EXPECT_EQ(t->finishSent(), 1);
    EXPECT_EQ(t->tutorialState, "自由操作");
    combatTutorial::pass(I::cardPlayed, "格挡");
    t->trigger();
    EXPECT_EQ(t->finishSent(), 1);
    unlockProgress::finishCombatTutorial = true;
    t->tutorialState = "禁止操作";
    EXPECT_TRUE(combatTutorial::pass(I::endTurn));  // finished: the gate is open
}

TEST_F(Tutorial, TheButtonIsHeldButAForcedTurnEndBypassesTheGate) {
    // 10 s of delay keep the tutorial in 禁止操作 for the whole test.
    steps = {step(100, 10, "下一步")};
    prepare();
    combatTutorial* t = start();
    ASSERT_EQ(t->tutorialState, "禁止操作");
    // The button asks the gate and nothing happens; endHeroTurn(true) doesn't ask, so a forced end
    // still works.
    field->turnEndButton();
    EXPECT_TRUE(field->heroMayAct);
    field->endHeroTurn(true);
    EXPECT_FALSE(field->heroMayAct);
}

TEST_F(Tutorial, ADraggedCardOtherThanTheStepsStaysInTheHand) {
    // The second step's 5 s delay keeps index at 1, so one card moves exactly one step.
    steps = {step(0, 0, "等待触发", "出牌", "斩击", 0, 0), step(50, 10, "下一步")};
    prepare();
    combatTutorial* t = start();
    frames(2);
    deal(spellCard("格挡"));
    deal(spellCard("斩击"));
    frames(10);
    ASSERT_EQ(heroHand->cardList.size(), 2u);
    cardInHand* other = heroHand->cardList[0].get();
    cardInHand* named = heroHand->cardList[1].get();
    EXPECT_TRUE(heroCardPlay::play(other).empty());
    EXPECT_EQ(heroHand->cardList.size(), 2u);
    heroCardPlay::play(named, -1, boss);
    frames(2);
    EXPECT_EQ(t->index, 1);
}

TEST_F(Tutorial, AnIndexBeyondTheLayerIsLoggedOnceAndSkipped) {
    // Mask 9, pointer 7 and panel 5 lie beyond the layer. Both steps name the same ones, so a
    // single log line shows that the warning isn't repeated per step.
    steps = {step(0, 10, "下一步", "", "", 9, 7, 5), step(0, 10, "下一步", "", "", 9, 7, 5)};
    prepare();
    combatTutorial* t = start();
    frames(200);
    EXPECT_FALSE(t->step().has_value());
    int logged = 0;
    for (const auto& line : engine::Log::recent(200))
        if (line.find("the layer has no pointer 7") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1);
    EXPECT_TRUE(levelProgress::battleIsRunning);
}

class TutorialPages : public Tutorial {
protected:
    // picture is set before the base SetUp because prepare reads it; the test itself never calls
    // prepare.
    void SetUp() override {
        picture = true;
        Tutorial::SetUp();
    }
};

TEST_F(TutorialPages, PagesTurnBothWaysAndTheLastSendsTheEventOnce) {
    combatTutorial* t = start();
    EXPECT_EQ(t->tutorialState, "自由操作");
    EXPECT_TRUE(levelProgress::battleIsRunning);
    EXPECT_TRUE(shown("Canvas/tutorial/imagePanel"));
    EXPECT_FALSE(shown("Canvas/tutorial/imagePanel/leftButton"));
    EXPECT_EQ(text("Canvas/tutorial/imagePanel/imageText"), "第0页");
    EXPECT_EQ(text("Canvas/tutorial/imagePanel/rightButton/Text"), "下一步");
    // false is the right button, forward; true is the left one, back.
    t->clickLeftRightButton(false);
    EXPECT_TRUE(shown("Canvas/tutorial/imagePanel/leftButton"));
    t->clickLeftRightButton(false);
    EXPECT_EQ(text("Canvas/tutorial/imagePanel/rightButton/Text"), "开战！");
    EXPECT_EQ(text("Canvas/tutorial/imagePanel/imageText"), "第2页");
    EXPECT_EQ(t->image->sprite(), "tutorial/图文3");
    t->clickLeftRightButton(true);
    EXPECT_EQ(text("Canvas/tutorial/imagePanel/rightButton/Text"), "下一步");
    t->clickLeftRightButton(true);
    EXPECT_EQ(t->index, 0);
    EXPECT_FALSE(shown("Canvas/tutorial/imagePanel/leftButton"));
    t->clickLeftRightButton(true);  // nothing before the first page
    EXPECT_EQ(t->index, 0);
    t->clickLeftRightButton(false);
    t->clickLeftRightButton(false);
    EXPECT_EQ(t->finishSent(), 0);
    // On page 2, the last, the right button closes the layer and sends the event instead of
    // turning.
    t->clickLeftRightButton(false);
    EXPECT_FALSE(shown("Canvas/tutorial/imagePanel"));
    EXPECT_FALSE(shown("Canvas/tutorial/image"));
    EXPECT_EQ(t->finishSent(), 1);
    t->clickLeftRightButton(false);
    EXPECT_EQ(t->finishSent(), 1);
    EXPECT_TRUE(combatTutorial::pass(I::dragOrDoubleTap, "格挡"));
}

}  // namespace
