#pragma once
// The per-turn steps shared by the hero, the boss and the minions. Here: the buffs of the
// character whose turn ends run down.
namespace game {

class buffControl;

class characterTurnStage {
public:
    // Every buff whose row ends at "回合结束" loses its per-use amount, from the last buff to the
    // first; "强化" keeps its stacks while gameParam::strongForever is set, "中毒" while
    // gameParam::poisonForever is.
    static void buffReduceNum(buffControl& buffs);
};

}  // namespace game
