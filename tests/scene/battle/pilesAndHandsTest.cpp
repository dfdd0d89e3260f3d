// Drawing, the hand layout, the after-play rules, a spell's queued actions and the one way a
// card leaves the hero's hand, on the real battlefield scene.
#include <gtest/gtest.h>

#include "game/battle/battleDataRecord.h"
#include "game/battle/broadcastEvent.h"
#include "game/data/gameParam.h"
#include "scene/battle/battleSceneFixture.h"

using namespace game;

namespace {

// Checks the hero's card piles and hand by running real dealer, hand and card-play code and
// comparing the state that results. Tests fill the static dealer piles or deal cards straight into
// a hand, act through the hand or heroCardPlay, then read back names, positions, queued steps and
// piles. Those piles, the random generator and the game parameters are shared by the whole
// program, so table tests reset what they use before each row. Work that takes time, such as the
// slide to a slot or a spell's flight, is stepped with runFor or settle before its result is read.
class PilesAndHands : public battletest::battleSceneTest {
protected:
    void prepare() override { buildScene(); }
    static dealer::pile cardsNamed(std::initializer_list<const char*> list) {
        dealer::pile out;
        for (const char* n : list) out.push_back(minionCard(n));
        return out;
    }
    // A seed whose first roll of range(0, 100) is `roll`.
    static uint64_t seedRolling(int roll) {
        // Tries seeds 1, 2, 3 and so on until one gives the wanted first roll, so it returns only
        // for a value that range(0, 100) can produce. The search leaves the shared generator one
        // roll past the seed it found, so a caller has to seed again with the result before using
        // it.
        for (uint64_t s = 1;; ++s) {
            engine::Random::game().seed(s);
            if (engine::Random::game().range(0, 100) == roll) return s;
        }
    }
};

TEST_F(PilesAndHands, DrawRule) {
    struct Case {
        const char* what;
        // Piles are written in draw order. In the first row "a" comes off the draw pile, the four
        // discards become the new draw pile unshuffled, "r0" and "r1" complete the three draws,
        // and "r2" and "r3" stay there with the discard pile empty.
        std::initializer_list<const char*> draw, drop;
        int num;
        std::vector<std::string> hand, drawAfter, dropAfter;
    } cases[] = {
        {"the discard pile turns over in its order", {"a"}, {"r0", "r1", "r2", "r3"}, 3, {"a", "r0", "r1"}, {"r2", "r3"}, {}},
        {"both piles empty: nothing", {}, {}, 2, {}, {}, {}},
        {"runs out part way", {"a"}, {"b"}, 5, {"a", "b"}, {}, {}},
        {"zero draws nothing", {"a"}, {}, 0, {}, {"a"}, {}},
        {"a negative count draws nothing", {"a"}, {}, -2, {}, {"a"}, {}},
    };
    // The tutorial draws the first card of the pile, so the order shows.
    unlockProgress::finishCombatTutorial = false;
    for (const auto& c : cases) {
        // The hand carries over from row to row, so it is emptied first; otherwise the names
        // compared below would include cards drawn earlier.
        for (auto* v : heroHand->views()) heroHand->removeCard(v, true);
        dealer::heroDrawDeck = cardsNamed(c.draw);
        dealer::heroDropDeck = cardsNamed(c.drop);
        heroHand->drawCard(c.num);
        EXPECT_EQ(handNames(), c.hand) << c.what;
        EXPECT_EQ(names(dealer::heroDrawDeck), c.drawAfter) << c.what;
        EXPECT_EQ(names(dealer::heroDropDeck), c.dropAfter) << c.what;
    }
}

TEST_F(PilesAndHands, EveryDrawRaisesItsEventAndMarksThePlayableCards) {
    battletest::battleField heard;
    heard.listenEvents();
    // With one energy, the card costing 1 can be played and the card costing 2 cannot, so a single
    // draw shows both states of the marker.
    hero->character->boss.mp.setCurrent(1);
    dealer::heroDrawDeck = {minionCard("便宜", 0, 1), minionCard("昂贵", 0, 2)};
    heroHand->drawCard(2);
    EXPECT_EQ(heard.heardOf("drawCard").size(), 2u * 2u);  // both leaders hear each draw
    for (cardInHand* v : heroHand->views()) {
        auto* drag = v->getComponent<cardDrag>();
        const bool cheap = v->bCardInfo->card.name == "便宜";
        EXPECT_EQ(drag->isAvailable, cheap) << v->bCardInfo->card.name.str();
        EXPECT_EQ(drag->available->activeSelf(), cheap);
    }
}

TEST_F(PilesAndHands, HandLayoutTable) {
    struct Case {
        int n;
        float width, cardW;
        // The expected spacing is the smaller of the room per gap, (width - card) / (n - 1), and
        // the card width less 5. Five cards in 800 get 600 / 4 = 150. Four in 1000 would get about
        // 267, so the cap of 195 holds and the outer cards sit at 1.5 * 195 = 292.5.
        std::vector<float> xs;
    } cases[] = {
        {5, 800, 200, {-300, -150, 0, 150, 300}},
        {4, 1000, 200, {-292.5f, -97.5f, 97.5f, 292.5f}},
        {1, 800, 200, {0}},
        {1, 100, 200, {0}},  // one card wider than the hand: nothing to divide
        {10, 1100, 250, {}},
    };
    for (const auto& c : cases) {
        const float s = handField::fitSpacing(c.n, c.width, c.cardW, c.cardW - 5);
        std::vector<float> xs;
        for (int i = 0; i < c.n; ++i) xs.push_back(handField::slotX(i, c.n, s));
        // An empty list marks the row checked by its edges. Ten cards of 250 in 1100 are spaced
        // 850 / 9, about 94.4, and nine such gaps plus one card width come back to 1100.
        if (c.xs.empty()) {
            // Ten cards overlap to fill the hand exactly: the outer edges touch its sides.
            EXPECT_NEAR(xs.front() - c.cardW / 2, -c.width / 2, 0.01f);
            EXPECT_NEAR(xs.back() - xs.front() + c.cardW, c.width, 0.01f);
        } else {
            ASSERT_EQ(xs.size(), c.xs.size());
            for (size_t i = 0; i < xs.size(); ++i) EXPECT_FLOAT_EQ(xs[i], c.xs[i]) << c.n << " cards, card " << i;
        }
    }
}

TEST_F(PilesAndHands, TheHandSlidesToItsLayout) {
    for (int i = 0; i < 10; ++i) deal(minionCard("卡" + std::to_string(i)));
    runFor(0.3f);
    std::vector<cardInHand*> views = heroHand->views();
    ASSERT_EQ(views.size(), 10u);
    // The spacing is taken from the hand itself, so this checks that the views reach the slots for
    // that spacing, whatever the hand's width is.
    const float s = heroHand->cardSpacing;
    for (size_t i = 0; i < views.size(); ++i) {
        EXPECT_FLOAT_EQ(views[i]->transform().localPosition().x, handField::slotX(static_cast<int>(i), 10, s));
        EXPECT_EQ(views[i]->index, static_cast<int>(i));
        // The drag component's stored position has to match the slot where the card came to rest,
        // not a point along the slide.
        EXPECT_EQ(views[i]->getComponent<cardDrag>()->oLocalPosition.x, views[i]->transform().localPosition().x);
    }
    EXPECT_FALSE(heroHand->canMove);
}

TEST_F(PilesAndHands, AfterPlayRules) {
    struct Case {
        const char* rule;
        // Only 0 and 100 are used, and no seed is set for this table. The value 100 brings back
        // "普通" and "返回" cards, but "临时" still ends nowhere.
        int returnToHand;
        bool playerSide;
        const char* goesTo;  // "hand", "drop", "return", "consume", "none"
    } cases[] = {
        {"普通", 100, true, "hand"},  {"普通", 0, true, "drop"},    {"返回", 100, true, "hand"},
        {"返回", 0, true, "return"},  {"返回", 0, false, "drop"},   {"返回", 100, false, "hand"},
        {"消耗", 0, true, "consume"}, {"消耗", 0, false, "consume"}, {"临时", 100, true, "none"},
        {"随便", 0, true, "drop"},  // an unknown rule plays as "普通"
    };
    for (const auto& c : cases) {
        dealer::clearPiles();
        handField* hand = c.playerSide ? heroHand : bossHand;
        auto card = spellCard(std::string("法术") + c.rule, "", c.rule, c.returnToHand, 0, c.playerSide);
        cardInHand* v = deal(card, c.playerSide);
        // The card first leaves the hand through discard, and then discardMagicCard applies its
        // rule, which may put it back in the hand.
        hand->discard(v);
        v->discardMagicCard();
        const bool inHand = hand->viewOf(card.get()) != nullptr;
        auto holds = [&](const dealer::pile& p) { return std::find(p.begin(), p.end(), card) != p.end(); };
        const std::string where = inHand ? "hand"
                                  : holds(dealer::dropDeck(c.playerSide))   ? "drop"
                                  : holds(dealer::heroReturnCard)           ? "return"
                                  : holds(c.playerSide ? dealer::heroConsumeDeck : dealer::bossConsumeDeck) ? "consume"
                                                                            : "none";
        EXPECT_EQ(where, c.goesTo) << c.rule << " " << c.returnToHand << (c.playerSide ? " hero" : " boss");
        settle();
        // Rows ending in "hand" leave a view behind, so the hand is emptied before the next row.
        for (auto* left : hand->views()) hand->removeCard(left, true);
    }
}

TEST_F(PilesAndHands, ConsumedSpellSavedOnARollOfFiftyNotFiftyOne) {
    gameParam::notConsume = true;
    for (int roll : {50, 51}) {
        dealer::clearPiles();
        auto card = spellCard("消耗牌", "", "消耗");
        cardInHand* v = deal(card);
        heroHand->discard(v);
        // The seed is set after discard and right before the rule is applied, so the prepared roll
        // is the one that decides. A roll of 50 saves the card to the discard pile, while 51 lets
        // it be consumed.
        engine::Random::game().seed(seedRolling(roll));
        v->discardMagicCard();
        EXPECT_EQ(dealer::heroDropDeck.size(), roll == 50 ? 1u : 0u) << roll;
        EXPECT_EQ(dealer::heroConsumeDeck.size(), roll == 50 ? 0u : 1u) << roll;
        settle();
    }
}

TEST_F(PilesAndHands, SpellQueueWithTheBossSpecial) {
    using battletest::actionRow;
    loadJson::actionAll.allAction = {actionRow("火球", "元素伤害", "敌方目标", {"3"}, 2),
                                     actionRow("回春", "治疗", "友方目标", {"2"}, 2),
                                     actionRow("铁壁", "加护甲", "自身", {"1"}, 2)};
    // "首领特供" is no action of its own. It adds a leader-targeted copy after each row aimed at
    // "敌方目标" or "友方目标", even for "火球", which is written before it. "铁壁" targets the actor itself
    // and gets no copy.
    auto card = spellCard("特供", "火球，首领特供，没有这行，回春，铁壁");
    cardInHand* v = deal(card);
    EXPECT_EQ(heroCardPlay::play(v), "");
    runFor(0.25f);  // the flight ends and the actions are queued
    std::vector<std::string> queued;
    for (const auto& step : hero->timers()->cardActionQueue)
        if (step.acInfo) queued.push_back(step.acInfo->name.str() + "@" + step.acInfo->target.str());
    EXPECT_EQ(queued, (std::vector<std::string>{"火球@敌方目标", "火球@敌方首领", "回春@友方目标", "回春@友方首领",
                                                "铁壁@自身", "广播打出法术牌后事件@"}));
    // A name with no row is skipped without stopping the actions after it, and is logged exactly
    // once.
    int missing = 0;
    for (const auto& line : engine::Log::recent(200))
        if (line.find("没有这行") != std::string::npos) ++missing;
    EXPECT_EQ(missing, 1);
    settle();
    // Leader health below 50 shows that the queued rows were carried out, not merely listed.
    EXPECT_LT(boss->character->hp.Current(), 50);
}

TEST_F(PilesAndHands, PlayPathRefusals) {
    auto dear = deal(minionCard("贵", 0, 5));
    EXPECT_EQ(heroCardPlay::play(dear), "能量不足以打出该牌");
    field->heroMayAct = false;
    // Energy is still too low here, yet the answer is about the turn, so the turn check comes
    // before the cost check.
    EXPECT_EQ(heroCardPlay::play(dear), "当前不是你的回合");
    field->heroMayAct = true;
    // Energy equal to the cost is enough: 5 - 5 leaves 0. An empty string from play means the card
    // was accepted.
    hero->character->boss.mp.setCurrent(5);
    EXPECT_EQ(heroCardPlay::play(dear), "");
    EXPECT_EQ(hero->character->boss.mp.Current(), 0);
    EXPECT_TRUE(dear->beDiscard);
    EXPECT_EQ(heroHand->cardList.size(), 0u);
}

TEST_F(PilesAndHands, RemovingAHandCardClearsWhatNamesIt) {
    cardInHand* v = deal(minionCard("被拿走"));
    auto* drag = v->getComponent<cardDrag>();
    // Both shared references are pointed at the card, as if it were raised and dragged at once, so
    // one removal has to clear both.
    dealer::currentUpCard = drag->ref<cardDrag>();
    dealer::currentDragCard = drag->ref<cardDrag>();
    int told = 0;
    // Adds 1 only when the card reported is this one, so a total of 1 means the callback ran for
    // it exactly once.
    handField::heroCardRemoved = [&](cardInHand& gone) { told += (&gone == v); };
    heroHand->removeCard(v, true);
    // The callback is static and captures locals of this test, so it must be cleared before they
    // go out of scope.
    handField::heroCardRemoved = nullptr;
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(dealer::currentUpCard);
    EXPECT_FALSE(dealer::currentDragCard);
    EXPECT_TRUE(heroHand->cardList.empty());
}

}  // namespace
