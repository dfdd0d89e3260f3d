// Healing up to the maximum and a leader's energy, with the events, texts and sounds they give.
#include <gtest/gtest.h>

#include "game/battle/actionStaticFunction.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

class HealAndEnergy : public battletest::battleFieldTest {};

TEST_F(HealAndEnergy, HealingStopsAtTheMaximumButShowsWhatWasAsked) {
    monsterIconUI* m = addMinion("牧师", 10, 1, true);
    // Basic 10 + temporary 2 make the maximum. From 5, a request of 20 would reach 25 and is cut
    // to 12, a real gain of 7.
    m->character->hp.setTemp(2);  // maximum 12
    m->character->hp.setCurrent(5);
    int32_t before = -1;
    int32_t after = -1;
    passiveControl::eventObserver = [&](passiveControl& l, battleEvent e, int32_t i) {
        if (l.monster.get() == m && e == battleEvent::restoreHP) {
            before = battleDataRecord::find(i)->hpBefore;
            after = battleDataRecord::find(i)->hpAfter;
        }
    };
    auto heal = std::make_shared<achievementData>();
    heal->achievementInfo.type = "玩家回复生命";
    // A goal far above the 20 reported, so the achievement stays open and its count can be read as
    // it is.
    heal->achievementInfo.count = 1000;
    historyAchievement::achievementList = {heal};

    actionStaticFunction::restoreHP(m, 20);
    EXPECT_EQ(m->character->hp.Current(), 12);
    EXPECT_EQ(before, 5);
    EXPECT_EQ(after, 12);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(textOf(texts()[0]), "20");
    EXPECT_EQ(texts()[0]->kind, textColor::green);
    EXPECT_TRUE(played("voice/战斗-加血"));
    EXPECT_EQ(heal->currentCount, 20);  // the request is reported, not the healed amount
}

TEST_F(HealAndEnergy, HealingAGoneCharacterDoesNothing) {
    monsterIconUI* m = addMinion("牧师", 10, 1, true);
    engine::GameObject::destroy(m->gameObject());
    frames(1);
    // Reaches the destroyed minion through its entry in the row's list. The call must stop before
    // it adds a record or a text.
    actionStaticFunction::restoreHP(rows->playerMonsterList.back().get(), 5);
    EXPECT_TRUE(battleDataRecord::battleDataList.empty());
    EXPECT_TRUE(texts().empty());
}

TEST_F(HealAndEnergy, EnergyGainLossAndFloor) {
    int checks = 0;
    // Counts the checks of the hand that follow a change of energy.
    battleSeams::checkHeroHandCard = [&] { ++checks; };
    auto energy = std::make_shared<achievementData>();
    energy->achievementInfo.type = "加能量";
    energy->achievementInfo.count = 1000;
    historyAchievement::achievementList = {energy};
    hero->character->boss.mp.setCurrent(2);
    auto& heard = listenEvents();

    actionStaticFunction::changeMP(heroPanel, 3);
    EXPECT_EQ(hero->character->boss.mp.Current(), 5);
    EXPECT_EQ(heroPanel->mp->text(), "5");
    // One broadcast, heard by the two leaders.
    EXPECT_EQ(heardOf("getMP").size(), 2u);
    const battleData& gain = battleDataRecord::battleDataList.back();
    EXPECT_EQ(gain.mpBefore, 2);
    EXPECT_EQ(gain.mpAfter, 5);
    EXPECT_EQ(gain.eventObject.get(), hero);
    EXPECT_TRUE(played("voice/回能"));
    EXPECT_EQ(checks, 1);
    // kill returns how many tweens it ended, so more than 0 means the pulse was running.
    EXPECT_GT(engine::Tweens::kill(heroPanel->mp->gameObject()), 0);  // the energy pulse

    actionStaticFunction::changeMP(heroPanel, -10);
    EXPECT_EQ(hero->character->boss.mp.Current(), 0);
    // The record holds the floored value: 5 - 10 is stored as 0, not -5.
    EXPECT_EQ(battleDataRecord::battleDataList.back().mpAfter, 0);
    EXPECT_EQ(heardOf("loseMP").size(), 2u);

    heard.clear();
    size_t records = battleDataRecord::battleDataList.size();
    actionStaticFunction::changeMP(heroPanel, 0);
    EXPECT_EQ(battleDataRecord::battleDataList.size(), records);  // raises nothing
    // One check for each of the three calls, so even a change of 0 has the hand looked at again.
    EXPECT_EQ(checks, 3);
    // Only the gain of 3 was reported; the loss of 10 takes nothing off the count.
    EXPECT_EQ(energy->currentCount, 3);
}

TEST_F(HealAndEnergy, BossEnergyAndTheAwakenedHeroAreQuiet) {
    int checks = 0;
    battleSeams::checkHeroHandCard = [&] { ++checks; };
    // The hand belongs to the hero, so energy for the boss neither checks it nor plays the sound.
    actionStaticFunction::changeMP(bossPanel, 4);
    EXPECT_EQ(boss->character->boss.mp.Current(), 4);
    EXPECT_FALSE(played("voice/回能"));
    EXPECT_EQ(checks, 0);

    field->bossAwake = true;
    // With bossAwake set the sound is dropped, but the hand is still checked.
    actionStaticFunction::changeMP(heroPanel, 1);
    EXPECT_FALSE(played("voice/回能"));
    EXPECT_EQ(checks, 1);
}

// The leader's share depends on the kind of damage and the card's share on the record: weapon 4 +
// no card = 4, elemental 3 + 2 = 5, plain 0 + 2 = 2.
TEST_F(HealAndEnergy, DamageBonusByKindAndCard) {
    hero->character->atk.setBasic(4);
    hero->character->boss.magicATK.setBasic(3);
    battleData play;
    play.bCard = std::make_shared<battleCardClass>();
    play.bCard->magic.cardDamage.setBasic(2);
    int32_t spell = battleDataRecord::add(play);
    int32_t plain = battleDataRecord::add();
    // An attack of 9 would show at once if a minion's attack were counted as a bonus.
    monsterIconUI* m = addMinion("狼", 5, 9, true);
    EXPECT_EQ(actionStaticFunction::checkDamageAddition(*hero->character, "武器伤害", plain), 4);
    EXPECT_EQ(actionStaticFunction::checkDamageAddition(*hero->character, "元素伤害", spell), 5);
    EXPECT_EQ(actionStaticFunction::checkDamageAddition(*hero->character, "普通伤害", spell), 2);
    EXPECT_EQ(actionStaticFunction::checkDamageAddition(*m->character, "武器伤害", plain), 0);  // minions add none
}

}  // namespace
