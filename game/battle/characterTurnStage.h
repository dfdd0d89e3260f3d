#pragma once
// The per-turn steps shared by the hero, the boss and the minions: hit points and energy at
// turn start, the hero's draw, the energy reset of the hero's cards, the end-of-turn attack,
// queuing the hand-over, the buffs running down, and the boss's draw and choice of targets.
namespace game {

class bossIconUI;
class buffControl;
class monsterIconUI;

class characterTurnStage {
public:
    // Heals the character by its hit points per turn, when that is not 0.
    static void turnRestoreHP(monsterIconUI* character);
    // Gives the leader its energy per turn, when that is not 0.
    static void turnGetMP(bossIconUI* leader);
    // The hero's turn draw: the returned spells come back first and count against the draw.
    static void heroDrawCard();
    // Every hero card's cost back to its basic plus passive layer (temporary changes end).
    static void resetHeroAllCardEnergy();
    // Queues a pause and the character's end-of-turn attacks (none below one attack).
    static void turnEndAttack(monsterIconUI* character);
    // Queues the hand-over behind the character's queued steps.
    static void changeTurn(monsterIconUI* character);
    // Every buff whose row ends at "回合结束" loses its per-use amount, from the last buff to the
    // first; "强化" keeps its stacks while gameParam::strongForever is set, "中毒" while
    // gameParam::poisonForever is.
    static void buffReduceNum(buffControl& buffs);
    // The boss draws its cards per turn, unless it cannot draw.
    static void bossDrawCard();
    // The boss's friend target (itself or one of its minions) and enemy target (a targetable
    // player minion when there is one, else the hero).
    static void confirmBossTarget();
};

}  // namespace game
