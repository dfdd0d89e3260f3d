// Minion rows: the slot of a new minion, the layouts and the gap, "full" with cards in flight,
// placing minions and a minion's turn, and the spell-target checks.
#include <gtest/gtest.h>

#include "game/battle/buffControl.h"
#include "game/battle/damageTextPrefab.h"
#include "scene/battle/battleSceneFixture.h"

using namespace game;

namespace {

// Runs each test on the built scene with its player and enemy rows. Most tests place minions or
// play cards, read the planned layout at once, and then let 0.3 s pass so that slides and card
// flights finish before the final order is checked.
class MinionRows : public battletest::battleSceneTest {
protected:
    void prepare() override { buildScene(); }
    // Reads the position each minion is heading for, not where its transform is now, so a layout
    // can be checked before the slide has run.
    std::vector<float> targetsOf(monsterField* row) {
        std::vector<float> xs;
        for (monsterIconUI* m : row->minions()) xs.push_back(m->extra()->xposition);
        return xs;
    }
};

// The slot is the number of minions whose sort order is not above the new one, held to 3 at most.
// For {1, 3, 3} an order of 3 goes behind its equals to slot 3, and 2 goes to slot 1. In the full
// row 9 gives 3, the last slot, and not 4.
TEST_F(MinionRows, SlotOfANewMinion) {
    struct Case {
        std::vector<int> row;
        int sortOrder;
        int slot;
    } cases[] = {
        {{1, 3, 3}, 3, 3}, {{1, 3, 3}, 2, 1}, {{}, 5, 0}, {{1, 2, 3, 4}, 9, 3}, {{1, 2, 3, 4}, 0, 0},
    };
    for (const auto& c : cases) {
        // Between cases the control's list and the row's own list are both emptied by hand,
        // because the next case starts without waiting for a frame.
        for (monsterIconUI* m : playerRow->minions()) m->destroySelf();
        rows->playerMonsterList.clear();
        playerRow->monsterList.clear();
        for (size_t i = 0; i < c.row.size(); ++i) place("排" + std::to_string(i), true, c.row[i]);
        EXPECT_EQ(playerRow->getMonsterIndex(c.sortOrder), c.slot) << c.sortOrder;
    }
}

TEST_F(MinionRows, LayoutsMirrorAndShrink) {
    const float s = playerRow->naturalSpacing();
    place("甲", true);
    place("乙", true);
    place("丙", false);
    place("丁", false);
    // Two minions stand half a spacing to either side of the centre. The enemy row is mirrored, so
    // its first minion takes the right-hand place.
    EXPECT_EQ(targetsOf(playerRow), (std::vector<float>{-s / 2, s / 2}));
    EXPECT_EQ(targetsOf(enemyRow), (std::vector<float>{s / 2, -s / 2}));
    // The natural spacing gives way once w + s(n - 1) reaches the row's width.
    const float w = playerRow->minionWidth();
    EXPECT_FLOAT_EQ(monsterField::fitSpacing(4, w + 3 * s, w, s), s);
    // A row 30 too narrow spreads the loss over its three gaps, so each one shrinks by 10.
    EXPECT_FLOAT_EQ(monsterField::fitSpacing(4, w + 3 * s - 30, w, s), (3 * s - 30) / 3);
    // A single minion has no gap to shrink, so the natural spacing comes back even for a width of
    // 10.
    EXPECT_FLOAT_EQ(monsterField::fitSpacing(1, 10, w, s), s);
    runFor(0.3f);
    EXPECT_FLOAT_EQ(playerRow->minions()[0]->transform().localPosition().x, -s / 2);
}

TEST_F(MinionRows, GapForAPendingMinion) {
    const float s = playerRow->naturalSpacing();
    place("甲", true);
    place("乙", true);
    // tempIndex reserves a place that no minion holds yet, and makeRoom then lays the row out as
    // if it had one minion more.
    playerRow->tempIndex = 1;
    playerRow->makeRoom();
    // Three places: the gap is the middle one.
    EXPECT_EQ(targetsOf(playerRow), (std::vector<float>{-s, s}));
    // The waiting card is sent to the middle of the gap, which for three centred places is 0.
    EXPECT_FLOAT_EQ(playerRow->cardMoveTargetX, 0.f);
    EXPECT_TRUE(rows->monsterVacancyList[1]->activeSelf());
}

TEST_F(MinionRows, FullCountsCardsInFlight) {
    // Three placed minions leave one slot open, so the single card sent off below is what fills
    // the row.
    for (int i = 0; i < 3; ++i) place("敌" + std::to_string(i), false);
    EXPECT_FALSE(monsterControl::rowFull(false));
    auto card = minionCard("飞行中", 0, 0, false);
    cardInHand* v = deal(card, false);
    // The card leaves the hand first and then starts its flight to slot 3. From then on it is
    // counted in movingMonsterCardNum and not yet among the placed minions.
    bossHand->discard(v);
    v->discardMonsterCard(3);
    EXPECT_EQ(enemyRow->movingMonsterCardNum, 1);
    EXPECT_TRUE(monsterControl::rowFull(false));
    // While it flies, the boss may not play another minion card and summons are refused.
    EXPECT_FALSE(enemyBossControl::canPlay(*minionCard("又一张", 0, 0, false)));
    EXPECT_EQ(rows->summonMonster(battletest::body("召唤", 3, 1, false), {}), nullptr);
    runFor(0.3f);
    // Landing turns the flying card into a placed minion, so the total stays at 4 while the two
    // counts swap: 3 + 1 becomes 4 + 0.
    EXPECT_EQ(enemyRow->movingMonsterCardNum, 0);
    EXPECT_EQ(enemyRow->placedCount(), 4);
    EXPECT_EQ(names(enemyRow->minions()).back(), "飞行中");
}

TEST_F(MinionRows, AFullRowLosesTheMinionInTheChosenSlot) {
    // The four minions have sort orders 1 to 4. A new card of order 9 gets slot 3 and costs the
    // row its last minion; one of order 0 gets slot 0 and costs it the first.
    struct Case {
        int sortOrder;
        std::vector<std::string> after;
    } cases[] = {{9, {"一", "二", "三", "新"}}, {0, {"新", "二", "三", "四"}}};
    for (const auto& c : cases) {
        for (monsterIconUI* m : playerRow->minions()) m->destroySelf();
        rows->playerMonsterList.clear();
        playerRow->monsterList.clear();
        // The deck is counted at the end of each case, so entries left by the case before would
        // spoil the expected 4.
        dealer::playerMonsterDeck.clear();
        frames(1);
        const char* names4[] = {"一", "二", "三", "四"};
        for (int i = 0; i < 4; ++i) place(names4[i], true, i + 1);
        ASSERT_EQ(heroCardPlay::play(deal(minionCard("新", c.sortOrder))), "");
        EXPECT_EQ(playerRow->placedCount(), 3) << "sacrificed as the card is played";
        runFor(0.3f);
        EXPECT_EQ(names(playerRow->minions()), c.after) << c.sortOrder;
        EXPECT_EQ(dealer::playerMonsterDeck.size(), 4u);
    }
}

TEST_F(MinionRows, CardsInFlightCountTowardAFullRow) {
    for (int i = 0; i < 2; ++i) place("在场" + std::to_string(i), true);
    // Gives the hero energy for three cards in one turn.
    hero->character->boss.mp.setCurrent(10);
    ASSERT_EQ(heroCardPlay::play(deal(minionCard("第一张"))), "");
    ASSERT_EQ(heroCardPlay::play(deal(minionCard("第二张"))), "");
    EXPECT_EQ(playerRow->placedCount(), 2);  // two placed and two flying: full, nobody sacrificed yet
    ASSERT_EQ(heroCardPlay::play(deal(minionCard("第三张"))), "");
    // One placed and three in flight make 4 again, so the row never promises more places than it
    // has.
    EXPECT_EQ(playerRow->placedCount(), 1);  // the third card makes room at once
    runFor(0.3f);
    EXPECT_EQ(playerRow->placedCount(), 4);
    EXPECT_EQ(playerRow->movingMonsterCardNum, 0);
}

TEST_F(MinionRows, ALandingCardFitsARowThatChangedDuringItsFlight) {
    // With three in the row, slot 3 is the free place at the end when the card is played.
    for (int i = 0; i < 3; ++i) place("原" + std::to_string(i), true);
    ASSERT_EQ(heroCardPlay::play(deal(minionCard("落地", 0)), 3), "");
    // The row shrinks under the flying card: its slot 3 is past the end and is clamped.
    playerRow->killMinionAt(0);
    runFor(0.3f);
    EXPECT_EQ(names(playerRow->minions()), (std::vector<std::string>{"原1", "原2", "落地"}));
    // And a row that filled up under it loses the minion at its slot first.
    ASSERT_EQ(heroCardPlay::play(deal(minionCard("再落", 0)), 1), "");
    // This minion is placed directly while the card is in the air, so the row is at 4 placed
    // before the landing. The card then replaces the one at slot 1 and the count stays at 4.
    place("插队", true);
    EXPECT_EQ(playerRow->placedCount(), 4);
    runFor(0.3f);
    EXPECT_EQ(playerRow->placedCount(), 4);
    EXPECT_EQ(names(playerRow->minions())[1], "再落");
}

TEST_F(MinionRows, ASummonOnAFullPlayerRowSaysSo) {
    for (int i = 0; i < 4; ++i) place("友" + std::to_string(i), true);
    EXPECT_EQ(rows->summonMonster(battletest::body("多余", 3, 1, true), {}), nullptr);
    bool said = false;
    // Other texts may be floating at the same time, so one match among them is enough.
    for (const auto& t : floatingTexts()) said |= t == "场上随从位置已满";
    EXPECT_TRUE(said);
}

TEST_F(MinionRows, PlacedMinionsPrepareUnlessTheyCharge) {
    monsterIconUI* slow = place("慢", true, 0, 5, 2);
    monsterIconUI* fast = place("快", true, 0, 5, 2);
    // The charge is given after placing, so both minions are still marked as preparing. What
    // differs is what monsterTurn does with that mark.
    fast->character->charge.setInBattle(true);
    EXPECT_TRUE(slow->isPreparing);
    EXPECT_TRUE(fast->isPreparing);
    rows->monsterTurn(slow);
    rows->monsterTurn(fast);
    // Counts the queued attack steps. A queue can also hold steps with no action info, so acInfo
    // is tested before it is read.
    auto attacks = [](monsterIconUI* m) {
        int n = 0;
        for (const auto& step : m->timers()->cardActionQueue)
            if (step.acInfo && step.acInfo->actionType == "攻击") ++n;
        return n;
    };
    EXPECT_EQ(attacks(slow), 0);
    EXPECT_EQ(attacks(fast), 1);
    // The turn without an attack used up the preparation, so this minion is no longer held back by
    // it.
    EXPECT_FALSE(slow->isPreparing);
}

TEST_F(MinionRows, AStunnedMinionStillPassesTheTurn) {
    battletest::battleField::addBuffRow("眩晕");
    monsterIconUI* m = place("晕", true);
    // The preparation is cleared first, so that the stun alone is what keeps this minion from
    // attacking.
    m->isPreparing = false;
    m->buffs()->addBuff("眩晕", 1);
    battletest::battleField heard;
    // Listening has to begin before the turn runs, or its start event would be missed.
    heard.listenEvents();
    rows->monsterTurn(m);
    EXPECT_FALSE(heard.heardOf("turnStart").empty());
    EXPECT_FALSE(heard.heardOf("turnEnd").empty());
    std::vector<std::string> steps;
    for (const auto& step : m->timers()->cardActionQueue)
        if (step.acInfo) steps.push_back(step.acInfo->actionType.str());
    // The only step with an action is the one that hands over the turn. Without it the battle
    // would stop at a stunned minion.
    EXPECT_EQ(steps, std::vector<std::string>{"切换回合"});
}

TEST_F(MinionRows, SpellTargetChecks) {
    battletest::battleField::addBuffRow("隐匿");
    monsterIconUI* mine = place("我方", true);
    monsterIconUI* theirs = place("敌方", false);
    monsterIconUI* hidden = place("隐者", true);
    hidden->buffs()->addBuff("隐匿", 1);
    monsterIconUI* immune = place("魔免者", false);
    immune->character->immune.setInBattle(true);
    // An empty text means the target is accepted. The pairs show where the rules part: a leader
    // passes as an enemy target but not where a minion is asked for, and a hidden minion is
    // refused for "法术当前目标" yet allowed as a friendly target.
    struct Case {
        monsterIconUI* who;
        const char* type;
        const char* text;
    } cases[] = {
        {nullptr, "敌方目标", "目标不能为空"},
        {mine, "敌方目标", "请选择敌方角色"},
        {boss, "敌方目标随从", "请选择敌方随从"},
        {theirs, "友方目标", "请选择我方角色"},
        {hero, "友方目标随从", "请选择我方随从"},
        {boss, "法术当前目标随从", "请选择随从而非首领"},
        {hidden, "法术当前目标", "不能以隐匿角色为目标"},
        {hidden, "友方目标", ""},
        {immune, "敌方目标", "不能以魔免角色为目标"},
        {theirs, "法术当前目标", ""},
        {mine, "法术当前目标", ""},
        {boss, "敌方目标", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows->checkMagicTarget(c.who, c.type), c.text) << c.type;
}

TEST_F(MinionRows, ASpellDroppedOnAnEnemyMinionBecomesTheHerosTarget) {
    monsterIconUI* theirs = place("敌方", false);
    auto card = spellCard("点名");
    card->magic.needTarget = true;
    card->magic.targetType = "敌方目标";
    cardInHand* v = deal(card);
    // A refused play leaves the card usable, so the same view can be played again on a proper
    // target just below.
    EXPECT_EQ(heroCardPlay::play(v, -1, hero), "请选择敌方角色");
    EXPECT_FALSE(rows->magicCurrentTarget);  // set only when a target is accepted
    EXPECT_EQ(heroCardPlay::play(v, -1, theirs), "");
    // An accepted target is kept in two places, with the hero's actions and with the rows, and its
    // frame is lit.
    EXPECT_EQ(hero->actions()->enemyTarget.get(), theirs);
    EXPECT_EQ(rows->magicCurrentTarget.get(), theirs);
    EXPECT_TRUE(theirs->extra()->targetFrameShown());
}

TEST_F(MinionRows, TheStoredTargetIsCheckedWhenNoneIsChosen) {
    battletest::battleField::addBuffRow("隐匿");
    boss->buffs()->addBuff("隐匿", 1);
    auto card = spellCard("暗箭");
    card->magic.needTarget = true;
    card->magic.targetType = "敌方目标";
    cardInHand* v = deal(card);
    // No target is passed here, so the check falls on the one already stored, the hidden boss, and
    // refuses it.
    EXPECT_EQ(heroCardPlay::play(v), "不能以隐匿角色为目标");
    // The refusal comes before the card is given up, so it is not marked as discarded.
    EXPECT_FALSE(v->beDiscard);
}

}  // namespace
