// Death: the boss, the hero with and without revival coins, minions that come back, summoned
// minions, the turn passing on when a minion dies in its own turn, the dying mark that keeps a
// death from running twice, and what a death shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/battle/actionStaticFunction.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

// Drives actionStaticFunction::checkDie on the fixture's battle field and reads back what a death
// leaves behind. kill empties the target's hp and calls checkDie itself, so no hit comes before
// it. Results are read from the decks, the rows, battleDataRecord, the events heard and the
// battleSeams hooks that stand in for turns and gold. A dead minion stays an object until enough
// frames have run, so what happens late needs runFor first.
class CheckDie : public battletest::battleFieldTest {
protected:
    // Revival coins in the run and their passive on the hero.
    void giveCoins(int n) {
        // The loop reads this row back with allPassive.back(), so it must already be the last one
        // in the table.
        addPassiveRow("复活");
        for (int i = 0; i < n; ++i) {
            treasureInformation coin;
            coin.name = "复活币";
            coin.passiveList = "复活";
            // A coin is a treasure, an entry in the hero's passive list and a count on the icon; a
            // revival takes one from all three, so they must start out equal.
            player::treasureList.push_back(coin);
            hero->character->passiveList.push_back(loadJson::passiveAll.allPassive.back());
            hero->passives()->showPassiveIcon(loadJson::passiveAll.allPassive.back(), false);
        }
    }
    // checkDie takes the killer first and the victim second; with no killer given it gets null.
    void kill(monsterIconUI* m, monsterIconUI* by = nullptr) {
        m->character->hp.setCurrent(0);
        actionStaticFunction::checkDie(by, m);
    }
};

TEST_F(CheckDie, AliveOrAlreadyDyingIsLeftAlone) {
    monsterIconUI* m = addMinion("狼", 1, 1, false);
    actionStaticFunction::checkDie(hero, m);
    EXPECT_FALSE(m->isDying);
    listenEvents();
    kill(m, hero);
    // The second call finds the mark set; had it run, the count below would be 6.
    kill(m, hero);
    EXPECT_EQ(heardOf("quitBattlefield").size(), 3u);  // once, heard by three listeners
}

TEST_F(CheckDie, BossDeathWinsTheBattle) {
    gameParam::timeScale = 3;
    kill(boss, hero);
    EXPECT_TRUE(boss->isDying);
    EXPECT_EQ(field->result(), "战斗胜利");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    EXPECT_EQ(gameParam::timeScale, 1);
    EXPECT_TRUE(played("voice/monster/死亡-人类战士"));
}

TEST_F(CheckDie, TwoRevivalCoinsSaveTheHeroTwice) {
    giveCoins(2);
    ASSERT_EQ(hero->passives()->passiveIcon("复活")->num, 2);
    kill(hero, boss);
    EXPECT_FALSE(hero->isDying);
    EXPECT_EQ(hero->character->hp.Current(), 30);
    EXPECT_EQ(player::treasureList.size(), 1u);
    EXPECT_EQ(hero->character->passiveList.size(), 1u);
    EXPECT_EQ(hero->passives()->passiveIcon("复活")->num, 1);
    // A fresh death: isDying is false again after the revival, or checkDie would skip it.
    kill(hero, boss);
    EXPECT_FALSE(hero->isDying);
    EXPECT_TRUE(player::treasureList.empty());
    EXPECT_TRUE(hero->character->passiveList.empty());
    EXPECT_EQ(field->result(), "");
    kill(hero, boss);
    EXPECT_TRUE(hero->isDying);
    EXPECT_EQ(field->result(), "战斗失败");
}

TEST_F(CheckDie, MinionThatComesBackReturnsToItsSidesDiscardPile) {
    monsterIconUI* phoenix = addMinion("凤凰", 3, 1, true);
    phoenix->character->dieState.setInBattle("重生");
    auto card = dealer::playerMonsterDeck.back();
    monsterIconUI* summoned = addMinion("召唤兽", 3, 1, false);
    summoned->character->dieState.setInBattle("召唤物");
    monsterIconUI* plain = addMinion("士兵", 3, 1, false);
    int seams = 0;
    battleSeams::adjustPosition = [&](monsterField&) { ++seams; };

    kill(phoenix, boss);
    EXPECT_TRUE(dealer::playerMonsterDeck.empty());
    ASSERT_EQ(dealer::heroDropDeck.size(), 1u);
    EXPECT_EQ(dealer::heroDropDeck[0], card);
    kill(summoned, hero);
    kill(plain, hero);
    EXPECT_TRUE(dealer::enemyMonsterDeck.empty());
    EXPECT_TRUE(dealer::bossDropDeck.empty());  // gone for the battle
    EXPECT_TRUE(rows->playerMonsterList.empty());
    EXPECT_TRUE(rows->enemyMonsterList.empty());
    EXPECT_TRUE(playerRow->monsterList.empty());
    EXPECT_EQ(seams, 3);
    // The count starts at 4, as the single kill in DyingMarkComesBeforeAnyEvent leaves 5; the
    // phoenix, on the hero's side, adds nothing.
    EXPECT_EQ(bossControl->dieMonsterNum, 6);  // two enemy minions died
}

TEST_F(CheckDie, KillingAnEnemyIsAnnouncedOnlyAcrossSides) {
    monsterIconUI* a = addMinion("甲", 3, 1, false);
    monsterIconUI* b = addMinion("乙", 3, 1, false);
    listenEvents();
    kill(a, boss);  // its own side
    EXPECT_TRUE(heardOf("killEnemy").empty());
    // a is dead but not yet destroyed, as no frame has run, so it still hears this.
    kill(b, hero);
    EXPECT_EQ(heardOf("killEnemy").size(), 4u);  // hero, boss and the two dying minions hear it
    const battleData* k = nullptr;
    // In the record looked for, the victim is the defender and the killer is the eventObject; the
    // last match is kept.
    for (const auto& r : battleDataRecord::battleDataList)
        if (r.defender.get() == b && r.eventObject.get() == hero) k = &r;
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->attacker.get(), hero);
}

TEST_F(CheckDie, FrontMinionDyingInItsOwnTurnPassesTheTurnOn) {
    std::vector<std::string> turns;
    // stage is read when the seam is called, so each entry also shows that the stage was changed
    // before the turn began.
    battleSeams::bossTurn = [&] { turns.push_back("boss:" + field->stage); };
    battleSeams::heroTurn = [&] { turns.push_back("hero:" + field->stage); };
    battleSeams::monsterTurn = [&](monsterIconUI& m) { turns.push_back("minion:" + m.character->name.str()); };
    // The minion added later stands further forward and acts later, so nobody is left after front
    // and its death leads to the boss, not to back.
    monsterIconUI* back = addMinion("后", 3, 1, true);
    monsterIconUI* front = addMinion("前", 3, 1, true);
    monsterIconUI* enemyFront = addMinion("敌", 3, 1, false);

    field->stage = "友方随从回合";
    field->currentCharacter = front->handle();
    kill(front, boss);
    field->currentCharacter = back->handle();
    kill(back, boss);  // now the front one itself
    field->stage = "敌方随从回合";
    field->currentCharacter = enemyFront->handle();
    kill(enemyFront, hero);
    EXPECT_EQ(turns, (std::vector<std::string>{"boss:敌方首领回合", "boss:敌方首领回合", "hero:勇者回合"}));

    monsterIconUI* first = addMinion("一", 3, 1, true);
    addMinion("二", 3, 1, true);
    turns.clear();
    // This time 二 still has to act after the dying one, so the turn goes to it and not to the
    // boss.
    field->currentCharacter = first->handle();
    kill(first, boss);
    EXPECT_EQ(turns, (std::vector<std::string>{"minion:二"}));
    kill(addMinion("三", 3, 1, true), boss);  // not its turn: the turn stays
    EXPECT_EQ(turns.size(), 1u);
}

// A passive that answers a death at once (here: a listener of quitBattlefield and killEnemy
// that checks the same minion again) must not run the death a second time.
TEST_F(CheckDie, DyingMarkComesBeforeAnyEvent) {
    monsterIconUI* m = addMinion("傀儡", 3, 1, false);
    // With this state a second run would put the card in the drop deck twice.
    m->character->dieState.setInBattle("重生");
    bool seenDying = true;
    passiveControl::eventObserver = [&](passiveControl& l, battleEvent e, int32_t i) {
        // The observer is called for each listener; keeping to the hero gives one repeated check
        // per event.
        if (l.monster.get() != hero) return;
        if (e != battleEvent::killEnemy && e != battleEvent::quitBattlefield) return;
        seenDying = seenDying && m->isDying;
        // In the killEnemy record the dead minion is the defender; in the quitBattlefield record
        // it is the eventObject and there is no defender.
        actionStaticFunction::checkDie(hero, battleDataRecord::find(i)->defender ? battleDataRecord::find(i)->defender.get()
                                                                                 : battleDataRecord::find(i)->eventObject.get());
    };
    kill(m, hero);
    EXPECT_TRUE(seenDying);
    EXPECT_EQ(dealer::bossDropDeck.size(), 1u);  // the card came back once
    EXPECT_EQ(bossControl->dieMonsterNum, 5);
    int quits = 0;
    for (const auto& r : battleDataRecord::battleDataList)
        quits += r.eventObject.get() == m && r.monsterDie && r.defender.get() == nullptr ? 1 : 0;
    EXPECT_EQ(quits, 1);
}

TEST_F(CheckDie, GoldCarrierPaysOutWhenItDies) {
    addBuffRow("额外金钱", "", 0, 0);
    monsterIconUI* m = addMinion("金怪", 3, 1, false);
    m->buffs()->addBuff("额外金钱", 3);
    std::vector<std::string> paid;
    battleSeams::enemyMonsterGoldAward = [&](monsterIconUI& who) { paid.push_back(who.character->name.str()); };
    kill(m, hero);
    EXPECT_EQ(paid, std::vector<std::string>{"金怪"});
}

TEST_F(CheckDie, DeadMinionShowsItsGhostShrinksAndGoesAfterItsLastEvents) {
    monsterIconUI* m = addMinion("骷髅", 3, 1, false);
    auto record = m->character;
    addBuffRow("狂暴", "攻击", 2);
    m->buffs()->addBuff("狂暴", 1);
    engine::Ref<monsterIconUI> handle = m->handle();
    kill(m, hero);
    EXPECT_TRUE(played("voice/monster/死亡-人类战士"));
    EXPECT_NE(enemyRow->gameObject()->findChild("ghost"), nullptr);
    EXPECT_FALSE(m->extra()->enabled());

    listenEvents();
    runFor(0.5f);
    EXPECT_TRUE(handle);  // still there: it keeps hearing events
    EXPECT_NEAR(m->transform().localScale().x, 0.f, 1e-4f);
    // Hero, boss and the dead minion hear it; after the removal only two do, so the total goes
    // from 3 to 5.
    broadcastEvent::turnStartBroadcast(hero);
    EXPECT_EQ(heardOf("turnStart").size(), 3u);
    // 0.5 + 0.45 = 0.95 s, just past the 0.9 s; from here m dangles and only handle and record may
    // be used.
    runFor(0.45f);
    EXPECT_FALSE(handle);  // 0.9 s after its death
    EXPECT_EQ(enemyRow->gameObject()->findChild("ghost"), nullptr);
    EXPECT_EQ(record->atk.Temp(), 0);  // its record went back to its run values
    EXPECT_EQ(record->hp.Current(), 3);
    broadcastEvent::turnStartBroadcast(hero);
    EXPECT_EQ(heardOf("turnStart").size(), 5u);
}

TEST_F(CheckDie, MinionThatComesBackLeavesNoGhost) {
    monsterIconUI* m = addMinion("凤凰", 3, 1, false);
    m->character->dieState.setInBattle("重生");
    kill(m, hero);
    // The ghost is for minions that stay dead; the death voice plays either way.
    EXPECT_EQ(enemyRow->gameObject()->findChild("ghost"), nullptr);
    EXPECT_TRUE(played("voice/monster/死亡-人类战士"));
}

}  // namespace
