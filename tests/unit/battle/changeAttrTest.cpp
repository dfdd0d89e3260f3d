// Attributes by name and layer, with the clamps of "生命" and "留牌", the run reset after a
// battle, and the report of the hero's attribute changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/battle/actionStaticFunction.h"
#include "game/data/battleCardClass.h"
#include "game/data/dataSeams.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/player.h"

using game::actionStaticFunction;
using game::characterClass;

namespace {

// A plain copy of an attribute's numbers, so one comparison covers the changed layer, the
// untouched ones and the current value.
struct layers {
    int basic, passive, temp, current;
};

layers of(const game::attrClass& a) { return {a.Basic(), a.Passive(), a.Temp(), a.Current()}; }
// This kind of attribute has only a basic and a current value; the missing layers read 0 so that
// both kinds fit the same table.
layers of(const game::attrClass2& a) { return {a.Basic(), 0, 0, a.Current()}; }

bool operator==(const layers& a, const layers& b) {
    return a.basic == b.basic && a.passive == b.passive && a.temp == b.temp && a.current == b.current;
}
// Lets a failed comparison print the four numbers in the order basic, passive, temporary, current.
std::ostream& operator<<(std::ostream& os, const layers& l) {
    return os << "{" << l.basic << ", " << l.passive << ", " << l.temp << ", " << l.current << "}";
}

// A character with hit points 10 (temporary 5, so 15 running), attack 4, "留牌" 2.
characterClass sample() {
    characterClass c;
    c.hp.setBasic(10);
    // Setting a layer moves the current value along with it, so 10 basic plus 5 temporary gives 15
    // without setting it.
    c.hp.setTemp(5);
    c.atk.setBasic(4);
    c.shield.setBasic(3);
    c.boss.turnEndHandCard.setBasic(2);
    c.boss.mp.setBasic(3);
    return c;
}

// One call of the rule and the state it must leave; read picks the attribute to compare, which
// need not be the one a bad word names.
struct attrCase {
    const char* attr;
    const char* layer;
    int value;
    layers expected;
    layers (*read)(const characterClass&);
};

layers hpOf(const characterClass& c) { return of(c.hp); }
layers atkOf(const characterClass& c) { return of(c.atk); }
layers shieldOf(const characterClass& c) { return of(c.shield); }
layers keepOf(const characterClass& c) { return of(c.boss.turnEndHandCard); }
layers mpOf(const characterClass& c) { return of(c.boss.mp); }
layers spellOf(const characterClass& c) { return of(c.boss.magicATK); }

// A clamp moves the current value by what the layer really changed, not by the amount asked. For
// "生命" basic, 10 - 20 is held at 1, a change of -9, so current goes from 15 to 6. For "留牌" the
// floor is 0: basic 2 - 5 is held at 0 and current falls by 2. A layer word that the attribute
// does not have leaves it untouched.
TEST(ChangeAttr, LayersAndClamps) {
    const attrCase cases[] = {
        // The changed "生命" layer never stays at 0 or below: it is set to 1 (current moves too).
        {"生命", "临时", -5, {10, 0, 1, 11}, hpOf},
        {"生命", "基础", -20, {1, 0, 5, 6}, hpOf},
        {"生命", "被动", -3, {10, 1, 5, 16}, hpOf},
        {"生命", "被动", 4, {10, 4, 5, 19}, hpOf},
        {"生命", "当前", -3, {10, 0, 5, 15}, hpOf},  // not a layer of "生命"
        {"攻击", "当前", 3, {4, 0, 0, 7}, atkOf},
        {"攻击", "临时", -6, {4, 0, -6, -2}, atkOf},  // no clamp on attack
        {"初始护甲", "基础", 2, {5, 0, 0, 5}, shieldOf},
        {"初始护甲", "当前", 2, {3, 0, 0, 3}, shieldOf},
        {"初始能量", "当前", -1, {3, 0, 0, 2}, mpOf},
        {"法强", "被动", 2, {0, 2, 0, 2}, spellOf},
        {"留牌", "基础", -5, {0, 0, 0, 0}, keepOf},  // basic held at 0, current moved with it
        {"留牌", "当前", -5, {2, 0, 0, 0}, keepOf},
        {"留牌", "当前", 1, {2, 0, 0, 3}, keepOf},
        {"攻击", "永久", 5, {4, 0, 0, 4}, atkOf},  // unknown layer word
    };
    for (const auto& tc : cases) {
        // A fresh character per row, so rows do not add up and can be moved or removed freely.
        characterClass c = sample();
        actionStaticFunction::changeAttr(c, tc.attr, tc.layer, tc.value);
        EXPECT_EQ(tc.read(c), tc.expected) << tc.attr << " " << tc.layer << " " << tc.value;
    }
}

TEST(ChangeAttr, UnknownAttributeChangesNothing) {
    characterClass c = sample();
    actionStaticFunction::changeAttr(c, "魅力", "基础", 5);
    EXPECT_EQ(of(c.hp), (layers{10, 0, 5, 15}));
    EXPECT_EQ(of(c.atk), (layers{4, 0, 0, 4}));
}

// Holding the layer at 1 without correcting the current value would leave 10 where basic plus
// temporary is 11.
TEST(ChangeAttr, ClampedHitPointsStayDerivedFromTheirLayers) {
    // A character with a temporary layer of 5: -5 leaves the layer at 1 and the current value
    // 4 lower than before.
    characterClass c = sample();
    int before = c.hp.Current();
    actionStaticFunction::changeAttr(c, "生命", "临时", -5);
    EXPECT_EQ(c.hp.Temp(), 1);
    EXPECT_EQ(c.hp.Current(), before - 4);
}

// The report carries the attribute's resulting current value and not the change: attack 4 + 5 is
// reported as 9. Only a character with both isBoss and playerTeam set reports, so the minion's
// equal change leaves the count at 0.
TEST(ChangeAttr, HeroChangesAreReportedWithTheValueTheRulesName) {
    game::historyAchievement::resetDefaults();
    auto attack = std::make_shared<game::achievementData>();
    attack->achievementInfo.type = "勇者属性";
    attack->achievementInfo.paramList[0] = "攻击";
    attack->achievementInfo.count = 1000;
    // A separate copy, so giving it another attribute name leaves the attack entry as it is.
    auto armour = std::make_shared<game::achievementData>(*attack);
    armour->achievementInfo.paramList[0] = "初始护甲";
    // Starts at 7 so that a reported 0 can be told from no report at all.
    armour->currentCount = 7;
    game::historyAchievement::achievementList = {attack, armour};

    characterClass minion = sample();
    actionStaticFunction::changeAttr(minion, "攻击", "被动", 5);
    EXPECT_EQ(attack->currentCount, 0);  // only the hero reports

    characterClass hero = sample();
    hero.isBoss = hero.playerTeam = true;
    actionStaticFunction::changeAttr(hero, "攻击", "被动", 5);
    EXPECT_EQ(attack->currentCount, 9);
    actionStaticFunction::changeAttr(hero, "初始护甲", "基础", 5);
    EXPECT_EQ(armour->currentCount, 0);  // armour reports 0
    // The achievement list is shared state, so the two test entries must not stay in it for later
    // tests.
    game::historyAchievement::resetDefaults();
}

TEST(ChangeAttr, RunStateReachesTheRuleThroughItsSeam) {
    // Emptied first, so the call below can reach the rule only if installSeams put it there; 4 + 2
    // = 6 then shows it ran.
    game::dataSeams::changeAttr = nullptr;
    actionStaticFunction::installSeams();
    characterClass c = sample();
    game::dataSeams::callChangeAttr(c, "攻击", "基础", 2);
    EXPECT_EQ(c.atk.Basic(), 6);
    game::dataSeams::changeAttr = nullptr;
}

// Dirties both characters and four cards with battle values, then clears. Layers that last only
// for the battle must go to 0 while the basic values stay, and current values are worked out again
// from those.
TEST(ClearBattleData, BothSidesAndEveryDeckCardGoBackToTheirRunValues) {
    game::player::resetDefaults();
    game::levelProgress::resetDefaults();
    auto hero = std::make_shared<characterClass>();
    hero->isBoss = hero->playerTeam = true;
    hero->hp.setBasic(10);
    // Must come after setBasic, which moves the current value and would undo the wound.
    hero->hp.setCurrent(4);  // wounded
    hero->atk.setBasic(4);
    hero->atk.setTemp(3);
    hero->swipe.setInBattle(true);
    hero->tempPassiveList.resize(2);
    game::player::playerCharacter = hero;
    auto boss = std::make_shared<characterClass>(sample());
    boss->isBoss = true;
    // The boss is wounded as well, to show that it is refilled to its basic 10 even when the hero
    // keeps its wounds.
    boss->hp.setCurrent(1);
    boss->boss.magicATK.setTemp(4);
    game::levelProgress::bossCharacter = boss;

    auto minionCard = std::make_shared<game::battleCardClass>();
    minionCard->card.type = "随从";
    // Card energy is negative for a cost: -2 and -1 make -3 during battle, and clearing leaves the
    // basic -2.
    minionCard->cardEnergy.setBasic(-2);
    minionCard->cardEnergy.setTemp(-1);
    minionCard->monster = std::make_shared<characterClass>(sample());
    minionCard->monster->atk.setPassive(5);
    minionCard->monster->dieState.setInBattle("重生");
    minionCard->monster->tempPassiveList.resize(1);
    auto spellCard = std::make_shared<game::battleCardClass>();
    spellCard->card.type = "法术";
    spellCard->cardEnergy.setBasic(-1);
    spellCard->cardEnergy.setPassive(3);  // would give energy: current goes back to 0 at most
    spellCard->magic.cardDamage.setBasic(2);
    spellCard->magic.cardDamage.setPassive(4);
    // The value outside battle is what clearing restores. The minion's dieState above gets only a
    // battle value, so it falls back to "普通" instead.
    spellCard->magic.afterDiscard.setOutBattle("消耗");
    spellCard->magic.afterDiscard.setInBattle("普通");
    auto freeCard = std::make_shared<game::battleCardClass>();
    freeCard->card.type = "法术";
    // A positive basic value would hand out energy, so after clearing its current value is held at
    // 0 and not 1.
    freeCard->cardEnergy.setBasic(1);
    game::player::deck = {minionCard, spellCard, freeCard};
    auto bossCard = std::make_shared<game::battleCardClass>();
    bossCard->card.type = "随从";
    // Used without being assigned here, so a new card must come with a monster of its own.
    bossCard->monster->hp.setBasic(6);
    bossCard->monster->hp.setCurrent(2);
    game::levelProgress::bossDeck = {bossCard};

    actionStaticFunction::clearBattleData(true);

    EXPECT_EQ(of(hero->hp), (layers{10, 0, 0, 4}));  // a won battle: the hero keeps its wounds
    EXPECT_EQ(of(hero->atk), (layers{4, 0, 0, 4}));
    EXPECT_FALSE(hero->swipe.InBattle());
    EXPECT_TRUE(hero->tempPassiveList.empty());
    EXPECT_EQ(of(boss->hp), (layers{10, 0, 0, 10}));
    EXPECT_EQ(of(boss->boss.magicATK), (layers{0, 0, 0, 0}));
    EXPECT_EQ(of(minionCard->cardEnergy), (layers{-2, 0, 0, -2}));
    EXPECT_EQ(of(minionCard->monster->atk), (layers{4, 0, 0, 4}));
    EXPECT_EQ(minionCard->monster->dieState.InBattle(), "普通");
    EXPECT_TRUE(minionCard->monster->tempPassiveList.empty());
    EXPECT_EQ(of(spellCard->cardEnergy), (layers{-1, 0, 0, -1}));
    // Passive damage of 4 had raised the card to 6; only the basic 2 is left.
    EXPECT_EQ(of(spellCard->magic.cardDamage), (layers{2, 0, 0, 2}));
    EXPECT_EQ(spellCard->magic.afterDiscard.InBattle(), "消耗");
    EXPECT_EQ(freeCard->cardEnergy.Current(), 0);
    EXPECT_EQ(bossCard->monster->hp.Current(), 6);

    // Wounds the hero again, so the full 10 below comes from the second call and its false
    // argument.
    hero->hp.setCurrent(4);
    actionStaticFunction::clearBattleData(false);
    EXPECT_EQ(hero->hp.Current(), 10);  // given up or retried: back to full
    game::player::resetDefaults();
    game::levelProgress::resetDefaults();
}

}  // namespace
