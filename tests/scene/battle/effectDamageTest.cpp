// The effect keywords that deal damage, heal, give armour and change attributes, as case
// tables, with the single-precision cases and the choices for a factor or divisor of 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

// Runs effect keywords through doActionFunction on a small board and compares the characters'
// values with worked numbers. A test puts values straight into the live characters through body(),
// calls act() with a keyword and its parameters, and reads the same characters back; keywords that
// need a card or an energy change find it in the battle record whose index is passed along. The
// tables reuse one board, so their loops put back the values that earlier rows changed before the
// row's own setUp runs.
class EffectDamage : public battletest::battleFieldTest {
protected:
    // The base SetUp has to come first, since the minions are added to the board it prepares. The
    // numbers after a minion's name are its hit points and attack, and the last one of a buff row
    // is the amount a use takes off, 2 for "诅咒".
    void SetUp() override {
        battleFieldTest::SetUp();
        jia = addMinion("甲", 10, 3, true);
        yi = addMinion("乙", 10, 1, true);
        zi = addMinion("子", 10, 5, false);
        addBuffRow("中毒", "", 0, 1);
        addBuffRow("流血", "", 0, 1);
        addBuffRow("诅咒", "", 0, 2);
        addBuffRow("圣盾", "", 0, 1);
    }
    // Runs one keyword of `actor` on `target` with record `index` (a new blank one by default).
    bool act(monsterIconUI* actor, const std::string& keyword, monsterIconUI* target,
             const std::vector<std::string>& params = {}, int32_t index = -1) {
        // A test passes its own index when the keyword must read something from the record;
        // otherwise each call gets a fresh one, so nothing carries over from an earlier call.
        if (index < 0) index = battleDataRecord::add();
        return actor->actions()->doActionFunction(battletest::actionRow("行", keyword, "", params), index, target);
    }
    // The action type of the last hit's record.
    static std::string lastHitType() {
        // Searches from the newest record backwards and skips those without a damage type, because
        // act() adds blank records that are not hits.
        for (auto it = battleDataRecord::battleDataList.rbegin(); it != battleDataRecord::battleDataList.rend(); ++it)
            if (!it->damageType.empty()) return it->actionType.str();
        return "";
    }
    // Returns a reference to the live character, so setters called on it change the board itself.
    static characterClass& body(monsterIconUI* m) { return *m->character; }

    // jia and yi stand on the player's side and zi on the enemy's, which decides who counts as
    // friend or foe in the keywords below.
    monsterIconUI *jia = nullptr, *yi = nullptr, *zi = nullptr;
};

// The hero's attack is 2, so a weapon hit of 3 takes 5, and spell power 4 makes an elemental hit
// of 3 take 7. The passive 2 raises both maximum and current hit points to 12, so 50 percent of
// the maximum takes 6 and leaves 6. A tick deals stacks times p1: 3 x 2 = 6, leaving 4.
TEST_F(EffectDamage, DamageKeywordsAndTheirBonus) {
    struct damageCase {
        const char* what;
        std::function<void()> setUp;
        const char* keyword;
        std::vector<std::string> params;
        int hpLeft;
        const char* hitType;
    };
    auto none = [] {};
    const damageCase cases[] = {
        {"plain, no leader bonus", none, "普通伤害", {"3"}, 7, "普通伤害"},
        {"weapon adds the leader's attack", none, "武器伤害", {"3"}, 5, "武器伤害"},
        {"element adds the spell power", [this] { body(hero).boss.magicATK.setBasic(4); }, "元素伤害", {"3"}, 3, "元素伤害"},
        {"true damage passes armour", [this] { body(zi).shield.setCurrent(5); }, "真实伤害", {"3"}, 7, "真实伤害"},
        {"its own action type", none, "普通伤害", {"3", "技能"}, 7, "技能"},
        {"percent of the maximum", [this] { body(zi).hp.setPassive(2); }, "百分比扣血", {"50", "最大生命"}, 6, "百分比扣血"},
        {"percent of the current", none, "百分比扣血", {"50", "当前生命"}, 5, "百分比扣血"},
        {"percent of neither", none, "百分比扣血", {"50", "生命"}, 10, "百分比扣血"},
        {"poison: stacks x p1", [this] { zi->buffs()->addBuff("中毒", 3); }, "中毒", {"2"}, 4, "中毒"},
        {"bleeding", [this] { zi->buffs()->addBuff("流血", 3); }, "流血", {"2"}, 4, "流血"},
        {"curse", [this] { zi->buffs()->addBuff("诅咒", 3); }, "诅咒", {"2"}, 4, "诅咒"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The passive part is cleared before the current value is set, because changing it moves
        // the current hit points too; the other order could leave a row starting with something
        // other than 10.
        body(zi).hp.setPassive(0);
        body(zi).hp.setCurrent(10);
        body(zi).shield.setCurrent(0);
        body(hero).boss.magicATK.setBasic(0);
        c.setUp();
        EXPECT_TRUE(act(hero, c.keyword, zi, c.params));
        EXPECT_EQ(body(zi).hp.Current(), c.hpLeft);
        EXPECT_EQ(lastHitType(), c.hitType);
    }
    // Poison keeps its stacks; bleeding and curse run down by their per-use amount.
    EXPECT_EQ(zi->buffs()->buffNum("中毒"), 3);
    // One tick each: bleeding goes 3 - 1 and curse 3 - 2.
    EXPECT_EQ(zi->buffs()->buffNum("流血"), 2);
    EXPECT_EQ(zi->buffs()->buffNum("诅咒"), 1);
    // Without the buff a tick does nothing.
    zi->buffs()->removeBuff("中毒");
    const size_t records = battleDataRecord::battleDataList.size();
    act(hero, "中毒", zi, {"2"});
    EXPECT_EQ(battleDataRecord::battleDataList.size(), records + 1);  // only the blank record of the call
}

TEST_F(EffectDamage, SpellCardBonusAndTheDeathCheck) {
    battleData play;
    play.bCard = std::make_shared<battleCardClass>();
    play.bCard->magic.cardDamage.setBasic(2);
    // The record is filled in before it is added, and its index is what leads the keyword to the
    // card: 3 + 2 takes zi from 10 to 5.
    int32_t spell = battleDataRecord::add(play);
    act(jia, "普通伤害", zi, {"3"}, spell);
    EXPECT_EQ(body(zi).hp.Current(), 5);
    act(jia, "普通伤害", zi, {"5"});
    // The second hit uses a blank record, so it deals exactly 5 and reaches 0. The keyword marks
    // the minion as dying, which doDamage called on its own does not do.
    EXPECT_TRUE(zi->isDying);
}

TEST_F(EffectDamage, SpecialAttackSources) {
    struct specialCase {
        const char* source;
        // A positive factor multiplies, a negative one divides with the fraction cut off, and 0 or
        // an empty text keeps the value: with 10 lost, "-3" gives 3 and "0" gives 10.
        const char* factor;
        std::function<void()> setUp;
        monsterIconUI* actor;
        int damage;
    };
    addBuffRow("圣盾");
    // For the divine shields jia counts its own 2 twice and yi's 1, giving 5, while the hero's row
    // is 1 + 2 + 1 = 4. A source the keyword does not know gives 0.
    const specialCase cases[] = {
        // 40 of 50 hit points: 10 lost, halved.
        {"自身损失生命", "-2", [this] { body(hero).hp.setBasic(50); body(hero).hp.setCurrent(40); }, hero, 5},
        {"自身损失生命", "0", [this] { body(hero).hp.setBasic(50); body(hero).hp.setCurrent(40); }, hero, 10},
        {"自身损失生命", "-3", [this] { body(hero).hp.setBasic(50); body(hero).hp.setCurrent(40); }, hero, 3},
        {"自身护甲", "2", [this] { body(jia).shield.setCurrent(3); }, jia, 6},
        {"自身攻击", "", [] {}, jia, 3},
        {"自身最大生命", "", [] {}, jia, 10},
        {"勇者护甲", "", [this] { body(hero).shield.setCurrent(4); }, jia, 4},
        {"勇者能量", "", [this] { body(hero).boss.mp.setCurrent(6); }, jia, 6},
        // A minion counts its own divine shields twice, a leader once.
        {"友方圣盾", "", [this] { jia->buffs()->addBuff("圣盾", 2); yi->buffs()->addBuff("圣盾", 1); }, jia, 5},
        {"友方圣盾", "", [this] { hero->buffs()->addBuff("圣盾", 1); jia->buffs()->addBuff("圣盾", 2); yi->buffs()->addBuff("圣盾", 1); }, hero, 4},
        {"打出随从牌次数", "", [this] { field->discardMonsterNum = 3; }, jia, 3},
        {"不认识", "", [] {}, jia, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.factor);
        // With 100 hit points no row can kill zi, and the damage is simply what is missing from
        // 100.
        body(zi).hp.setBasic(100);
        body(zi).hp.setCurrent(100);
        // Stacks left from one row would be counted by the next "友方圣盾" row.
        for (auto* m : {hero, jia, yi}) m->buffs()->removeBuff("圣盾");
        c.setUp();
        act(c.actor, "特殊攻击", zi, {c.source, "普通伤害", c.factor});
        EXPECT_EQ(100 - body(zi).hp.Current(), c.damage);
        // The type is only tested for rows that deal damage; for the others both sides are the
        // same call.
        EXPECT_EQ(lastHitType(), c.damage > 0 ? "特殊攻击" : lastHitType());
    }
    // The energy change of the record, and a weapon bonus by the damage type p2.
    battleData gain;
    gain.mpBefore = 4;
    gain.mpAfter = 1;
    body(zi).hp.setCurrent(100);
    act(hero, "特殊攻击", zi, {"能量改变值", "武器伤害"}, battleDataRecord::add(gain));
    // Energy fell from 4 to 1 and counts as 3; the damage type "武器伤害" adds the hero's attack of 2.
    EXPECT_EQ(100 - body(zi).hp.Current(), 3 + 2);
}

TEST_F(EffectDamage, HealingInSinglePrecision) {
    body(hero).hp.setCurrent(20);
    act(hero, "治疗", hero, {"5"});
    EXPECT_EQ(body(hero).hp.Current(), 25);
    body(hero).boss.magicATK.setBasic(3);
    // The second parameter "true" adds the spell power: 25 + 1 + 3 = 29.
    act(hero, "治疗", hero, {"1", "true"});
    EXPECT_EQ(body(hero).hp.Current(), 29);
    // 30 % of 25 + 10 = 10.5, cut to 10.
    body(jia).hp.setBasic(25);
    body(jia).hp.setPassive(10);
    // Set after the basic and passive parts, so the heal starts from exactly 1 and has room for
    // all 10 points.
    body(jia).hp.setCurrent(1);
    act(hero, "百分比治疗", jia, {"30"});
    EXPECT_EQ(body(jia).hp.Current(), 11);
}

TEST_F(EffectDamage, ArmourGains) {
    gameParam::extraShield = 2;
    int shieldEvents = 0;
    // Counts for one listener only, so an event heard by several characters is not counted several
    // times.
    passiveControl::eventObserver = [&](passiveControl& l, battleEvent e, int32_t) {
        if (e == battleEvent::addShield && l.monster.get() == hero) ++shieldEvents;
    };
    act(hero, "加护甲", jia, {"3"});
    EXPECT_EQ(body(jia).shield.Current(), 5);  // plus the run's extra armour on the player's side
    act(hero, "加护甲", zi, {"3"});
    EXPECT_EQ(body(zi).shield.Current(), 3);
    act(hero, "护甲翻倍", jia);
    // Doubling is a gain of the current 5, and the extra 2 is added to it as well: 5 + 5 + 2 = 12.
    EXPECT_EQ(body(jia).shield.Current(), 12);
    EXPECT_EQ(shieldEvents, 3);
    EXPECT_EQ(textOf(texts().back()), "7");  // the gain shown in grey: 5 + 2
    const size_t shown = texts().size();
    // The parameter "-n" takes away all the armour, whatever its amount.
    act(hero, "加护甲", jia, {"-n"});
    EXPECT_EQ(body(jia).shield.Current(), 0);
    EXPECT_EQ(shieldEvents, 3);  // taking armour away raises and shows nothing
    EXPECT_EQ(texts().size(), shown);
}

TEST_F(EffectDamage, ArmourIntoAttackAndAttributes) {
    struct attrCase {
        const char* what;
        const char* keyword;
        std::vector<std::string> params;
        std::function<void()> setUp;
        std::function<void()> check;
    };
    // Names and values in one parameter are split at the full-width comma and paired by position.
    // Divisions cut the fraction, so 7 / 2 gives 3. "生命攻击转换" replaces the current attack instead
    // of adding to it: 7 x 2 gives 14, not 3 + 14.
    const attrCase cases[] = {
        {"armour 7 / 2", "护甲转攻击", {"2"}, [this] { body(jia).shield.setCurrent(7); },
         [this] { EXPECT_EQ(body(jia).atk.Passive(), 3); EXPECT_EQ(body(jia).shield.Current(), 0); }},
        {"a divisor of 0 counts as 1", "护甲转攻击", {"0"}, [this] { body(jia).shield.setCurrent(7); },
         [this] { EXPECT_EQ(body(jia).atk.Passive(), 7); }},
        {"two names, two values", "改变属性", {"攻击，反伤", "2，3"}, [] {},
         [this] { EXPECT_EQ(body(jia).atk.Passive(), 2); EXPECT_EQ(body(jia).thorny.Passive(), 3); }},
        {"a name without a value is skipped", "改变属性", {"攻击，反伤", "2"}, [] {},
         [this] { EXPECT_EQ(body(jia).atk.Passive(), 2); EXPECT_EQ(body(jia).thorny.Passive(), 0); }},
        {"double the attack", "属性翻倍", {"攻击"}, [] {}, [this] { EXPECT_EQ(body(jia).atk.Current(), 6); }},
        {"double the spell power", "属性翻倍", {"法强"}, [this] { body(jia).boss.magicATK.setBasic(4); },
         [this] { EXPECT_EQ(body(jia).boss.magicATK.Current(), 8); }},
        {"double nothing", "属性翻倍", {"护甲"}, [] {}, [this] { EXPECT_EQ(body(jia).atk.Current(), 3); }},
        {"hit points x 2 into attack", "生命攻击转换", {"2"}, [this] { body(jia).hp.setCurrent(7); },
         [this] { EXPECT_EQ(body(jia).atk.Current(), 14); }},
        {"hit points / 2 into attack", "生命攻击转换", {"-2"}, [this] { body(jia).hp.setCurrent(7); },
         [this] { EXPECT_EQ(body(jia).atk.Current(), 3); }},
        {"a factor of 0 keeps the value", "生命攻击转换", {"0"}, [this] { body(jia).hp.setCurrent(7); },
         [this] { EXPECT_EQ(body(jia).atk.Current(), 7); }},
        {"no factor, no change", "生命攻击转换", {}, [this] { body(jia).hp.setCurrent(7); },
         [this] { EXPECT_EQ(body(jia).atk.Current(), 3); }},
        {"cards kept at turn end", "改留牌数", {"-1"}, [this] { body(hero).boss.turnEndHandCard.setCurrent(2); },
         [this] { EXPECT_EQ(body(hero).boss.turnEndHandCard.Current(), 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cards kept at turn end are read from the hero, so that keyword is aimed at him and
        // the others at jia.
        monsterIconUI* target = std::string(c.keyword) == "改留牌数" ? hero : jia;
        *jia->character = *battletest::body("甲", 10, 3, true);
        // Runs after jia's character has been overwritten with a fresh one, since passive gains
        // would otherwise add up from row to row.
        c.setUp();
        EXPECT_TRUE(act(hero, c.keyword, target, c.params));
        c.check();
    }
}

// The parameters name the characters to take from, the attributes, whether the current or the
// maximum value is read, and the factor. zi is the only enemy minion here, so the expected numbers
// come from it alone.
TEST_F(EffectDamage, InheritFromTheCharactersAKeywordNames) {
    body(zi).hp.setCurrent(-3);
    body(jia).hp.setPassive(5);
    // Current hit points at least 0: nothing is given.
    act(hero, "继承属性", jia, {"全体敌方随从", "生命", "当前", "1"});
    EXPECT_EQ(body(jia).hp.Passive(), 5);
    // "护甲" gives armour equal to the source's hit points, not its armour.
    body(zi).shield.setCurrent(9);
    act(hero, "继承属性", jia, {"全体敌方随从", "护甲", "最大", "1"});
    EXPECT_EQ(body(jia).shield.Current(), 10);
    // Attack, halved, into the current value; an empty factor keeps it.
    act(hero, "继承属性", jia, {"全体敌方随从", "攻击", "当前", "-2"});
    // 5 / 2 is cut to 2 and added to the current 3.
    EXPECT_EQ(body(jia).atk.Current(), 3 + 2);
    act(hero, "继承属性", jia, {"全体敌方随从", "攻击，生命", "最大"});
    EXPECT_EQ(body(jia).atk.Passive(), 5);
    // With "最大" the value goes into the passive part, on top of the 5 set at the start: 5 + 10.
    EXPECT_EQ(body(jia).hp.Passive(), 15);
    // No source, no change.
    act(hero, "继承属性", jia, {"友方目标随从", "攻击", "最大"});
    // The selector finds nobody in this call, so the 5 from the call before stays.
    EXPECT_EQ(body(jia).atk.Passive(), 5);
}

TEST_F(EffectDamage, InterferenceCardsGiveAttack) {
    auto card = [](const char* type, const char* word) {
        auto c = std::make_shared<battleCardClass>();
        c->card.type = type;
        c->card.word = word;
        return c;
    };
    dealer::heroDrawDeck = {card("法术", "干扰"), card("随从", "干扰"), card("法术", "")};
    dealer::heroDropDeck = {card("法术", "干扰")};
    dealer::bossDrawDeck = {card("法术", "干扰")};
    // Supplies the hands directly: one interference spell for the player's side and nothing for
    // the other.
    battleSeams::handCards = [&](bool playerSide) {
        return playerSide ? std::vector<std::shared_ptr<battleCardClass>>{card("法术", "干扰")}
                          : std::vector<std::shared_ptr<battleCardClass>>{};
    };
    act(hero, "干扰牌加攻击", jia, {"2"});
    // Only the hero's interference spells count, one each in draw pile, discard pile and hand: 3 x
    // 2 = 6. The minion card, the spell without the word and the boss's card are left out.
    EXPECT_EQ(body(jia).atk.Passive(), 6);
    body(zi).hp.setBasic(100);
    body(zi).hp.setCurrent(100);
    act(jia, "特殊攻击", zi, {"勇者干扰牌数", "普通伤害"});
    EXPECT_EQ(body(zi).hp.Current(), 96);  // the minion card counts here
    act(jia, "特殊攻击", zi, {"双方卡牌总数", "普通伤害"});
    // Cards of any type or word count here: 3 + 1 in the hero's piles, 1 in his hand and 1 in the
    // boss's draw pile.
    EXPECT_EQ(body(zi).hp.Current(), 96 - 6);
}

TEST_F(EffectDamage, EnergyOfALeaderOnly) {
    body(hero).boss.mp.setCurrent(1);
    act(hero, "改变能量", hero, {"3"});
    EXPECT_EQ(body(hero).boss.mp.Current(), 4);
    body(jia).boss.mp.setCurrent(1);
    // On a minion the keyword still reports true, but its energy stays at 1.
    EXPECT_TRUE(act(hero, "改变能量", jia, {"3"}));
    EXPECT_EQ(body(jia).boss.mp.Current(), 1);
}

}  // namespace
