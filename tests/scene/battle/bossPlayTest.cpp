// The boss: its summon queue, which card it plays, its summons and their gold, the awakening,
// the shown next card and the gold a gold-carrying minion brings.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/battle/buffControl.h"
#include "game/battle/panelUIControl.h"
#include "scene/battle/battleSceneFixture.h"

using namespace game;

namespace {

// Adds a row to the shared monster table, where summonQueue looks names up; a name without a row
// never enters the queue. The defaults, 10 hit points and 2 attack, are what the difficulty test
// counts from.
void monsterRow(const std::string& name, int sortOrder = 0, int hp = 10, int atk = 2) {
    monsterInformation row;
    row.name = name;
    row.hp = hp;
    row.atk = atk;
    row.sortOrder = sortOrder;
    loadJson::monsterAll.allMonster.push_back(row);
}

// Each cell holds one group of names parted by the full-width comma, and an empty cell stands for
// the group before it. awakeTurn is the length of the finished queue counted in minions, not in
// groups: {"甲，乙"} with 2 gives 甲 and 乙.
bossInformation bossRowOf(const std::string& name, std::vector<std::string> cells, int awakeTurn) {
    bossInformation row;
    row.name = name;
    row.card = std::vector<optText>(cells.begin(), cells.end());
    row.awakeTurn = awakeTurn;
    return row;
}

std::vector<std::string> namesOf(const std::vector<std::shared_ptr<characterClass>>& queue) {
    std::vector<std::string> out;
    for (const auto& c : queue) out.push_back(c->name.str());
    return out;
}

class BossPlay : public battletest::battleSceneTest {
protected:
    // Called from the base SetUp once the battle state is reset, so the rows exist before the
    // scene is built. 金 gets sort order 1 and the others 0, a difference the gold test depends on.
    void prepare() override {
        for (const char* n : {"甲", "乙", "丙"}) monsterRow(n);
        monsterRow("金", 1);
        loadJson::monsterAll.allBoss.push_back(bossRowOf("魔王", {"甲"}, 3));
        levelInformation level;
        level.goldMonsterNum = 1;
        loadJson::levelAll.allLevel = {level};
        buildScene();
        // Must follow buildScene, which parks the stage on the hero's turn.
        field->stage = "敌方首领回合";
    }
    // bossTurn only starts the turn; its steps are carried out over the following frames, so a
    // test that checks their results has to let time pass.
    void runBossTurn(float seconds = 6.f) {
        bossControl->bossTurn();
        runFor(seconds);
    }
};

// Tracing the first case: 甲 and 乙 from the first cell, the same two again for the empty cell, then
// 丙, and 丙 once more because the last group repeats until six are queued.
TEST_F(BossPlay, SummonQueue) {
    struct Case {
        const char* what;
        std::vector<std::string> cells;
        int awakeTurn;
        std::vector<std::string> queue;
    } cases[] = {
        {"an empty cell repeats the group before it; the last is walked again", {"甲，乙", "", "丙"}, 6,
         {"甲", "乙", "甲", "乙", "丙", "丙"}},
        {"names without rows are left out", {"甲，无名", "乙"}, 2, {"甲", "乙"}},
        {"no names at all: an empty queue, and no endless walk", {"", "无名"}, 5, {}},
        {"a last empty cell repeats the group before it", {"甲", ""}, 4, {"甲", "甲", "甲", "甲"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namesOf(enemyBossControl::summonQueue(bossRowOf("魔王", c.cells, c.awakeTurn))), c.queue) << c.what;
}

// Both raises are percentages: 10 hit points plus 50 percent make 15, while 25 percent of 2 attack
// is half a point and adds nothing.
TEST_F(BossPlay, DifficultyRaisesTheQueuedMinions) {
    difficultyInformation d;
    d.monsterHP = 50;
    d.monsterATK = 25;
    levelProgress::difficulty = d;
    auto queue = enemyBossControl::summonQueue(bossRowOf("魔王", {"甲"}, 1));
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0]->hp.Current(), 15);
    EXPECT_EQ(queue[0]->atk.Current(), 2);  // 2 × 25 / 100 cut toward zero
}

// With 3 energy, 贵 (priority 9, cost 9) is too dear and 群攻牌 (priority 8) has no target, so 七 at 7
// beats 五 at 5. Each bossDiscard call plays one card.
TEST_F(BossPlay, PlaysTheAffordableUsableCardOfHighestPriority) {
    boss->character->boss.mp.setCurrent(3);
    auto five = minionCard("五", 0, 1, false);
    five->card.priority = 5;
    auto seven = minionCard("七", 0, 1, false);
    seven->card.priority = 7;
    auto dear = minionCard("贵", 0, 9, false);
    dear->card.priority = 9;
    loadJson::actionAll.allAction = {battletest::actionRow("群攻", "普通伤害", "全体敌方随从", {"1"})};
    auto aoe = spellCard("群攻牌", "群攻", "普通", 0, 0, false);
    aoe->card.priority = 8;
    for (auto& c : {five, dear, seven, aoe}) deal(c, false);
    EXPECT_TRUE(enemyBossControl::canPlay(*five));
    EXPECT_FALSE(enemyBossControl::canPlay(*dear));
    EXPECT_FALSE(enemyBossControl::canPlay(*aoe));  // no player minion to hit
    bossControl->bossDiscard();
    EXPECT_EQ(handNames(false), (std::vector<std::string>{"五", "贵", "群攻牌"}));
    // Sets up a tie at 7. The second card is dealt to the end of the hand, so 五 stands before it
    // and goes first.
    five->card.priority = 7;
    auto secondFive = minionCard("又五", 0, 1, false);
    secondFive->card.priority = 7;
    deal(secondFive, false);
    bossControl->bossDiscard();
    EXPECT_EQ(handNames(false), (std::vector<std::string>{"贵", "群攻牌", "又五"}));  // first in hand order
}

TEST_F(BossPlay, StunnedItPlaysNothingButSummons) {
    battletest::battleField::addBuffRow("眩晕");
    boss->buffs()->addBuff("眩晕", 1);
    boss->character->boss.mp.setCurrent(5);
    // The card is free and the boss has 5 energy, so cost cannot be what keeps it in the hand;
    // only the stun can.
    deal(minionCard("手牌", 0, 0, false), false);
    bossControl->awakeNum = 2;
    bossControl->allMonster = enemyBossControl::summonQueue(bossRowOf("魔王", {"甲，乙"}, 2));
    runBossTurn();
    EXPECT_EQ(names(enemyRow->minions()), (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(bossControl->awakeNum, 0);
    EXPECT_EQ(names(dealer::bossDropDeck), std::vector<std::string>{"手牌"});  // dropped at its turn's end
}

TEST_F(BossPlay, WithoutCardsItShowsNothingAndStillSummons) {
    bossControl->awakeNum = 1;
    bossControl->allMonster = enemyBossControl::summonQueue(bossRowOf("魔王", {"甲"}, 1));
    bossControl->showBossCard();
    EXPECT_EQ(bossControl->shownCard, nullptr);
    runBossTurn();
    EXPECT_EQ(enemyRow->placedCount(), 1);
    EXPECT_EQ(bossControl->shownCard, nullptr);
    EXPECT_FLOAT_EQ(bossControl->bossCard->color.a, 0.f);
}

// Two separate stops: first dieMonsterNum is 0 although a minion is queued, then dieMonsterNum is
// 4 but the queue is empty.
TEST_F(BossPlay, SummonsStopWhenItMayNotOrHasNone) {
    bossControl->awakeNum = 5;
    bossControl->dieMonsterNum = 0;
    bossControl->allMonster = enemyBossControl::summonQueue(bossRowOf("魔王", {"甲"}, 1));
    runBossTurn();
    EXPECT_TRUE(enemyRow->minions().empty());
    bossControl->dieMonsterNum = 4;
    bossControl->allMonster.clear();
    // The first turn may have moved the stage on, so it is put back before the boss acts again.
    field->stage = "敌方首领回合";
    runBossTurn();
    // An empty queue ends the phase without counting anything down.
    EXPECT_EQ(bossControl->awakeNum, 5);
    EXPECT_EQ(bossControl->dieMonsterNum, 4);
    EXPECT_FALSE(bossControl->summoning());
}

TEST_F(BossPlay, AwakensAtTheStartOfTheTurnAfterItsLastSummon) {
    bossControl->awakeNum = 1;
    bossControl->allMonster = enemyBossControl::summonQueue(bossRowOf("魔王", {"甲"}, 1));
    boss->character->boss.mp.setCurrent(5);
    runBossTurn();
    // The countdown reaches 0 during this turn, yet the boss awakens only when bossTurn is next
    // called.
    EXPECT_EQ(bossControl->awakeNum, 0);
    EXPECT_FALSE(field->bossAwake);
    deal(minionCard("不再出", 0, 0, false), false);
    // Leaves just the steps that the next bossTurn queues. No frames run after that call, so they
    // can be counted before they are used up.
    boss->timers()->cardActionQueue.clear();
    bossControl->bossTurn();
    EXPECT_TRUE(field->bossAwake);
    EXPECT_FALSE(bossControl->discarding());
    int attacks = 0;
    for (const auto& step : boss->timers()->cardActionQueue)
        if (step.acInfo && step.acInfo->actionType == "攻击") ++attacks;
    EXPECT_EQ(attacks, 1);
    EXPECT_TRUE(bossHand->cardList.empty());
    EXPECT_EQ(enemyRow->placedCount(), 1);
}

TEST_F(BossPlay, GoldGoesToLowSortOrdersAfterTheFirstHeroTurn) {
    battletest::battleField::addBuffRow("额外金钱");
    bossControl->awakeNum = 9;
    bossControl->allMonster = enemyBossControl::summonQueue(bossRowOf("魔王", {"金，甲，金"}, 3));
    // createMonster is called directly, taking one minion from the queue each time. The first 金
    // comes before any hero turn, 甲 then takes the level's single gold place, and the last 金 gets
    // none.
    field->turnNum = 0;
    bossControl->createMonster();  // before any hero turn: no gold
    field->turnNum = 1;
    bossControl->createMonster();
    bossControl->createMonster();
    std::vector<bool> gold;
    for (monsterIconUI* m : enemyRow->minions()) gold.push_back(m->haveBuff("额外金钱"));
    // 甲 (sort order 0) comes first; one gold minion per battle from the level row.
    EXPECT_EQ(gold, (std::vector<bool>{true, false, false}));
}

TEST_F(BossPlay, TheShownCard) {
    auto personal = spellCard("亲自下场", "", "普通", 0, 0, false);
    boss->character->atk.setCurrent(3);
    // This card shows the boss's own attack, 3, and adds the number of attacks only when there is
    // more than one.
    for (int times : {2, 1}) {
        boss->character->atkTimes.setCurrent(times);
        deal(personal, false);
        bossControl->showBossCard();
        EXPECT_EQ(bossControl->cardValue->text(), times == 2 ? "3 X2" : "3");
        // Empties the hand so that the next card dealt is the only one that can be shown.
        bossHand->removeCard(bossHand->views().front(), true);
    }
    auto valued = spellCard("带数", "", "普通", 0, 0, false);
    valued->card.desParam = "8";
    valued->card.des = "造成伤害";
    deal(valued, false);
    bossControl->showBossCard();
    EXPECT_EQ(bossControl->cardValue->text(), "8");
    bossControl->showCardDes();
    EXPECT_EQ(bossControl->cardDes->text(), "造成伤害");
    EXPECT_TRUE(bossControl->cardDes->gameObject()->activeInHierarchy());
    bossControl->bossDropCard(10);
    EXPECT_EQ(bossControl->shownCard, nullptr);  // dropped with the hand
    EXPECT_FALSE(bossControl->cardDes->gameObject()->activeInHierarchy());
}

// A missing row falls back to 50, but a row that is present never does: zero, negative and
// unreadable values all give 0.
TEST_F(BossPlay, AGoldMinionsCoinsCountWhenTheAwardFires) {
    struct Case {
        const char* value;  // nullptr: no parameter row
        int gold;
    } cases[] = {{nullptr, 50}, {"12", 12}, {"0", 0}, {"-3", 0}, {"许多", 0}};
    for (const auto& c : cases) {
        // Cleared for each case so that an earlier row cannot answer for a later one.
        loadJson::paramAll.allParam.clear();
        if (c.value) {
            paramInformation row;
            row.name = "金怪奖励";
            row.value = c.value;
            loadJson::paramAll.allParam.push_back(row);
        }
        field->tempGold = 0;
        panelUIControl::enemyMonsterGoldAward(*boss);
        EXPECT_EQ(field->tempGold, c.gold) << (c.value ? c.value : "no row");
    }
}

}  // namespace
