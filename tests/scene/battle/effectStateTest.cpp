// The effect keywords of buffs, features, lent passives, the minion rows and gold, and those
// that edit or announce the record of their event, with the cap "限制伤害" inside and after its
// hit.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/battle/actionStaticFunction.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

// Each test begins with three minions on the player's side and one on the enemy's, and runs a
// keyword directly through doActionFunction, so no card has to be played.
class EffectState : public battletest::battleFieldTest {
protected:
    void SetUp() override {
        battleFieldTest::SetUp();
        jia = addMinion("甲", 10, 3, true);
        yi = addMinion("乙", 10, 1, true);
        bing = addMinion("丙", 10, 1, true);
        zi = addMinion("子", 10, 5, false);
        // The name, the attribute, the gain per stack: three stacks of "力量" add 3 to the attack,
        // while the rows with an empty attribute only count stacks.
        addBuffRow("力量", "攻击", 1, 1);
        addBuffRow("虚弱", "", 0, 1);
        addBuffRow("法术阻塞", "", 0, 1);
        // The indices rely on the three rows above being the first in the table and in this order.
        // The classes set here are what "清除增减益" selects by.
        loadJson::buffAll.allBuff[0].buffType = "增益";
        loadJson::buffAll.allBuff[1].buffType = "减益";
    }
    // Runs one keyword as an action row of `actor`. With a negative index it first adds a blank
    // record, so every such call lengthens battleDataList by one; tests that count records must
    // allow for it. Pass an index to let the keyword read or edit an existing record.
    bool act(monsterIconUI* actor, const std::string& keyword, monsterIconUI* target,
             const std::vector<std::string>& params = {}, int32_t index = -1) {
        if (index < 0) index = battleDataRecord::add();
        return actor->actions()->doActionFunction(battletest::actionRow("行", keyword, "", params), index, target);
    }
    static int32_t stacks(monsterIconUI* m, const char* buff) { return m->buffs()->buffNum(buff); }

    monsterIconUI *jia = nullptr, *yi = nullptr, *bing = nullptr, *zi = nullptr;
};

TEST_F(EffectState, AddAndTakeStacks) {
    act(hero, "加buff", jia, {"力量", "3"});
    EXPECT_EQ(stacks(jia, "力量"), 3);
    // Basic 3 plus three stacks of 1 each.
    EXPECT_EQ(jia->character->atk.Current(), 6);
    act(hero, "加buff", jia, {"力量", "0"});  // takes none
    EXPECT_EQ(stacks(jia, "力量"), 3);
    act(hero, "加buff", jia, {"力量", "-2"});
    EXPECT_EQ(stacks(jia, "力量"), 1);
    // Only one stack is left, so one is taken; the buff goes with its last stack and the attack
    // falls back to 3.
    act(hero, "加buff", jia, {"力量", "-5"});  // at most those held
    EXPECT_FALSE(jia->haveBuff("力量"));
    EXPECT_EQ(jia->character->atk.Current(), 3);
}

TEST_F(EffectState, GatherDoubleAndConvertStacks) {
    hero->buffs()->addBuff("虚弱", 1);
    jia->buffs()->addBuff("虚弱", 2);
    zi->buffs()->addBuff("虚弱", 3);
    // Collected from both sides and from the leader too: 1 + 2 + 3 = 6, and the former holders are
    // left with none.
    act(hero, "buff集中", yi, {"虚弱"});
    EXPECT_EQ(stacks(yi, "虚弱"), 6);
    for (auto* m : {hero, jia, zi}) EXPECT_FALSE(m->haveBuff("虚弱"));
    act(hero, "buff翻倍", yi, {"虚弱"});
    EXPECT_EQ(stacks(yi, "虚弱"), 12);
    // Twice nothing is nothing: doubling must not create a buff on a character that does not hold
    // it.
    act(hero, "buff翻倍", jia, {"虚弱"});
    EXPECT_FALSE(jia->haveBuff("虚弱"));

    // Into a passive attribute, taking the buff away.
    act(hero, "buff转属性", yi, {"虚弱", "攻击", "2", "true"});
    // 12 stacks at 2 each. The fourth parameter "true" is what removes the buff; the energy
    // conversion below omits it and its buff stays.
    EXPECT_EQ(yi->character->atk.Passive(), 24);
    EXPECT_FALSE(yi->haveBuff("虚弱"));
    // Into armour, also from a buff not held: a gain of 0 (plus the extra armour) with its event.
    gameParam::extraShield = 1;
    int shieldEvents = 0;
    passiveControl::eventObserver = [&](passiveControl& l, battleEvent e, int32_t) {
        // An event reaches the passiveControl of each character, so the count is taken at one
        // listener; without the filter a single broadcast would be counted several times.
        if (e == battleEvent::addShield && l.monster.get() == hero) ++shieldEvents;
    };
    act(hero, "buff转属性", jia, {"虚弱", "护甲", "2"});
    EXPECT_EQ(shieldEvents, 1);
    // 0 stacks x 2 + 1 extra armour = 1, and the floating text shows the same total.
    EXPECT_EQ(jia->character->shield.Current(), 1);
    EXPECT_EQ(textOf(texts().back()), "1");
    // Into the energy of the target's leader.
    zi->buffs()->addBuff("虚弱", 2);
    // Emptied first so that the result is the gain alone: 2 stacks x 3 = 6. It goes to the boss
    // because the target stands on the enemy side.
    boss->character->boss.mp.setCurrent(0);
    act(hero, "buff转属性", zi, {"虚弱", "能量", "3"});
    EXPECT_EQ(boss->character->boss.mp.Current(), 6);
    EXPECT_TRUE(zi->haveBuff("虚弱"));
}

TEST_F(EffectState, ClearBuffsOfAClassNewestFirst) {
    addBuffRow("灼烧", "", 0, 1);
    loadJson::buffAll.allBuff.back().buffType = "减益";
    // The order of adding is part of the test: "灼烧" is the newest of its class, and "力量" sits
    // between the two to show that another class is passed over.
    for (const char* b : {"虚弱", "力量", "灼烧"}) jia->buffs()->addBuff(b, 3);
    // "一个" limits the call to one buff, which loses one stack: 3 to 2.
    act(hero, "清除增减益", jia, {"减益", "1", "一个"});
    EXPECT_EQ(stacks(jia, "灼烧"), 2);  // the last added only
    EXPECT_EQ(stacks(jia, "虚弱"), 3);
    // Without "一个" each buff of the class loses 2: "灼烧" goes from 2 to 0 and "虚弱" from 3 to 1.
    act(hero, "清除增减益", jia, {"减益", "2"});
    EXPECT_EQ(stacks(jia, "灼烧"), 0);
    EXPECT_EQ(stacks(jia, "虚弱"), 1);
    act(hero, "清除增减益", jia, {"减益", "0"});  // 0: the whole buff goes
    EXPECT_FALSE(jia->haveBuff("虚弱"));
    EXPECT_EQ(stacks(jia, "力量"), 3);
}

TEST_F(EffectState, FeaturesAndDeathStates) {
    characterClass& c = *jia->character;
    for (const char* f : {"嘲讽", "魔免", "猎头", "冲锋", "碾压", "横扫", "飞行"}) act(hero, "获得特性", jia, {f});
    EXPECT_TRUE(c.taunt.InBattle() && c.immune.InBattle() && c.huntBoss.InBattle() && c.charge.InBattle() &&
                c.crush.InBattle() && c.swipe.InBattle());
    EXPECT_FALSE(c.taunt.OutBattle());  // for this battle only
    act(hero, "获得特性", jia, {"重生"});
    EXPECT_EQ(c.dieState.InBattle(), "重生");
    // dieState holds a single value, so this replaces "重生". The order matters: the next call shows
    // that the replacement does not work the other way round.
    act(hero, "获得特性", jia, {"召唤物"});
    act(hero, "获得特性", jia, {"重生"});  // a summoned minion never comes back
    EXPECT_EQ(c.dieState.InBattle(), "召唤物");
}

TEST_F(EffectState, LendAndTriggerPassives) {
    battleField::addPassiveRow("一被");
    battleField::addPassiveRow("二被");
    // The names are split at the full-width comma, and one without a passive row is dropped, which
    // leaves two of the three.
    act(hero, "加局内被动", jia, {"一被，二被，无此被"});
    ASSERT_EQ(jia->character->tempPassiveList.size(), 2u);

    // This buff serves as a counter: a passive below that fires runs the action "记", which puts
    // one more stack on its owner.
    addBuffRow("记号", "", 0, 1, "", "");
    addActionRow(battletest::actionRow("记", "加buff", "自己", {"记号", "1"}));
    // The first and the third passive share their event and differ only in type, so a trigger that
    // chose by event alone would add two stacks where one is expected.
    jia->character->passiveList = {battletest::passiveRow("吼", "进入战场时", "战吼", "记"),
                                   battletest::passiveRow("挨打", "受到攻击后", "受击", "记"),
                                   battletest::passiveRow("集", "进入战场时", "集合", "记")};
    const size_t before = battleDataRecord::battleDataList.size();
    act(hero, "触发能力", jia, {"战吼"});
    EXPECT_EQ(stacks(jia, "记号"), 1);  // "集合" of the same event stays silent
    // The call's own blank record takes index `before`; the trigger then adds the record its
    // passive sees, at `before + 1`.
    const battleData& cry = battleDataRecord::battleDataList[before + 1];
    EXPECT_EQ(cry.eventObject.get(), jia);
    const size_t second = battleDataRecord::battleDataList.size();
    act(hero, "触发能力", jia, {"受击"});
    EXPECT_EQ(stacks(jia, "记号"), 2);
    // A passive that answers being attacked finds its owner as the defender of the record, not as
    // the event object as with "战吼".
    EXPECT_EQ(battleDataRecord::battleDataList[second + 1].defender.get(), jia);
    const size_t now = battleDataRecord::battleDataList.size();
    act(hero, "触发能力", jia, {"集合"});
    EXPECT_EQ(battleDataRecord::battleDataList.size(), now + 1);  // only the call's blank record
}

TEST_F(EffectState, ReadyMoveToTheFrontAndGold) {
    act(hero, "准备完毕", jia);
    EXPECT_FALSE(jia->isPreparing);

    std::vector<monsterField*> relaid;
    // Replaces the layout step with a log, so the test can tell which rows were asked to lay
    // themselves out and how often.
    battleSeams::adjustPosition = [&](monsterField& row) { relaid.push_back(&row); };
    act(hero, "移到最右", jia);
    EXPECT_EQ(monsterControl::minions(true), (std::vector<monsterIconUI*>{yi, bing, jia}));
    ASSERT_EQ(playerRow->monsterList.size(), 3u);
    EXPECT_EQ(playerRow->monsterList.back().get(), jia->extra());
    // Indices follow the new order from 0: jia moves from 0 to 2 and yi from 1 to 0.
    EXPECT_EQ(jia->extra()->index, 2);
    EXPECT_EQ(yi->extra()->index, 0);
    EXPECT_EQ(jia->gameObject()->siblingIndex(), playerRow->gameObject()->childCount() - 1);
    EXPECT_EQ(relaid, (std::vector<monsterField*>{playerRow}));
    // The count of relaid rows stays at 1, so the refusal does not even cause a new layout.
    act(hero, "移到最右", hero);  // a leader stays
    EXPECT_EQ(relaid.size(), 1u);

    player::gold = 10;
    // The gold goes to the player although an enemy minion acts: 10 + 5 - 3 = 12. Neither call has
    // a target.
    act(zi, "加金钱", nullptr, {"5"});  // whoever acts
    act(hero, "加金钱", nullptr, {"-3"});
    EXPECT_EQ(player::gold, 12);
    EXPECT_TRUE(act(hero, "加觉醒回合", nullptr));
}

TEST_F(EffectState, RecordDamageInSinglePrecision) {
    struct recordCase {
        const char* keyword;
        const char* p1;
        int32_t before;
        int32_t after;
    };
    // Fractions are cut off, not rounded to the nearest, and a flat reduction is not stopped at
    // zero: 4 - 5 leaves -1.
    const recordCase cases[] = {
        {"加伤害", "3", 4, 7},
        {"加伤害", "-5", 4, -1},
        {"百分比加伤害", "50", 7, 10},   // 1.5 x 7 = 10.5
        {"百分比加伤害", "-50", 7, 3},   // 0.5 x 7 = 3.5
        {"百分比加伤害", "-100", 7, 0},
    };
    for (const auto& c : cases) {
        battleData hit;
        hit.damageValue = c.before;
        // Each case gets its own record, because the keyword rewrites damageValue in place.
        int32_t i = battleDataRecord::add(hit);
        EXPECT_TRUE(act(hero, c.keyword, nullptr, {c.p1}, i));
        EXPECT_EQ(battleDataRecord::find(i)->damageValue, c.after) << c.keyword << " " << c.p1;
    }
}

TEST_F(EffectState, DamageLimitCapsOnlyTheHitThatStillStands) {
    zi->character->hp.setBasic(100);
    // Writes only the record of a blow and leaves the minion alone, so each case sets the current
    // hit points itself. Whether they equal hpAfter decides if the cap still applies.
    auto lost = [this](int32_t before, int32_t after) {
        battleData r;
        r.eventObject = zi->handle();
        r.hpBefore = before;
        r.hpAfter = after;
        return battleDataRecord::add(r);
    };
    // 80 to 50 of 100, capped at 10 %: back to 70.
    zi->character->hp.setCurrent(50);
    int32_t big = lost(80, 50);
    act(zi, "限制伤害", nullptr, {"10"}, big);
    EXPECT_EQ(zi->character->hp.Current(), 70);
    // The record is corrected along with the minion, so whoever reads it later sees a loss of 10,
    // not 30.
    EXPECT_EQ(battleDataRecord::find(big)->hpAfter, 70);
    // A loss of 10 or less stays.
    zi->character->hp.setCurrent(72);
    act(zi, "限制伤害", nullptr, {"10"}, lost(80, 72));
    EXPECT_EQ(zi->character->hp.Current(), 72);
    // Run late, after the hit points moved on: nothing.
    zi->character->hp.setCurrent(60);
    act(zi, "限制伤害", nullptr, {"10"}, lost(80, 50));
    EXPECT_EQ(zi->character->hp.Current(), 60);

    // Inside its hit: a passive of the damaged minion caps the blow as it lands.
    addActionRow(battletest::actionRow("限", "限制伤害", "", {"10"}));
    // The cap hangs on the event of losing hit points, so it runs with the record of that very hit
    // while hpAfter still matches the minion.
    zi->character->passiveList = {battletest::passiveRow("坚", "失去生命时", "自身", "限")};
    zi->character->hp.setCurrent(100);
    // Uncapped, the blow would leave 60; 10 % of the maximum of 100 allows a loss of 10.
    actionStaticFunction::doDamage(hero, zi, 40, "普通伤害", "攻击");
    EXPECT_EQ(zi->character->hp.Current(), 90);
}

TEST_F(EffectState, SpellBlockAndTheSpellAnnouncement) {
    battleData play;
    play.eventObject = hero->handle();
    play.bCard = std::make_shared<battleCardClass>();
    play.bCard->magic.cardDamage.setBasic(1);
    play.bCard->magic.cardDamage.setTemp(4);
    int32_t spell = battleDataRecord::add(play);
    boss->buffs()->addBuff("法术阻塞", 2);
    // The spell is stopped through its record, not through a return value, and the block costs one
    // of the two stacks.
    act(boss, "法术阻塞", nullptr, {}, spell);
    EXPECT_FALSE(battleDataRecord::find(spell)->magicActionCanDo);
    EXPECT_EQ(stacks(boss, "法术阻塞"), 1);

    std::vector<std::string> heard;
    // Notes whom the record of the announcement names as its event object. Heard at the hero only,
    // so one announcement gives one entry.
    passiveControl::eventObserver = [&](passiveControl& l, battleEvent e, int32_t i) {
        if (e == battleEvent::discard && l.monster.get() == hero)
            heard.push_back(battleDataRecord::find(i)->eventObject->character->name.str());
    };
    act(jia, "广播事件", nullptr, {"打出法术牌后"}, spell);
    // This name raises no discard event, so `heard` keeps its single entry. That entry is jia, who
    // announced the spell, although the spell's own record names the hero.
    act(jia, "广播事件", nullptr, {"回合结束时"}, spell);
    EXPECT_EQ(heard, (std::vector<std::string>{"甲"}));
    EXPECT_EQ(battleDataRecord::battleDataList.back().bCard, play.bCard);
    EXPECT_EQ(play.bCard->magic.cardDamage.Current(), 1);  // the played card's bonus is reset
}

TEST_F(EffectState, BuffIconPulses) {
    addBuffRow("有图", "", 0, 1, "", "buff/icon");
    jia->buffs()->addBuff("有图", 1);
    // Lets the icon come to rest at scale 1, so the 2 read below can only come from the trigger.
    // That value is read with no frame in between, before the pulse can shrink.
    frames(30);
    passiveBuffIcon* icon = jia->buffs()->buffIconList.front().get();
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1.f);
    act(jia, "被动buff图标触发", nullptr, {"有图", "buff"});
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 2.f);
}

}  // namespace
