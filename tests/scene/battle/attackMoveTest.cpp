// The melee move frame by frame (1/60 s frames): its two legs, the exchange at contact, the
// counter events at the end; what stops a counter; ordered attacks and their counts; and the
// turn walk of "切换回合".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

// Tests call watch() just before an attack and compare `seen` with entries such as
// "afterAttack@8", so both the order of events and their exact frame are checked.
class AttackMove : public battletest::battleFieldTest {
protected:
    // Frame numbers (from the test's start) at which events reached the hero's dispatcher.
    std::vector<std::string>& watch() {
        // Frame numbers are relative to this call, so a test has to call watch() in the frame in
        // which it starts the attack.
        start = engine::Time::frameCount();
        passiveControl::eventObserver = [this](passiveControl& l, battleEvent e, int32_t) {
            // The observer runs for each listener an event reaches. Keeping only the hero's gives
            // one entry per event instead of one per character.
            if (l.monster.get() != hero) return;
            if (e == battleEvent::afterAttack || e == battleEvent::canCounterattack ||
                e == battleEvent::afterCounterattack)
                seen.push_back(std::string(broadcastEvent::eventName(e)) + "@" +
                               std::to_string(engine::Time::frameCount() - start));
        };
        return seen;
    }
    // A boss passive that strikes back when it may.
    void bossCounters() {
        addActionRow(battletest::actionRow("还手", "反击"));
        // The passive ties the event "可以反击时" to the action row "还手" by name, so the two names must
        // match.
        givePassive(boss, battletest::passiveRow("反击之心", "可以反击时", "反击", "还手"));
    }
    long start = 0;
    std::vector<std::string> seen;
};

TEST_F(AttackMove, TwoLegsOfSevenFramesWithTheExchangeAtContact) {
    auto& events = watch();
    std::vector<monsterField*> relaid;
    // The seam is replaced by a recorder, so the test can check which row is laid out again after
    // the move and how often.
    battleSeams::adjustPosition = [&](monsterField& row) { relaid.push_back(&row); };
    engine::GameObject* display = hero->gameObject();
    engine::GameObject* home = display->parent();
    // The move hangs the display under attackMonsterPanel. Its old parent and sibling index are
    // kept here to check that it returns to the same place in its row.
    const int homeIndex = display->siblingIndex();
    const engine::Vec3 from = display->transform().worldPosition();
    const engine::Vec3 to = boss->transform().worldPosition();
    const float endX = to.x - hero->actions()->iconWidth;  // one width short, on the actor's side

    hero->actions()->attack(boss, {});
    EXPECT_EQ(display->parent(), attackMonsterPanel);
    // The first frame shows clock 0, so the fourth shows 3/60 = 0.05 s, half of the 0.1 s leg.
    frames(4);  // shown at clock 3/60 of 0.1 s: half way
    EXPECT_NEAR(display->transform().worldPosition().x, from.x + (endX - from.x) * 0.5f, 0.5f);
    EXPECT_NEAR(display->transform().worldPosition().y, from.y + (to.y - from.y) * 0.5f, 0.5f);
    // Frame 7 shows clock 6/60, exactly 0.1 s, and the leg ends only once the clock is past that.
    // Contact therefore comes in frame 8, where the hero's attack of 2 takes the boss from 50 to
    // 48.
    frames(3);
    EXPECT_EQ(boss->character->hp.Current(), 50);  // a clock of exactly the leg still moves
    frames(1);
    EXPECT_EQ(boss->character->hp.Current(), 48);  // contact in frame 8
    EXPECT_NEAR(display->transform().worldPosition().x, endX, 0.5f);
    // The way back takes another seven frames, 8 + 7 = 15, and the counter event is raised only
    // then.
    frames(7);
    EXPECT_EQ(display->parent(), home);
    EXPECT_EQ(display->siblingIndex(), homeIndex);
    EXPECT_NEAR(display->transform().worldPosition().x, from.x, 0.01f);
    EXPECT_EQ(events, (std::vector<std::string>{"afterAttack@8", "canCounterattack@15"}));
    EXPECT_EQ(relaid, (std::vector<monsterField*>{playerRow}));
    EXPECT_FALSE(hero->actions()->moving());
}

TEST_F(AttackMove, BattleSpeedAndPauseScaleTheMove) {
    // Each frame now advances the clock by 4/60 s, so the 0.1 s leg is passed in the third frame
    // instead of the eighth.
    gameParam::timeScale = 4;
    hero->actions()->attack(boss, {});
    frames(3);
    EXPECT_EQ(boss->character->hp.Current(), 48);  // clocks 0, 4/60, 8/60: contact in frame 3
    // The pause falls on the way back. Thirty frames would be far more than enough to finish, so a
    // move still under way shows that its clock stood still.
    levelProgress::battleIsRunning = false;
    frames(30);
    EXPECT_TRUE(hero->actions()->moving());
    levelProgress::battleIsRunning = true;
    frames(3);
    EXPECT_FALSE(hero->actions()->moving());
}

TEST_F(AttackMove, CounterAnswersOnceTheAttackerIsBack) {
    bossCounters();
    auto& events = watch();
    hero->actions()->attack(boss, {});
    frames(15);
    EXPECT_EQ(events.back(), "canCounterattack@15");
    EXPECT_TRUE(boss->actions()->moving());
    // The counter is a full move of its own: it starts in frame 15, makes contact at 15 + 8 = 23
    // and is home at 15 + 15 = 30. It ends with afterCounterattack instead of canCounterattack, so
    // a counter is not answered by another one.
    frames(20);
    EXPECT_EQ(hero->character->hp.Current(), 25);  // the boss's attack of 5
    EXPECT_EQ(boss->character->hp.Current(), 48);
    // The counter starts inside frame 15 and makes its first step in frame 16.
    EXPECT_EQ(events, (std::vector<std::string>{"afterAttack@8", "canCounterattack@15", "afterAttack@23",
                                                "afterCounterattack@30"}));
}

TEST_F(AttackMove, WhatStopsACounter) {
    addBuffRow("眩晕");
    addBuffRow("隐匿");
    bossCounters();
    struct blockCase {
        const char* what;
        std::function<void()> setUp;
        actionControl::paramList p;
    };
    // Each case has a single cause. The first passes "false" as the first attack parameter; the
    // other two pass no parameters and rely on a buff.
    const blockCase cases[] = {
        {"the attack forbids it", [] {}, {"false", "", "", ""}},
        {"the defender is stunned", [this] { boss->buffs()->addBuff("眩晕", 1); }, {}},
        {"the attacker is hidden", [this] { hero->buffs()->addBuff("隐匿", 1); }, {}},
    };
    for (const auto& c : cases) {
        c.setUp();
        // watch() returns the same vector each time and only restarts the frame count, so the
        // entries of the previous case are cleared by hand.
        auto& events = watch();
        events.clear();
        hero->character->hp.setCurrent(30);
        hero->actions()->attack(boss, c.p);
        // An attack and its counter take 30 frames together, so a counter that was not stopped
        // would have landed by now.
        frames(40);
        EXPECT_EQ(hero->character->hp.Current(), 30) << c.what;
        EXPECT_FALSE(boss->actions()->moving()) << c.what;
        // Both buffs are removed so that the next case is not stopped by the cause of this one.
        boss->buffs()->removeBuff("眩晕");
        hero->buffs()->removeBuff("隐匿");
    }
    // Forbidding the counter raises no counter event at all.
    auto& events = watch();
    events.clear();
    hero->actions()->attack(boss, {"false", "", "", ""});
    frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"afterAttack@8"}));
}

TEST_F(AttackMove, DyingCharacterDoesNotAttack) {
    hero->isDying = true;
    hero->actions()->attack(boss, {});
    EXPECT_FALSE(hero->actions()->moving());
}

TEST_F(AttackMove, OrderedAttacksTheirCountAndTarget) {
    monsterIconUI* wolf = addMinion("狼", 10, 3, true);
    // The wolf has an attack of 3 and two attacks per turn, so the count "n" below can be told
    // from the fallback of 1.
    wolf->character->atkTimes.setBasic(2);
    struct orderCase {
        const char* p3;
        int hits;
    };
    // "n" stands for the character's own attack count, here 2. An empty or unreadable count gives
    // 1, and a number is taken as it is, so "3" costs the boss 9 hit points and leaves 41.
    for (const orderCase& c : {orderCase{"n", 2}, orderCase{"", 1}, orderCase{"x", 1}, orderCase{"3", 3},
                               orderCase{"0", 0}, orderCase{"-1", 0}}) {
        boss->character->hp.setCurrent(50);
        // The run adds one record of its own, so a count that queues nothing leaves exactly one
        // more than this.
        const size_t records = battleDataRecord::battleDataList.size();
        run(hero, battletest::actionRow("令", "发动攻击", "友方后排随从", {"", "", c.p3}));
        if (c.hits == 0) {  // a count below 1 queues nothing
            EXPECT_TRUE(wolf->timers()->cardActionQueue.empty()) << c.p3;
            EXPECT_EQ(battleDataRecord::battleDataList.size(), records + 1) << c.p3;  // the run's own record
        }
        // Queued attacks play one after another. 32 * 3 + 20 = 116 frames leave room for the
        // longest case of three.
        frames(32 * 3 + 20);
        EXPECT_EQ(boss->character->hp.Current(), 50 - 3 * c.hits) << "p3 \"" << c.p3 << "\"";
    }
}

TEST_F(AttackMove, OrderedAttackGoesForTheBossOnlyWithHuntBoss) {
    monsterIconUI* wolf = addMinion("狼", 10, 3, true);
    monsterIconUI* imp = addMinion("小鬼", 10, 1, false);
    run(hero, battletest::actionRow("令", "发动攻击", "友方后排随从"));
    frames(40);
    EXPECT_EQ(imp->character->hp.Current(), 7);  // "嘲讽随从" by default
    // The second parameter names the target and replaces the default, so the boss drops from 50 to
    // 47 and the minion stays at 7.
    run(hero, battletest::actionRow("令", "发动攻击", "友方后排随从", {"", "敌方首领"}));
    frames(40);
    EXPECT_EQ(boss->character->hp.Current(), 47);
    // huntBoss outranks the target named in the order: the row asks for a random enemy minion, yet
    // the boss takes the 3 and the minion keeps its 7.
    wolf->character->huntBoss.setInBattle(true);
    run(hero, battletest::actionRow("令", "发动攻击", "友方后排随从", {"", "敌方随机随从"}));
    frames(40);
    EXPECT_EQ(boss->character->hp.Current(), 44);
    EXPECT_EQ(imp->character->hp.Current(), 7);
}

TEST_F(AttackMove, TurnSwitchWalksTheTurnOrder) {
    std::vector<std::string> turns;
    // The turn seams only record a name here and nobody acts by themselves. The test moves the
    // battle on by running the switch as the character whose turn it is.
    battleSeams::heroTurn = [&] { turns.push_back("勇者"); };
    battleSeams::bossTurn = [&] { turns.push_back("魔王"); };
    battleSeams::monsterTurn = [&](monsterIconUI& m) { turns.push_back(m.character->name.str()); };
    addBuffRow("强化", "", 0, 1);
    hero->buffs()->addBuff("强化", 2);
    auto turnSwitch = battletest::actionRow("换", "切换回合");

    run(hero, turnSwitch);  // no player minion: the boss
    EXPECT_EQ(field->stage, "敌方首领回合");
    EXPECT_EQ(hero->buffs()->buffNum("强化"), 1);  // the actor's buffs ran down
    run(boss, turnSwitch);  // no enemy minion: the hero
    EXPECT_EQ(field->stage, "勇者回合");

    monsterIconUI* a = addMinion("甲", 5, 1, true);
    monsterIconUI* b = addMinion("乙", 5, 1, true);
    monsterIconUI* c = addMinion("丙", 5, 1, true);
    monsterIconUI* imp = addMinion("小鬼", 5, 1, false);
    // The two switches above have already recorded the boss and the hero, so the list is emptied
    // before the full round.
    turns.clear();
    run(hero, turnSwitch);
    EXPECT_EQ(field->stage, "友方随从回合");
    // The player's minions act in the order they were added, and the boss's turn comes only after
    // the last of them. The enemy minions follow the boss, then the hero starts again.
    run(a, turnSwitch);
    run(b, turnSwitch);
    run(c, turnSwitch);
    EXPECT_EQ(field->stage, "敌方首领回合");
    run(boss, turnSwitch);
    EXPECT_EQ(field->stage, "敌方随从回合");
    run(imp, turnSwitch);
    EXPECT_EQ(field->stage, "勇者回合");
    EXPECT_EQ(turns, (std::vector<std::string>{"甲", "乙", "丙", "魔王", "小鬼", "勇者"}));
}

}  // namespace
