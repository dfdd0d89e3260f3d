// Shipped rows whose card text was once not what they did on the field, each played out with the
// shipped tables: a guard dog that strikes the attacker, a lookout that answers every attack on
// its side, a steal from the hero alone, an echo that repeats only the 施法 passives, heavy
// armour that leaves at least 1, a boss's unsettling that lands on the hero's next hand, a
// charge order that brings a 民兵 and sends the minions past the enemy's front at its boss, a
// sacrifice that gives the minion's life back as armour, a rally that raises a minion and fires
// its battlecry again, a war drum and a call that draw, a retreat that gives a called militia back
// as its minion card, a militia muster that calls two while the row has room, iron armour whose
// thorns outlast the turn, the poison and blade spells of the shadow profession, the free thrown stone and venom
// that also draw, and the inspiration conversion that adds a stack of its own.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Resources.h"
#include "game/battle/broadcastEvent.h"
#include "game/data/cardExcel.h"
#include "game/data/textHelper.h"
#include "scene/battle/cardKeywordsFixture.h"

using namespace game;

namespace {

class CardTextRows : public battletest::cardKeywordsTest {
protected:
    void SetUp() override {
        cardKeywordsTest::SetUp();
        engine::Resources::setRoot(TEST_ASSETS_DIR);
        std::vector<std::string> problems;
        loadJson::loadjson(&problems, true);
        ASSERT_TRUE(problems.empty());
        gameParam::initialize();
        player::playerCharacter->hp.setBasic(500);
        levelProgress::bossCharacter->hp.setBasic(500);
    }
    static passiveInformation shippedPassive(const std::string& name) {
        for (const auto& p : loadJson::passiveAll.allPassive)
            if (p.name == name) return p;
        ADD_FAILURE() << "no passive " << name;
        return {};
    }
    static std::string spellActions(const std::string& card) {
        for (const auto& m : loadJson::cardAll.allMagic)
            if (m.name == card) return m.actionList.str();
        ADD_FAILURE() << "no spell " << card;
        return {};
    }
    // Runs each action row of a spell's list as `actor`'s, on one record.
    void castAs(monsterIconUI* actor, const std::string& card, int32_t index) {
        for (const auto& name : textHelper::splitList(spellActions(card))) {
            bool found = false;
            for (const auto& row : loadJson::actionAll.allAction)
                if (row.name == name) {
                    run(actor, row, index);
                    found = true;
                    break;
                }
            EXPECT_TRUE(found) << name;
        }
        frames(60);
    }
    void attackWith(monsterIconUI* attacker, monsterIconUI* target, bool counterAllowed) {
        attacker->actions()->attack(target, counterAllowed ? actionControl::paramList{}
                                                           : actionControl::paramList{"false", "", "", ""});
        frames(60);
    }
};

TEST_F(CardTextRows, GuardDogHitsWhoeverAttackedAnotherFriend) {
    monsterIconUI* friendMinion = addMinion("甲", 20, 1, true);
    monsterIconUI* dog = addMinion("忠犬", 10, 2, true);
    givePassive(dog, shippedPassive("护主"));
    monsterIconUI* wolf = addMinion("狼", 20, 3, false);

    attackWith(wolf, friendMinion, true);
    EXPECT_EQ(wolf->character->hp.Current(), 18);
    EXPECT_EQ(friendMinion->character->hp.Current(), 17);  // the wolf's bite only
    attackWith(wolf, friendMinion, false);                 // an attack that allows no counter
    EXPECT_EQ(wolf->character->hp.Current(), 16);
    EXPECT_EQ(friendMinion->character->hp.Current(), 14);
    attackWith(wolf, dog, true);  // the dog guards the others, not itself
    EXPECT_EQ(wolf->character->hp.Current(), 16);
    EXPECT_EQ(dog->character->hp.Current(), 7);
}

TEST_F(CardTextRows, LookoutArmoursTheHeroForEveryAttackOnItsSide) {
    monsterIconUI* friendMinion = addMinion("甲", 20, 1, true);
    monsterIconUI* lookout = addMinion("哨卫", 20, 2, true);
    givePassive(lookout, shippedPassive("警哨"));
    monsterIconUI* wolf = addMinion("狼", 40, 3, false);

    attackWith(wolf, friendMinion, false);
    EXPECT_EQ(hero->character->shield.Current(), 1);
    attackWith(wolf, lookout, true);
    EXPECT_EQ(hero->character->shield.Current(), 2);
    attackWith(friendMinion, wolf, true);  // an attack on the other side
    EXPECT_EQ(hero->character->shield.Current(), 2);
}

TEST_F(CardTextRows, DrainTakesTheHerosStrengthOnly) {
    monsterIconUI* friendMinion = addMinion("甲", 20, 1, true);
    monsterIconUI* bossMinion = addMinion("乙", 20, 1, false);
    hero->buffs()->addBuff("强化", 3);
    friendMinion->buffs()->addBuff("强化", 2);
    bossMinion->buffs()->addBuff("强化", 1);

    castAs(boss, "汲取", battleDataRecord::add());
    EXPECT_EQ(boss->buffs()->buffNum("强化"), 3);
    EXPECT_FALSE(hero->buffs()->haveBuff("强化"));
    EXPECT_EQ(friendMinion->buffs()->buffNum("强化"), 2);
    EXPECT_EQ(bossMinion->buffs()->buffNum("强化"), 1);
}

TEST_F(CardTextRows, EchoFiresTheSpellcastPassivesOnceMoreAndNothingElse) {
    monsterIconUI* friendMinion = addMinion("学徒", 20, 1, true);
    givePassive(hero, shippedPassive("法力虹吸"));          // 施法: the hero gains 2 armour
    givePassive(friendMinion, shippedPassive("法力虹吸"));  // and once more from the minion
    givePassive(hero, shippedPassive("共鸣"));              // any spell: +1 attack
    givePassive(boss, shippedPassive("以牙还牙"));          // any hero spell: 1 damage to the hero
    const int atk = hero->character->atk.Current();
    const int hp = hero->character->hp.Current();

    battleData played;
    played.eventObject = hero->handle();
    played.bCard = spell("回响", true, 1);
    castAs(hero, "回响", battleDataRecord::add(std::move(played)));
    EXPECT_EQ(hero->character->shield.Current(), 4);
    EXPECT_EQ(hero->character->atk.Current(), atk);
    EXPECT_EQ(hero->character->hp.Current(), hp);
}

TEST_F(CardTextRows, HeavyArmourTakesTwoOffEachHitButLeavesOne) {
    givePassive(hero, shippedPassive("重铠"));
    struct hitCase {
        int damage, lost;
    };
    for (const hitCase& c : {hitCase{1, 1}, hitCase{2, 1}, hitCase{3, 1}, hitCase{5, 3}}) {
        const int before = hero->character->hp.Current();
        run(boss, battletest::actionRow("打", "普通伤害", "敌方首领", {std::to_string(c.damage)}));
        EXPECT_EQ(before - hero->character->hp.Current(), c.lost) << c.damage;
    }
}

TEST_F(CardTextRows, UnsettlingCostsTheHeroOneCardOfItsNextHand) {
    castAs(boss, "扰乱心神", battleDataRecord::add());
    EXPECT_EQ(hero->buffs()->buffNum("扰乱"), 1);
    EXPECT_TRUE(heroHand->cardList.empty());  // nothing to lose while the boss plays it

    // The hero's turn: its start, then the draw.
    for (int turn = 0; turn < 2; ++turn) {
        broadcastEvent::turnStartBroadcast(hero);
        for (int i = 0; i < 5; ++i) heroHand->addCard(spell("牌" + std::to_string(turn) + std::to_string(i), true));
        frames(60);
    }
    EXPECT_EQ(heroHand->cardList.size(), 9u);  // one of the first hand went, none of the second
    EXPECT_EQ(dealer::heroDropDeck.size(), 1u);
    EXPECT_FALSE(hero->buffs()->haveBuff("扰乱"));
}

TEST_F(CardTextRows, ChargeOrderSendsEveryFriendlyMinionAtTheBoss) {
    addMinion("甲", 20, 2, true);
    addMinion("乙", 20, 3, true);
    monsterIconUI* front = addMinion("丙", 20, 1, false);  // would take a plain attack
    const int bossHp = boss->character->hp.Current();

    // The order brings a 民兵 (2 攻击) that charges with the others.
    castAs(hero, "冲锋号令", battleDataRecord::add());
    frames(240);
    EXPECT_EQ(monsterControl::minions(true).size(), 3u);
    EXPECT_EQ(bossHp - boss->character->hp.Current(), 7);
    EXPECT_EQ(front->character->hp.Current(), 20);
}

TEST_F(CardTextRows, SacrificeTurnsTheMinionsLifeIntoArmourAndDraws) {
    monsterIconUI* victim = addMinion("甲", 5, 2, true);
    monsterIconUI* other = addMinion("乙", 9, 1, true);
    dealer::heroDrawDeck = {spell("一", true), spell("二", true), spell("三", true)};
    const int armour = hero->character->shield.Current();

    hero->actions()->friendTarget = victim->handle();
    castAs(hero, "献祭", battleDataRecord::add());
    const std::vector<monsterIconUI*> friends = monsterControl::minions(true);
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends.front(), other);
    EXPECT_EQ(hero->character->shield.Current(), armour + 5);
    EXPECT_EQ(heroHand->cardList.size(), 2u);
}

TEST_F(CardTextRows, RallyRaisesAMinionAndFiresItsBattlecryAgain) {
    monsterIconUI* spearman = addMinion("甲", 4, 3, true);
    givePassive(spearman, shippedPassive("投矛"));  // 战吼: 2 damage to a random enemy minion
    monsterIconUI* foe = addMinion("乙", 20, 1, false);
    dealer::heroDrawDeck = {spell("一", true), spell("二", true)};

    hero->actions()->friendTarget = spearman->handle();
    castAs(hero, "重振旗鼓", battleDataRecord::add());
    EXPECT_EQ(spearman->character->atk.Current(), 4);
    EXPECT_EQ(spearman->character->hp.Current(), 5);
    EXPECT_EQ(foe->character->hp.Current(), 18);
    EXPECT_EQ(heroHand->cardList.size(), 1u);
}

TEST_F(CardTextRows, WarDrumRaisesEveryFriendlyMinionAndDraws) {
    monsterIconUI* a = addMinion("甲", 5, 1, true);
    monsterIconUI* b = addMinion("乙", 5, 3, true);
    dealer::heroDrawDeck = {spell("一", true), spell("二", true)};

    castAs(hero, "战鼓", battleDataRecord::add());
    EXPECT_EQ(a->character->atk.Current(), 2);
    EXPECT_EQ(b->character->atk.Current(), 4);
    EXPECT_EQ(heroHand->cardList.size(), 1u);
}

TEST_F(CardTextRows, CallDrawsWhileItsMilitiaLeavesTheRowUnderFour) {
    struct callCase {
        int before;  // friendly minions before the call
        size_t drawn;
    };
    for (const callCase& c : {callCase{0, 1}, callCase{2, 1}, callCase{3, 0}}) {
        SCOPED_TRACE(c.before);
        SetUp();
        for (int i = 0; i < c.before; ++i) addMinion("兵" + std::to_string(i), 5, 1, true);
        dealer::heroDrawDeck = {spell("一", true), spell("二", true)};
        castAs(hero, "征召", battleDataRecord::add());
        EXPECT_EQ(monsterControl::minions(true).size(), static_cast<size_t>(c.before + 1));
        EXPECT_EQ(heroHand->cardList.size(), c.drawn);
        TearDown();
    }
    SetUp();
}

TEST_F(CardTextRows, RetreatGivesACalledMilitiaBackAsItsMinionCard) {
    castAs(hero, "征召", battleDataRecord::add());
    ASSERT_EQ(monsterControl::minions(true).size(), 1u);
    monsterIconUI* militia = monsterControl::minions(true).front();
    ASSERT_EQ(militia->character->name.str(), "民兵");
    const size_t hand = heroHand->cardList.size();
    hero->actions()->friendTarget = militia->handle();
    castAs(hero, "撤退", battleDataRecord::add());
    EXPECT_TRUE(monsterControl::minions(true).empty());
    const auto cards = cardPiles::hand(true);
    ASSERT_EQ(cards.size(), hand + 1);
    const card& back = cards.back();
    EXPECT_EQ(back->card.name, "民兵");
    EXPECT_EQ(back->card.type, "随从");
    EXPECT_EQ(back->cardEnergy.Current(), 0);  // one energy, less the one 撤退 takes off
    ASSERT_TRUE(back->monster);
    EXPECT_EQ(back->monster->atk.Current(), 2);
    EXPECT_EQ(back->monster->hp.Current(), 3);
}

TEST_F(CardTextRows, MilitiaCardCallsTwoMilitiaWhileRoomLasts) {
    struct militiaCase {
        int before;  // friendly minions before the card
        size_t after;
    };
    for (const militiaCase& c : {militiaCase{0, 2}, militiaCase{monsterControl::maxMinions() - 1, size_t(monsterControl::maxMinions())}}) {
        SCOPED_TRACE(c.before);
        SetUp();
        for (int i = 0; i < c.before; ++i) addMinion("兵" + std::to_string(i), 5, 1, true);
        castAs(hero, "民兵集结", battleDataRecord::add());
        const auto row = monsterControl::minions(true);
        ASSERT_EQ(row.size(), c.after);
        int militia = 0;
        for (monsterIconUI* m : row)
            if (m->character->name.str() == "民兵") {
                ++militia;
                EXPECT_EQ(m->character->atk.Current(), 2);
                EXPECT_EQ(m->character->hp.Current(), 3);
            }
        EXPECT_EQ(militia, static_cast<int>(c.after) - c.before);
        TearDown();
    }
    SetUp();
}

TEST_F(CardTextRows, IronArmourGivesArmourAndAThornForTheBattle) {
    const int thorns = hero->character->thorny.Current();
    castAs(hero, "铁甲术", battleDataRecord::add());
    EXPECT_EQ(hero->character->shield.Current(), 11);
    EXPECT_EQ(hero->character->thorny.Current(), thorns + 1);

    monsterIconUI* wolf = addMinion("狼", 20, 3, false);
    attackWith(wolf, hero, true);
    EXPECT_EQ(wolf->character->hp.Current(), 20 - (thorns + 1));
    EXPECT_EQ(hero->character->shield.Current(), 8);
}

TEST_F(CardTextRows, PoisonSpellsDoubleOrGatherTheStacksAndDraw) {
    monsterIconUI* bossMinion = addMinion("乙", 20, 1, false);
    monsterIconUI* friendMinion = addMinion("甲", 20, 1, true);
    dealer::heroDrawDeck = {spell("一", true), spell("二", true)};

    boss->buffs()->addBuff("中毒", 3);
    castAs(hero, "剧毒爆发", battleDataRecord::add());
    EXPECT_EQ(boss->buffs()->buffNum("中毒"), 6);
    EXPECT_EQ(heroHand->cardList.size(), 1u);

    // The gathering takes every other character's stacks, the target first getting two of its own.
    bossMinion->buffs()->addBuff("中毒", 4);
    friendMinion->buffs()->addBuff("中毒", 1);
    castAs(hero, "毒素汇聚", battleDataRecord::add());
    EXPECT_EQ(boss->buffs()->buffNum("中毒"), 13);
    EXPECT_FALSE(bossMinion->buffs()->haveBuff("中毒"));
    EXPECT_FALSE(friendMinion->buffs()->haveBuff("中毒"));
    EXPECT_EQ(heroHand->cardList.size(), 2u);
}

TEST_F(CardTextRows, BlightBuildLaysAStackOnTheBossAtTheHerosTurnEnd) {
    givePassive(hero, shippedPassive("毒爆"));
    boss->buffs()->addBuff("中毒", 2);
    const int hp = boss->character->hp.Current();
    broadcastEvent::turnEndBroadcast(hero);
    frames(60);
    EXPECT_EQ(boss->buffs()->buffNum("中毒"), 3);
    EXPECT_EQ(boss->character->hp.Current(), hp);  // a stack more, no extra tick
}

TEST_F(CardTextRows, BladeSpellsReachTheRowsTheirTextsName) {
    monsterIconUI* back = addMinion("后", 30, 1, false);
    monsterIconUI* front = addMinion("前", 30, 1, false);
    dealer::heroDrawDeck = {spell("一", true), spell("二", true)};
    const int heroAtk = hero->character->atk.Current();

    castAs(hero, "飞刀", battleDataRecord::add());
    EXPECT_EQ(front->character->hp.Current(), 24);
    EXPECT_EQ(back->character->hp.Current(), 30);
    EXPECT_EQ(heroHand->cardList.size(), 1u);

    castAs(hero, "背刺", battleDataRecord::add());
    EXPECT_EQ(back->character->hp.Current(), 30 - 6 - heroAtk);
    EXPECT_EQ(back->buffs()->buffNum("流血"), 2);
    EXPECT_FALSE(front->buffs()->haveBuff("流血"));

    // The step into the shadows may cover the hero itself.
    hero->actions()->friendTarget = hero->handle();
    castAs(hero, "暗影步", battleDataRecord::add());
    EXPECT_TRUE(hero->buffs()->haveBuff("隐匿"));
    EXPECT_EQ(heroHand->cardList.size(), 2u);
}

TEST_F(CardTextRows, FreeTricksHitOrPoisonAndDraw) {
    dealer::heroDrawDeck = {spell("一", true), spell("二", true)};
    const int hp = boss->character->hp.Current();
    castAs(hero, "投石", battleDataRecord::add());
    EXPECT_EQ(hp - boss->character->hp.Current(), 3);
    EXPECT_EQ(heroHand->cardList.size(), 1u);

    monsterIconUI* minion = addMinion("乙", 20, 1, false);
    castAs(hero, "淬毒", battleDataRecord::add());
    EXPECT_EQ(minion->buffs()->buffNum("中毒"), 2);
    EXPECT_FALSE(boss->buffs()->haveBuff("中毒"));
    EXPECT_EQ(heroHand->cardList.size(), 2u);
}

TEST_F(CardTextRows, InspirationConversionAddsAStackAndTurnsEveryStackIntoEnergy) {
    hero->buffs()->addBuff("灵感", 2);
    hero->character->boss.mp.setCurrent(0);
    castAs(hero, "灵能转换", battleDataRecord::add());
    EXPECT_EQ(hero->character->boss.mp.Current(), 3);
    EXPECT_FALSE(hero->buffs()->haveBuff("灵感"));
}

TEST_F(CardTextRows, CommandLegendsStandInFrontOfTheHero) {
    for (const char* name : {"铁卫统领", "战争统帅"}) {
        SCOPED_TRACE(name);
        const size_t before = monsterControl::minions(true).size();
        ASSERT_TRUE(act(hero, "召唤随从", hero, {name}));
        frames(60);
        const std::vector<monsterIconUI*> friends = monsterControl::minions(true);
        ASSERT_EQ(friends.size(), before + 1);
        bool found = false;
        for (monsterIconUI* m : friends)
            if (m->character->name.str() == name) {
                found = true;
                EXPECT_TRUE(m->character->taunt.InBattle());
            }
        EXPECT_TRUE(found);
    }
}

}  // namespace
