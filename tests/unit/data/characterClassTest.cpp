#include "game/data/characterClass.h"

#include <gtest/gtest.h>

#include "dataFixture.h"
#include "game/data/battleCardClass.h"
#include "game/data/rowLookup.h"

namespace {

using game::battleCardClass;
using game::characterClass;
using game::loadJson;

game::monsterInformation monster(const char* name) { return *game::findRow(loadJson::monsterAll.allMonster, name); }
game::cardInformation card(const char* name) { return *game::findRow(loadJson::cardAll.allCard, name); }

class characterClassTest : public datatest::DataTest {};

TEST_F(characterClassTest, BossFromItsRows) {
    characterClass c;
    c.initialize(monster("石像鬼"), false);
    EXPECT_EQ(c.name, "石像鬼");
    EXPECT_EQ(c.image, "monster/石像鬼");
    EXPECT_EQ(c.birthVoice, "monster/上场-石像鬼");
    EXPECT_EQ(c.hp.Basic(), 100);
    EXPECT_EQ(c.hp.Current(), 100);
    EXPECT_EQ(c.shield.Current(), 5);
    EXPECT_TRUE(c.isBoss);
    EXPECT_FALSE(c.playerTeam);
    EXPECT_EQ(c.head, "monster/bossHead/石像鬼");
    EXPECT_EQ(c.boss.des, "石头做的守卫");
    EXPECT_EQ(c.boss.mp.Current(), 2);
    EXPECT_EQ(c.boss.startCard.Basic(), 3);
    EXPECT_EQ(c.boss.turnEndHandCard.Basic(), 2);  // parameter "首领留牌数" " 2 "
    // Features: "嘲讽" and "重生" switch on, the unknown word does nothing.
    EXPECT_TRUE(c.taunt.OutBattle());
    EXPECT_TRUE(c.taunt.InBattle());
    EXPECT_EQ(c.dieState.OutBattle(), "重生");
    EXPECT_EQ(c.dieState.InBattle(), "重生");
    EXPECT_FALSE(c.immune.OutBattle());
    EXPECT_FALSE(c.charge.OutBattle());
    // "坚韧" is one-only: once; "怒气" is not: twice; a name without a row is skipped.
    ASSERT_EQ(c.passiveList.size(), 3u);
    EXPECT_EQ(c.passiveList[0].name, "坚韧");
    EXPECT_EQ(c.passiveList[1].name, "怒气");
    EXPECT_EQ(c.passiveList[2].name, "怒气");
}

TEST_F(characterClassTest, MinionTakesItsCardPicture) {
    characterClass imp;
    imp.initialize(monster("小鬼"), true);
    EXPECT_EQ(imp.head, "card/monster/小鬼");
    EXPECT_EQ(imp.atkTimes.Current(), 2);
    EXPECT_EQ(imp.sortOrder, 3);
    EXPECT_TRUE(imp.charge.OutBattle());
    EXPECT_EQ(imp.boss.mp.Basic(), 0);

    characterClass skeleton;  // no card row of its name: head stays as it was
    skeleton.head = "旧头像";
    skeleton.initialize(monster("骷髅"), false);
    EXPECT_EQ(skeleton.head, "旧头像");
    EXPECT_EQ(skeleton.dieState.OutBattle(), "召唤物");
}

TEST_F(characterClassTest, BossWithoutBossRowIsReported) {
    game::monsterInformation lost = monster("石像鬼");
    lost.name = "无名之王";
    characterClass c;
    c.initialize(lost, false);
    EXPECT_TRUE(datatest::logged("\"无名之王\" has no boss row"));
    EXPECT_EQ(c.boss.mp.Basic(), 0);
    EXPECT_TRUE(c.head.isNull());
}

// The four resets in the battle's order.
void battleEnd(characterClass& c, bool succeed) {
    c.clearTempAttr();
    c.clearPassiveAttr();
    c.freshCurrentAttr(succeed);
    c.freshFeatureInBattle();
}

TEST_F(characterClassTest, BattleEndReset) {
    characterClass hero;
    hero.initialize(monster("勇者"), true);
    hero.hp.setBasic(30);
    hero.hp.setCurrent(30);
    hero.hp.setPassive(5);
    hero.hp.setCurrent(33);
    hero.clearPassiveAttr();
    EXPECT_EQ(hero.hp.Current(), 28);
    hero.freshCurrentAttr(true);
    EXPECT_EQ(hero.hp.Current(), 28);  // a won battle keeps the wounds

    hero.hp.setPassive(5);
    hero.hp.setCurrent(33);
    battleEnd(hero, false);
    EXPECT_EQ(hero.hp.Current(), 30);  // a lost battle refills

    hero.hp.setCurrent(-4);
    battleEnd(hero, true);
    EXPECT_EQ(hero.hp.Current(), 1);  // at least 1 hit point

    // Bonuses go, running values refill, features return to their run values.
    hero.atk.setTemp(4);
    hero.boss.magicATK.setPassive(2);
    hero.boss.mp.setCurrent(0);
    hero.shield.setCurrent(9);
    hero.huntBoss.setInBattle(true);
    hero.dieState.setInBattle("重生");
    battleEnd(hero, true);
    EXPECT_EQ(hero.atk.Temp(), 0);
    EXPECT_EQ(hero.atk.Current(), hero.atk.Basic());
    EXPECT_EQ(hero.boss.magicATK.Passive(), 0);
    EXPECT_EQ(hero.boss.magicATK.Current(), 1);
    EXPECT_EQ(hero.boss.mp.Current(), 3);
    EXPECT_EQ(hero.shield.Current(), 0);
    EXPECT_FALSE(hero.huntBoss.InBattle());
    EXPECT_EQ(hero.dieState.InBattle(), "普通");

    characterClass boss;  // any other character refills its hit points even after a win
    boss.initialize(monster("石像鬼"), false);
    boss.hp.setCurrent(3);
    boss.taunt.setInBattle(false);
    battleEnd(boss, true);
    EXPECT_EQ(boss.hp.Current(), 100);
    EXPECT_TRUE(boss.taunt.InBattle());

    characterClass minion;  // a minion's leader values are not touched
    minion.initialize(monster("小鬼"), true);
    minion.boss.drawCard.setTemp(2);
    minion.clearTempAttr();
    EXPECT_EQ(minion.boss.drawCard.Temp(), 2);
}

TEST_F(characterClassTest, SpellData) {
    battleCardClass fire;
    fire.initialize(card("火球术"), nullptr);
    EXPECT_EQ(fire.magic.returnToHand, 20);
    EXPECT_EQ(fire.magic.afterDiscard.OutBattle(), "返回");  // "消耗" then "返回": the later wins
    EXPECT_EQ(fire.magic.targetType, "敌方目标");
    EXPECT_TRUE(fire.magic.needTarget);

    battleCardClass blast;
    blast.initialize(card("炎爆"), nullptr);
    EXPECT_EQ(blast.magic.targetType, "敌方首领");
    EXPECT_FALSE(blast.magic.needTarget);
    EXPECT_EQ(blast.magic.afterDiscard.InBattle(), "临时");

    battleCardClass ice;  // the first name has no action row: passed over, so no first target
    ice.initialize(card("冰锥"), nullptr);
    EXPECT_TRUE(ice.magic.startInHand);
    EXPECT_TRUE(ice.magic.notDrop);
    EXPECT_EQ(ice.magic.targetType, "");
    EXPECT_FALSE(ice.magic.needTarget);
}

TEST_F(characterClassTest, CardsAndTheirCopies) {
    auto hero = std::make_shared<characterClass>();
    hero->initialize(monster("勇者"), true);
    battleCardClass imp;
    imp.initialize(card("小鬼"), hero);
    EXPECT_EQ(imp.cardEnergy.Basic(), -2);
    EXPECT_EQ(imp.cardEnergy.Current(), -2);
    EXPECT_EQ(imp.monster->name, "小鬼");
    EXPECT_TRUE(imp.monster->playerTeam);
    EXPECT_EQ(imp.owner, hero);
    ASSERT_EQ(imp.enchantmentList.size(), 4u);
    EXPECT_EQ(imp.enchantmentList[0], "空");
    EXPECT_EQ(imp.enchantmentList[1], "空");
    EXPECT_EQ(imp.enchantmentList[2], "未解锁");
    EXPECT_EQ(imp.enchantmentList[3], "未解锁");
    EXPECT_FALSE(imp.fuseCard);

    imp.enchantmentList[2] = "锋利";
    imp.fuseCard = card("火球术");
    battleCardClass copy(imp);
    copy.monster->hp.setCurrent(1);
    copy.card.energy = -7;
    copy.fuseCard->name = "改名";
    EXPECT_EQ(imp.monster->hp.Current(), 10);  // its own minion body
    EXPECT_EQ(imp.card.energy, -2);
    EXPECT_EQ(imp.fuseCard->name, "火球术");
    EXPECT_EQ(copy.owner, imp.owner);  // the same owner record
    EXPECT_EQ(copy.enchantmentList[2], "锋利");

    battleCardClass enemyImp;  // a boss-owned card gets an enemy-side body
    auto boss = std::make_shared<characterClass>();
    enemyImp.initialize(card("小鬼"), boss);
    EXPECT_FALSE(enemyImp.monster->playerTeam);
    battleCardClass reward;  // no owner: the player's side
    reward.initialize(card("小鬼"), nullptr);
    EXPECT_TRUE(reward.monster->playerTeam);
    EXPECT_FALSE(reward.owner);

    characterClass body(*hero);  // a deep character copy
    body.passiveList.push_back(loadJson::passiveAll.allPassive[0]);
    body.boss.mp.setBasic(9);
    EXPECT_TRUE(hero->passiveList.empty());
    EXPECT_EQ(hero->boss.mp.Basic(), 3);
}

}  // namespace
