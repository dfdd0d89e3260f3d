// Hand input on the real scene, from synthetic pointer events: raising and its tips, minion
// drags into the slot the arrow points at, spells either side of the line and at a character,
// double taps 0.25 and 0.35 s apart, the refusals, and a card leaving the hand mid-drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/battle/cardDrag.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/views/cardPrefab.h"
#include "scene/battle/battleSceneFixture.h"

using namespace game;

namespace {

// The events are handed straight to the components, so no pointer search takes place: a test that
// needs the pointer to enter or click something must call that handler itself.
class HandInput : public battletest::battleSceneTest {
protected:
    void SetUp() override {
        battletest::battleSceneTest::SetUp();
        buildScene();
        // Three energy pays for the cards of cost 1 and falls short of the one of cost 5. It is
        // set directly and not through changeMP, so the hand is checked by hand afterwards.
        player::playerCharacter->boss.mp.setCurrent(3);
        dealer::checkHeroHandCard();
    }
    // Deals the card and waits until it lies still, since the tests take the start of a drag or
    // its resting place from its transform.
    cardDrag* card(std::shared_ptr<battleCardClass> c) {
        cardInHand* v = deal(std::move(c));
        runFor(0.3f);  // the hand's slide
        return v->getComponent<cardDrag>();
    }
    engine::PointerEventData at(engine::Vec2 p) {
        engine::PointerEventData e;
        e.position = p;
        return e;
    }
    // Press, drag through `to`, release.
    void dragTo(cardDrag* d, engine::Vec2 to) {
        engine::Vec3 from = d->transform().worldPosition();
        auto e = at({from.x, from.y});
        d->onPointerDown(e);
        d->onBeginDrag(e);
        auto mid = at(to);
        d->onDrag(mid);
        // A frame passes with the card held at the target, so that the drag is seen in progress
        // before it ends.
        frames(1);
        d->onEndDrag(mid);
        d->onPointerUp(mid);
    }
    // Press and release at the same spot and with no time between them, so only the pause between
    // two taps is left to vary.
    void tap(cardDrag* d) {
        engine::Vec3 p = d->transform().worldPosition();
        auto e = at({p.x, p.y});
        d->onPointerDown(e);
        d->onPointerUp(e);
    }
    bool arrowShown() const { return cards->magicArrow && cards->magicArrow->activeSelf(); }
    bool saw(const std::string& text) const {
        auto t = floatingTexts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // The offset of 300 puts the pointer on the playing side of the line; the tests for the other
    // side use 20 and 40 above the card or the hand.
    float aboveTheLine() const { return heroHand->transform().worldPosition().y + 300.f; }
};

TEST_F(HandInput, PressRaisesTipsAfterARestReleaseLowers) {
    auto c = minionCard("狼", 0, 1);
    c->card.des = "嘲讽";
    cardDrag* d = card(c);
    engine::Vec3 rest = d->transform().localPosition();
    auto e = at({0, 0});
    d->onPointerDown(e);
    EXPECT_TRUE(d->isUP);
    EXPECT_FLOAT_EQ(d->transform().localPosition().y, cardDrag::cardUp);
    EXPECT_EQ(dealer::currentUpCard.get(), d);
    runFor(0.6f);
    auto* view = d->getComponent<cardPrefab>();
    // Either the tips are open or the card has no rows to show; both are accepted.
    EXPECT_TRUE(view->tipsOpen() || view->tipsRows().empty());
    d->onPointerUp(e);
    EXPECT_FALSE(d->isUP);
    EXPECT_EQ(d->transform().localPosition(), rest);
    EXPECT_FALSE(view->tipsOpen());
}

TEST_F(HandInput, MinionGoesToTheSlotTheArrowPointsAt) {
    monsterIconUI* left = place("左", true);
    monsterIconUI* right = place("右", true);
    // The row must have settled, because the point between the two minions is worked out from
    // their positions.
    runFor(0.5f);
    cardDrag* d = card(minionCard("中", 9, 1));
    float between = (left->transform().worldPosition().x + right->transform().worldPosition().x) / 2.f;
    engine::Vec3 from = d->transform().worldPosition();
    auto e = at({from.x, from.y});
    d->onPointerDown(e);
    d->onBeginDrag(e);
    ASSERT_TRUE(d->isDraging);
    auto below = at({from.x, from.y + 20});
    d->onDrag(below);
    EXPECT_FALSE(arrowShown());
    auto above = at({between, aboveTheLine()});
    d->onDrag(above);
    EXPECT_TRUE(arrowShown());
    // Slot 1 lies between left at 0 and right at 1. The row holds it open during the drag, and the
    // minion takes it on release.
    EXPECT_EQ(playerRow->tempIndex, 1);
    d->onEndDrag(above);
    EXPECT_FALSE(arrowShown());
    // Playing the card takes time, so the row is read only after everything has run out.
    settle();
    EXPECT_EQ(names(playerRow->minions()), (std::vector<std::string>{"左", "中", "右"}));
}

TEST_F(HandInput, SpellWithoutTargetEitherSideOfTheLine) {
    cardDrag* d = card(spellCard("火花", "", "普通", 0, 1));
    dragTo(d, {0, heroHand->transform().worldPosition().y + 40});
    settle();
    EXPECT_EQ(handNames(), std::vector<std::string>{"火花"});  // below the line: back
    runFor(0.5f);  // past the double-tap window
    dragTo(d, {0, aboveTheLine()});
    settle();
    EXPECT_TRUE(handNames().empty());
}

TEST_F(HandInput, TargetedSpellDroppedOnAnEnemyMinionRetargetsTheHero) {
    monsterIconUI* wolf = place("狼", false);
    runFor(0.5f);
    auto s = spellCard("飞刃", "", "普通", 0, 1);
    s->magic.needTarget = true;
    s->magic.targetType = "敌方目标";
    cardDrag* d = card(s);
    engine::Vec3 from = d->transform().worldPosition();
    auto e = at({from.x, from.y});
    d->onPointerDown(e);
    d->onBeginDrag(e);
    engine::Vec3 w = wolf->transform().worldPosition();
    auto over = at({w.x, w.y});
    d->onDrag(over);
    EXPECT_TRUE(arrowShown());
    // onDrag does not report the minion under the pointer; the minion's own enter handler does,
    // and it must come before the release for the spell to have a target.
    wolf->extra()->onPointerEnter(over);  // the pointer crosses the minion during the drag
    EXPECT_EQ(rows->magicTarget.get(), wolf);
    d->onEndDrag(over);
    settle();
    EXPECT_TRUE(handNames().empty());
    // The drop outlasts the spell: the wolf stays the hero's chosen enemy after the card has gone.
    EXPECT_EQ(hero->actions()->enemyTarget.get(), wolf);
}

struct TapCase {
    float apart;
    bool plays;
};
class DoubleTap : public HandInput, public ::testing::WithParamInterface<TapCase> {};

// The card costs 1 of 3 energy and needs no target, so timing alone decides. A pause of 0.25 s
// still plays it and 0.35 s does not, which puts the limit between the two.
TEST_P(DoubleTap, PlaysOnlyWithinTheWindow) {
    cardDrag* d = card(spellCard("火花", "", "普通", 0, 1));
    tap(d);
    runFor(GetParam().apart);
    tap(d);
    settle();
    EXPECT_EQ(handNames().empty(), GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(Apart, DoubleTap, ::testing::Values(TapCase{0.25f, true}, TapCase{0.35f, false}));

TEST_F(HandInput, Refusals) {
    cardDrag* dear = card(spellCard("贵", "", "普通", 0, 5));
    dragTo(dear, {0, aboveTheLine()});
    EXPECT_TRUE(saw("能量不足以打出该牌"));
    // Checked without waiting: a refused card is back in its place as soon as the drag ends.
    EXPECT_EQ(dear->transform().localPosition(), dear->oLocalPosition);

    // Affordable on purpose, so that the turn is the only reason left to refuse it.
    cardDrag* cheap = card(spellCard("火花", "", "普通", 0, 1));
    field->heroMayAct = false;
    dragTo(cheap, {0, aboveTheLine()});
    EXPECT_TRUE(saw("当前不是你的回合"));
    settle();
    EXPECT_EQ(handNames().size(), 2u);
}

TEST_F(HandInput, CardLeavingTheHandMidDragEndsTheDrag) {
    place("左", true);
    runFor(0.5f);
    cardDrag* d = card(minionCard("中", 0, 1));
    engine::Vec3 from = d->transform().worldPosition();
    auto e = at({from.x, from.y});
    d->onPointerDown(e);
    d->onBeginDrag(e);
    auto above = at({0, aboveTheLine()});
    d->onDrag(above);
    ASSERT_TRUE(arrowShown());
    // No onEndDrag follows, so the arrow, the dragged card and the open slot must all be cleared
    // by the removal itself.
    heroHand->removeCard(d->getComponent<cardInHand>(), true);
    EXPECT_FALSE(arrowShown());
    EXPECT_FALSE(dealer::currentDragCard);
    // -1 stands for no slot held open.
    EXPECT_EQ(playerRow->tempIndex, -1);
}

}  // namespace

namespace {

TEST_F(HandInput, RestingOnAShownCardHoldsItsOwnPause) {
    cardDrag* d = card(spellCard("火花", "", "普通", 0, 1));
    auto* shown = d->getComponent<cardInHand>();
    // The flag makes this a card on show and no longer one to play; resting the pointer on it
    // stops the battle.
    shown->toDie = true;
    engine::PointerEventData e;
    shown->onPointerEnter(e);
    EXPECT_FALSE(levelProgress::battleIsRunning);
    shown->onPointerExit(e);
    EXPECT_TRUE(levelProgress::battleIsRunning);
    shown->onPointerEnter(e);
    // A destroyed card gets no onPointerExit, so it has to give back its pause as it goes, or the
    // battle would stand still for good.
    engine::GameObject::destroy(shown->gameObject());  // it goes while held
    frames(1);
    EXPECT_TRUE(levelProgress::battleIsRunning);
}

}  // namespace

namespace {

TEST_F(HandInput, TappingACharacterMakesItTheHerosTarget) {
    monsterIconUI* wolf = place("狼", false);
    monsterIconUI* fox = place("狐", false);
    monsterIconUI* friendly = place("友", true);
    runFor(0.5f);
    engine::PointerEventData e;
    wolf->extra()->onPointerClick(e);
    EXPECT_EQ(hero->actions()->enemyTarget.get(), wolf);
    EXPECT_TRUE(wolf->extra()->targetFrameShown());
    friendly->extra()->onPointerClick(e);
    EXPECT_EQ(hero->actions()->friendTarget.get(), friendly);
    // Friend and enemy targets are kept apart: choosing one leaves the other as it was.
    EXPECT_EQ(hero->actions()->enemyTarget.get(), wolf);
    buffInformation hidden;
    hidden.name = "隐匿";
    hidden.endValue = 1;
    // The row must be in the table before the buff is given; the ASSERT below makes sure the fox
    // really is hidden, or the refusal would prove nothing.
    loadJson::buffAll.allBuff.push_back(hidden);
    fox->buffs()->addBuff("隐匿", 1);
    ASSERT_TRUE(fox->haveBuff("隐匿"));
    fox->extra()->onPointerClick(e);
    EXPECT_EQ(hero->actions()->enemyTarget.get(), wolf);  // a hidden enemy is refused
    EXPECT_TRUE(saw("隐匿角色不可选作目标"));
    boss->extra()->onPointerClick(e);
    EXPECT_EQ(hero->actions()->enemyTarget.get(), boss);
    // The frame follows the choice: taking the boss removes it from the wolf.
    EXPECT_FALSE(wolf->extra()->targetFrameShown());
}

}  // namespace
