// Passive dispatch on a field of five listeners: which passives an event fires (event x key x
// relation), in what order, how often on each side, where each action row goes by its duration,
// the priority sort, chained passives, and the temporary passives with their icons.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

// Sets up the hero and two minions against the boss and one minion, and counts passive firings by
// stacks of the buff "记号". Tests give characters passives whose action adds that mark, raise an
// event through broadcastEvent, and read the stacks or the log of firings. The row "记" acts inside
// the event, so its result can be read without running a frame.
class PassiveDispatch : public battletest::battleFieldTest {
protected:
    // The base set-up comes first because the minions and the table rows are added to its field.
    void SetUp() override {
        battleFieldTest::SetUp();
        jia = addMinion("甲", 10, 1, true);
        yi = addMinion("乙", 10, 1, true);
        zi = addMinion("子", 10, 1, false);
        addBuffRow("记号", "", 0, 1, "", "");
        // Adds one stack to the character that holds the passive, so the stacks tell who fired and
        // how often.
        addActionRow(battletest::actionRow("记", "加buff", "自己", {"记号", "1"}));
    }
    std::vector<monsterIconUI*> everyone() { return {hero, boss, jia, yi, zi}; }
    // Every character holds only `p`, with no stacks of "记号".
    void giveEveryone(const passiveInformation& p) {
        // The whole list is replaced and the marks are wiped, so nothing from an earlier table row
        // can show up in the next result.
        for (auto* m : everyone()) {
            m->character->passiveList = {p};
            m->buffs()->removeBuff("记号");
        }
    }
    // Names the characters with at least one mark. A set is enough because this asks who fired,
    // not how often.
    std::set<std::string> fired() {
        std::set<std::string> out;
        for (auto* m : everyone())
            if (m->buffs()->buffNum("记号") > 0) out.insert(m->character->name.str());
        return out;
    }
    // Files a damage record and returns its index, which is what the damage events take in place
    // of the characters.
    int32_t hit(monsterIconUI* a, monsterIconUI* d, const char* actionType = "攻击") {
        battleData r;
        r.attacker = a->handle();
        r.defender = d->handle();
        r.actionType = actionType;
        return battleDataRecord::add(r);
    }
    // Every bucket firing as "subject:keyword", in the order raised (the hero hears first).
    std::vector<std::string>& watchFirings() {
        // Each firing raises doPassive to the listeners, and keeping only what the hero hears
        // notes it once instead of five times. The observer holds `this`, so it may be called only
        // while the test object lives.
        passiveControl::eventObserver = [this](passiveControl& l, battleEvent e, int32_t i) {
            const battleData* r = battleDataRecord::find(i);
            if (e == battleEvent::doPassive && l.monster.get() == hero)
                firings.push_back(r->eventObject->character->name.str() + ":" + r->keyword.str());
        };
        return firings;
    }

    monsterIconUI *jia = nullptr, *yi = nullptr, *zi = nullptr;
    std::vector<std::string> firings;
};

TEST_F(PassiveDispatch, WhoFiresForEachEventAndKey) {
    using S = std::set<std::string>;
    const S all = {"勇者", "魔王", "甲", "乙", "子"};
    // These sets name the relations to 甲: its whole side, the other side, and its side without
    // itself.
    const S players = {"勇者", "甲", "乙"};
    const S enemies = {"魔王", "子"};
    const S friendsOfJia = {"勇者", "乙"};
    // Each row holds a passive's event and key, a call that raises some event, and the characters
    // expected to answer.
    struct row {
        const char* eventType;
        const char* key;
        std::function<void()> raise;
        S expected;
    };
    auto enter = [this] { broadcastEvent::enterBattlefieldBroadcast(jia); };
    // The flag tells a death from a return to hand. "亡语" and "聚灵" answer only to the death, while
    // "自身" is also tried with the return.
    auto died = [this] { broadcastEvent::quitBattlefieldBroadcast(jia, true); };
    auto toHand = [this] { broadcastEvent::quitBattlefieldBroadcast(jia, false); };
    auto lose = [this] { broadcastEvent::loseHPBroadcast(10, 8, jia); };
    auto spell = [this] { broadcastEvent::discardBroadcast(hero, nullptr); };
    // Builds a fresh record for 甲 striking 子 each time it is raised, with the given action type.
    // For "中毒", "流血" and "碾压" the attacker's side keys tried here stay silent, while "诅咒" still
    // counts as an attack by 甲. The defender's "自身减伤" answers to "中毒" too.
    auto plus = [this](const char* type) { return [this, type] { broadcastEvent::damageValuePlusBroadcast(hit(jia, zi, type)); }; };
    // "友方" includes the subject itself and "其他友方" leaves it out: when 甲 loses hit points the first
    // wakes 勇者, 甲 and 乙, and when it dies the second wakes only 勇者 and 乙.
    const row table[] = {
        {"进入战场时", "战吼", enter, {"甲"}},
        {"进入战场时", "自带", enter, {"甲"}},
        {"进入战场时", "集合", enter, friendsOfJia},
        {"进入战场时", "敌人", enter, enemies},
        {"退出战场时", "亡语", died, {"甲"}},
        {"退出战场时", "亡语", toHand, {}},
        {"退出战场时", "其他友方", died, friendsOfJia},
        {"退出战场时", "敌人", died, enemies},
        {"退出战场时", "聚灵", died, all},
        {"退出战场时", "聚灵", toHand, {}},
        {"退出战场时", "自身", toHand, {"甲"}},
        {"失去生命时", "自身", lose, {"甲"}},
        {"失去生命时", "鞭策", lose, {"甲"}},  // during the hero's turn
        {"失去生命时", "友方", lose, players},
        {"失去生命时", "敌人", lose, enemies},
        {"回复生命时", "恢复", [this] { broadcastEvent::restoreHPBroadcast(5, 8, jia); }, {"甲"}},
        {"获得能量时", "自身", [this] { broadcastEvent::getMPBroadcast(1, 2, hero); }, {"勇者"}},
        {"获得能量时", "敌人", [this] { broadcastEvent::getMPBroadcast(1, 2, hero); }, enemies},
        {"能量减少时", "自身", [this] { broadcastEvent::loseMPBroadcast(2, 1, boss); }, {"魔王"}},
        {"能量减少时", "敌人", [this] { broadcastEvent::loseMPBroadcast(2, 1, boss); }, players},
        {"回合开始时", "自身", [this] { broadcastEvent::turnStartBroadcast(jia); }, {"甲"}},
        {"回合开始时", "其他友方", [this] { broadcastEvent::turnStartBroadcast(jia); }, friendsOfJia},
        {"抽牌后", "友方", [this] { broadcastEvent::drawCardBroadcast(hero); }, players},
        {"抽牌后", "敌人", [this] { broadcastEvent::drawCardBroadcast(hero); }, enemies},
        {"法术牌生效前", "敌人",
         [this] {
             // Only the player of the card is filled in, as this event finds its sides from
             // eventObject.
             battleData play;
             play.eventObject = hero->handle();
             broadcastEvent::beforeMagicCardActionBroadcast(battleDataRecord::add(play));
         },
         enemies},
        {"打出法术牌后", "施法", spell, players},
        {"打出法术牌后", "友方", spell, players},
        {"打出法术牌后", "自身", spell, {"勇者"}},
        {"打出法术牌后", "敌人", spell, enemies},
        {"回合结束时", "结算", [this] { broadcastEvent::turnEndBroadcast(jia); }, {"甲"}},
        {"回合结束时", "自身", [this] { broadcastEvent::turnEndBroadcast(jia); }, {"甲"}},
        {"伤害加减", "自身加攻", plus("攻击"), {"甲"}},
        {"伤害加减", "友方加攻", plus("攻击"), players},
        {"伤害加减", "自身减伤", plus("攻击"), {"子"}},
        {"伤害加减", "敌人减攻", plus("攻击"), enemies},
        {"伤害加减", "自身加攻", plus("中毒"), {}},
        {"伤害加减", "友方加攻", plus("流血"), {}},
        {"伤害加减", "敌人减攻", plus("碾压"), {}},
        {"伤害加减", "自身减伤", plus("中毒"), {"子"}},
        {"伤害加减", "自身加攻", plus("诅咒"), {"甲"}},
        {"伤害乘除", "自身加攻", [this] { broadcastEvent::damageValueMultiplyBroadcast(hit(jia, zi)); }, {"甲"}},
        {"伤害乘除", "自身减伤", [this] { broadcastEvent::damageValueMultiplyBroadcast(hit(jia, zi, "中毒")); }, {"子"}},
        {"圣盾抵消时", "自身", [this] { broadcastEvent::shieldOffsetBroadcast(jia, zi, jia, 3); }, {"甲"}},
        {"圣盾抵消时", "友方", [this] { broadcastEvent::shieldOffsetBroadcast(jia, zi, jia, 3); }, players},
        {"击杀敌方随从时", "杀戮", [this] { broadcastEvent::killEnemyBroadcast(jia, zi); }, {"甲"}},
        {"发动攻击后", "出击", [this] { broadcastEvent::afterAttackBroadcast(jia, zi); }, {"甲"}},
        {"发动攻击后", "自身", [this] { broadcastEvent::afterAttackBroadcast(jia, zi); }, {"甲"}},
        {"发动攻击后", "振奋", [this] { broadcastEvent::afterAttackBroadcast(hero, zi); }, players},
        {"发动攻击后", "振奋", [this] { broadcastEvent::afterAttackBroadcast(jia, zi); }, {}},
        {"发动攻击后", "其他友方", [this] { broadcastEvent::afterAttackBroadcast(jia, zi); }, friendsOfJia},
        {"受到攻击后", "受击", [this] { broadcastEvent::afterBeAttackedBroadcast(zi, jia); }, players},
        {"受到攻击后", "自身", [this] { broadcastEvent::afterBeAttackedBroadcast(zi, jia); }, {"甲"}},
        {"受到攻击后", "友方", [this] { broadcastEvent::afterBeAttackedBroadcast(zi, jia); }, players},
        {"受到攻击后", "其他友方", [this] { broadcastEvent::afterBeAttackedBroadcast(zi, jia); }, friendsOfJia},
        {"受到攻击后", "敌方首领", [this] { broadcastEvent::afterBeAttackedBroadcast(jia, boss); }, players},
        {"受到攻击后", "敌方首领", [this] { broadcastEvent::afterBeAttackedBroadcast(jia, zi); }, {}},
        {"可以反击时", "反击", [this] { broadcastEvent::canCounterattackBroadcast(jia, zi); }, {"甲"}},
        {"发动反击后", "自身", [this] { broadcastEvent::afterCounterattackBroadcast(zi, jia); }, {"子"}},
        {"发动反击后", "友方", [this] { broadcastEvent::afterCounterattackBroadcast(zi, jia); }, enemies},
        {"发动反击后", "其他友方", [this] { broadcastEvent::afterCounterattackBroadcast(zi, jia); }, {"魔王"}},
        {"获得护甲后", "自身", [this] { broadcastEvent::addShieldBroadcast(jia); }, {"甲"}},
        {"获得护甲后", "友方", [this] { broadcastEvent::addShieldBroadcast(jia); }, players},
        {"牺牲随从时", "自身", [this] { broadcastEvent::sacrificeMonsterBroadcast(jia); }, {"甲"}},
        {"牺牲随从时", "其他友方", [this] { broadcastEvent::sacrificeMonsterBroadcast(jia); }, friendsOfJia},
        {"战斗开始后", "随便什么", [] { broadcastEvent::battleBeginBroadcast(); }, all},
        {"首领觉醒时", "", [] { broadcastEvent::bossAwakeBroadcast(); }, all},
        {"失去生命时", "随便什么", lose, {}},
        {"回合开始时", "自身", lose, {}},  // another event's passives stay silent
    };
    // All five hold the same passive in every row, so the result depends only on the event, the
    // key and each one's relation to the subject.
    for (const auto& r : table) {
        giveEveryone(battletest::passiveRow("被动", r.eventType, r.key, "记"));
        r.raise();
        EXPECT_EQ(fired(), r.expected) << r.eventType << " / " << r.key;
    }
    // "鞭策" only during the hero's turn.
    giveEveryone(battletest::passiveRow("被动", "失去生命时", "鞭策", "记"));
    // The same loss of hit points is raised with the boss as the current character, and now even 甲
    // stays silent.
    field->currentCharacter = boss->handle();
    lose();
    EXPECT_EQ(fired(), S{});
}

TEST_F(PassiveDispatch, BucketsFireUnderTheirKeysInTableOrderListenerByListener) {
    auto& seen = watchFirings();
    // The keys are handed out in the reverse of the order they should fire in. The result shows
    // that the order comes from the event's own key table and not from the character's list.
    for (const char* key : {"敌人", "自身", "友方", "施法"})
        for (auto* m : everyone()) m->character->passiveList.push_back(battletest::passiveRow(key, "打出法术牌后", key, ""));
    broadcastEvent::discardBroadcast(hero, nullptr);
    // The hero goes through all its matching keys before the next listener starts, and the
    // listeners follow in the order hero, boss, 甲, 乙, 子.
    EXPECT_EQ(seen, (std::vector<std::string>{"勇者:施法", "勇者:友方", "勇者:自身", "魔王:敌人", "甲:施法", "甲:友方",
                                              "乙:施法", "乙:友方", "子:敌人"}));
    seen.clear();
    // The passive's own key is "自带", but the firing is reported as "战斗开始": the start of battle
    // ignores the key and uses a keyword of its own.
    for (auto* m : everyone()) m->character->passiveList = {battletest::passiveRow("开", "战斗开始后", "自带", "")};
    broadcastEvent::battleBeginBroadcast();
    EXPECT_EQ(seen, (std::vector<std::string>{"勇者:战斗开始", "魔王:战斗开始", "甲:战斗开始", "乙:战斗开始", "子:战斗开始"}));
}

TEST_F(PassiveDispatch, RepeatCountsOnThePlayersSide) {
    // Repeat counts by keyword. The 3 for "战吼" is tested on both sides, as only the players' side
    // may use it.
    gameParam::keyWordPassiveList = {{"战吼", 3}, {"亡语", 0}};
    // A duration of 2 sends this action to the card queue, so the repeat is seen there as well as
    // in the immediate action.
    addActionRow(battletest::actionRow("慢记", "加buff", "自己", {"记号", "1"}, 2));
    auto cry = battletest::passiveRow("战吼", "进入战场时", "战吼", "记，慢记");
    jia->character->passiveList = {cry};
    zi->character->passiveList = {cry};
    // Counts the firings from outside: the hero gets one mark for each time a "战吼" on its side
    // fires.
    hero->character->passiveList = {battletest::passiveRow("链", "被动触发时", "战吼触发", "记")};

    broadcastEvent::enterBattlefieldBroadcast(jia);
    EXPECT_EQ(hero->buffs()->buffNum("记号"), 3);  // three doPassive events woke the chained passive
    EXPECT_EQ(jia->buffs()->buffNum("记号"), 3);   // the immediate action three times in a row
    // A placeholder and the action itself. The repeat is kept as a count on one step, so the queue
    // does not grow to three copies.
    ASSERT_EQ(jia->timers()->cardActionQueue.size(), 2u);
    EXPECT_EQ(jia->timers()->cardActionQueue.back().times, 3);  // the queued step runs three times
    // Leaves 13 frames for each of the three runs and three more around them, 42 in all. The marks
    // then go from 3 to 6.
    frames(1 + 3 * 13 + 2);
    EXPECT_EQ(jia->buffs()->buffNum("记号"), 6);

    broadcastEvent::enterBattlefieldBroadcast(zi);  // the enemy side fires once
    // The enemy holds the same passive and the count for "战吼" is still 3, yet only one mark is
    // added.
    EXPECT_EQ(zi->buffs()->buffNum("记号"), 1);
    EXPECT_EQ(hero->buffs()->buffNum("记号"), 3);   // and wakes no player chain
}

TEST_F(PassiveDispatch, CountBelowOneFiresAndQueuesNothing) {
    gameParam::keyWordPassiveList = {{"亡语", 0}};
    auto& seen = watchFirings();
    // One action would run inside the event and one would be queued, so a count of 0 has to stop
    // both ways.
    addActionRow(battletest::actionRow("慢记", "加buff", "自己", {"记号", "1"}, 0));
    jia->character->passiveList = {battletest::passiveRow("亡语", "退出战场时", "亡语", "记，慢记")};
    broadcastEvent::quitBattlefieldBroadcast(jia, true);
    // With a count of 0 there is not even a doPassive event, so no chained passive could wake
    // either.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(jia->buffs()->buffNum("记号"), 0);
    EXPECT_TRUE(jia->timers()->idle());  // not even the icon-flash step
}

TEST_F(PassiveDispatch, DurationRoutesEachActionRow) {
    addActionRow(battletest::actionRow("零", "加buff", "自己", {"记号", "1"}, 0));
    addActionRow(battletest::actionRow("一", "加buff", "自己", {"记号", "1"}, 1));
    addActionRow(battletest::actionRow("二", "加buff", "自己", {"记号", "1"}, 2));
    // One passive with five actions, split at the full-width comma. The last name has no row, to
    // show that a missing action is passed over and does not stop the others.
    givePassive(jia, battletest::passiveRow("分流", "回合开始时", "自身", "记，零，一，二，没有这个动作"));
    broadcastEvent::turnStartBroadcast(jia);
    timerManage* tm = jia->timers();
    EXPECT_EQ(jia->buffs()->buffNum("记号"), 1);  // -1: inside the event
    ASSERT_EQ(tm->cardActionQueue.size(), 2u);     // 2: behind a placeholder on the card queue
    // Durations in the table are tenths of a second: 2 becomes 0.2 s here and 1 becomes 0.1 s
    // below.
    EXPECT_FLOAT_EQ(tm->cardActionQueue.back().duration, 0.2f);
    ASSERT_EQ(tm->passiveQueueList.size(), 1u);    // 0 and 1: the firing's own parallel queue
    // A reference into the queue list. It is used only before the first frame runs, because the
    // finished queue is removed from the list further on.
    const auto& steps = tm->passiveQueueList[0].timerList;
    ASSERT_EQ(steps.size(), 4u);  // placeholder, 零, 一, the icon flash (the missing row is skipped)
    EXPECT_FLOAT_EQ(steps[1].duration, 0.f);
    EXPECT_FLOAT_EQ(steps[2].duration, 0.1f);
    EXPECT_EQ(steps[3].acInfo->actionType, "被动buff图标触发");
    // The flash step finds its icon by the passive's name, carried as its first parameter.
    EXPECT_EQ(steps[3].acInfo->param1, "分流");
    EXPECT_EQ(steps[3].magicOrPassiveName, "系统");

    passiveBuffIcon* icon = jia->passives()->passiveIcon("分流");
    EXPECT_TRUE(icon->triggerSuccess);  // the immediate action passed
    // A step runs when it becomes the head and then holds its queue for its duration.
    frames(1);
    // One mark from the event itself plus one from the head of each queue makes 3, so the two
    // queues really do run side by side.
    EXPECT_EQ(jia->buffs()->buffNum("记号"), 3);  // 二 on the card queue, 零 on the parallel one
    frames(1);
    EXPECT_EQ(jia->buffs()->buffNum("记号"), 4);  // 一, after 零's zero-length hold
    frames(7);  // 0.1 s after 一: the flash
    EXPECT_GT(icon->transform().localScale().x, 1.9f);
    // The flash has begun but still holds its 0.1 s, so the queue must not be removed yet.
    EXPECT_EQ(tm->passiveQueueList.size(), 1u);
    frames(8);  // the flash holds the queue 0.1 s, then the queue goes
    EXPECT_TRUE(tm->passiveQueueList.empty());
}

TEST_F(PassiveDispatch, IconFlashesOnlyWhenAnActionPassed) {
    // Aims at all minions of the other side, so for a player it has nothing to act on once the
    // enemy row is empty.
    addActionRow(battletest::actionRow("敌才记", "加buff", "全体敌方随从", {"记号", "1"}));
    givePassive(hero, battletest::passiveRow("闪", "回合开始时", "自身", "记"));
    givePassive(jia, battletest::passiveRow("闪", "回合开始时", "自身", "敌才记"));
    // The only enemy minion goes from the scene and from the list, so the action of 甲 finds no
    // target and fails.
    engine::GameObject::destroy(zi->gameObject());
    rows->enemyMonsterList.clear();
    frames(1);
    broadcastEvent::turnStartBroadcast(hero);
    broadcastEvent::turnStartBroadcast(jia);
    // Inside this test the name `fired` means the hero's icon and hides the fixture's method.
    passiveBuffIcon* fired = hero->passives()->passiveIcon("闪");
    passiveBuffIcon* failed = jia->passives()->passiveIcon("闪");
    EXPECT_TRUE(fired->triggerSuccess);
    EXPECT_FALSE(failed->triggerSuccess);
    frames(8);  // the flash step runs 0.1 s after the firing's placeholder
    // The successful icon has grown past 1.2 while the other has stayed at its normal size,
    // although both passives were fired.
    EXPECT_GT(fired->transform().localScale().x, 1.2f);
    EXPECT_LT(failed->transform().localScale().x, 1.01f);
}

TEST_F(PassiveDispatch, PriorityHighestFirstStableWithinEqualPriorities) {
    // This row goes into the passive table, to be lent to the hero below as a temporary passive
    // with the same priority as two of its own.
    addPassiveRow(battletest::passiveRow("借来的", "进入战场时", "集合", "标借", 10));
    // Each action carries its own mark as a parameter, so the action log gives the firing order by
    // itself.
    for (const char* mark : {"标低", "标高", "标同", "标借"})
        addActionRow(battletest::actionRow(mark, "加金钱", "", {mark}));
    hero->character->passiveList = {battletest::passiveRow("低", "进入战场时", "集合", "标低", 10),
                                    battletest::passiveRow("高", "进入战场时", "集合", "标高", 20),
                                    battletest::passiveRow("同", "进入战场时", "集合", "标同", 10)};
    hero->passives()->addTempPassive("借来的");
    broadcastEvent::enterBattlefieldBroadcast(jia);
    // Priority 20 comes first although it stands second in the list. The three with 10 keep their
    // order, and the lent one follows the character's own.
    EXPECT_EQ(actionLog(), (std::vector<std::string>{"勇者：加金钱 标高", "勇者：加金钱 标低", "勇者：加金钱 标同",
                                                     "勇者：加金钱 标借"}));
}

TEST_F(PassiveDispatch, ChainsOneLevelDeepAndOnlyFromTheOwnSide) {
    // This passive has no action at all, yet its firing alone is enough to wake a chain.
    auto cry = battletest::passiveRow("战吼", "进入战场时", "战吼", "");
    auto chain = battletest::passiveRow("链", "被动触发时", "战吼触发", "记");
    hero->character->passiveList = {cry, chain};
    // 乙 holds only the chain, so any mark on it comes from someone else's firing.
    yi->character->passiveList = {chain};
    boss->character->passiveList = {chain};
    jia->character->passiveList = {cry};
    zi->character->passiveList = {cry};
    auto& seen = watchFirings();

    broadcastEvent::enterBattlefieldBroadcast(jia);
    // 甲 fired, so its friends with a chain are woken; the boss has the same chain but is on the
    // other side.
    EXPECT_EQ(fired(), (std::set<std::string>{"勇者", "乙"}));
    // The chained firings raise "战吼触发", which nothing answers.
    EXPECT_EQ(seen, (std::vector<std::string>{"甲:战吼", "勇者:战吼触发", "乙:战吼触发"}));
    // The hero holds both passives, so its own firing reaches its own chain and its marks go from
    // 1 to 2.
    broadcastEvent::enterBattlefieldBroadcast(hero);  // the hero's own firing counts
    EXPECT_EQ(hero->buffs()->buffNum("记号"), 2);
    // An enemy firing gives the boss its first mark and leaves the hero at 2, so the sides stay
    // apart both ways.
    broadcastEvent::enterBattlefieldBroadcast(zi);  // the enemy's wakes the boss only
    EXPECT_EQ(hero->buffs()->buffNum("记号"), 2);
    EXPECT_EQ(boss->buffs()->buffNum("记号"), 1);
}

TEST_F(PassiveDispatch, PassiveGrantedDuringAFiringWaitsForTheNextEvent) {
    addPassiveRow(battletest::passiveRow("后来的", "回合开始时", "自身", "记"));
    // The action lends its holder the passive added just above, which listens to the very event
    // that is being handled.
    addActionRow(battletest::actionRow("给", "加局内被动", "自己", {"后来的"}));
    hero->character->passiveList = {battletest::passiveRow("先来的", "回合开始时", "自身", "给")};
    // Marks the row just added, the last in the table, as single. The second event runs "给" again,
    // and this keeps it from lending another copy.
    loadJson::passiveAll.allPassive.back().onlyOne = true;
    broadcastEvent::turnStartBroadcast(hero);
    // The passive is already held after the first event but has not fired, so a firing works with
    // what the character held when it began.
    EXPECT_EQ(hero->character->tempPassiveList.size(), 1u);
    EXPECT_EQ(hero->buffs()->buffNum("记号"), 0);
    broadcastEvent::turnStartBroadcast(hero);
    EXPECT_EQ(hero->buffs()->buffNum("记号"), 1);
}

TEST_F(PassiveDispatch, TemporaryPassivesAndTheirIcons) {
    // The second argument makes a passive single. Without it, as for "可叠", copies may pile up.
    battleField::addPassiveRow("唯一", true);
    battleField::addPassiveRow("可叠");
    passiveControl* p = jia->passives();
    EXPECT_TRUE(p->addTempPassive("唯一"));
    EXPECT_FALSE(p->addTempPassive("唯一"));
    // A name with no row in the passive table is refused in the same way and adds neither an entry
    // nor an icon.
    EXPECT_FALSE(p->addTempPassive("没有这行"));
    EXPECT_EQ(jia->character->tempPassiveList.size(), 1u);
    EXPECT_EQ(p->passiveIcon("唯一")->num, 1);
    EXPECT_TRUE(p->addTempPassive("可叠"));
    EXPECT_TRUE(p->addTempPassive("可叠"));
    // Copies share one icon, with num as the count, so it takes two removals to clear it: 2, then
    // 1, then no icon.
    EXPECT_EQ(p->passiveIcon("可叠")->num, 2);
    // Removing one the character does not hold still lowers the icon of that name.
    jia->character->tempPassiveList.clear();
    p->removeTempPassive("可叠");
    EXPECT_EQ(p->passiveIcon("可叠")->num, 1);
    p->removeTempPassive("可叠");
    EXPECT_EQ(p->passiveIcon("可叠"), nullptr);
}

TEST_F(PassiveDispatch, BuffTakesBackOnlyThePassiveItLent) {
    battleField::addPassiveRow("守护", true);
    // The last argument names the passive that this buff lends to its holder while it lasts.
    addBuffRow("护佑", "", 0, 1, "守护");
    passiveControl* p = jia->passives();
    // Granted first by a card: the buff's copy is refused and its end leaves the card's.
    ASSERT_TRUE(p->addTempPassive("守护"));
    // The passive is single and already held, so the buff's attempt to lend it is refused. The
    // buff must remember that it lent nothing, or its end would take away the card's copy.
    jia->buffs()->addBuff("护佑", 1);
    jia->buffs()->removeBuff("护佑");
    EXPECT_EQ(jia->character->tempPassiveList.size(), 1u);
    EXPECT_EQ(p->passiveIcon("守护")->num, 1);
    // Lent by the buff itself: it goes with the buff.
    jia->character->tempPassiveList.clear();
    // The list was emptied by hand, so this call is here to lower the icon too and give the second
    // half a clean start.
    p->removeTempPassive("守护");
    jia->buffs()->addBuff("护佑", 1);
    EXPECT_EQ(jia->character->tempPassiveList.size(), 1u);
    jia->buffs()->removeBuff("护佑");
    // This time the buff had lent the passive itself, so its end removes both the entry and the
    // icon.
    EXPECT_TRUE(jia->character->tempPassiveList.empty());
    EXPECT_EQ(p->passiveIcon("守护"), nullptr);
}

}  // namespace
