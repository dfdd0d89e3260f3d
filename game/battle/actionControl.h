#pragma once
// The action runner of a character on the field, with the step lengths the battle queues its
// turn and attack steps with. On the two leaders it also holds the side's current targets: the
// hero's are the player's side targets, the boss's those of the enemy side.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class monsterIconUI;
class triggerControl;

class actionControl : public engine::Component {
public:
    engine::Ref<triggerControl> trigger;    // the character's condition checker
    float commonDuration = 0.1f;            // turn-switch and end-of-spell steps
    float longDuration = 0.5f;              // attack steps
    float turnInterval = 0.3f;              // the pause before a minion's end-of-turn attack
    engine::Ref<monsterIconUI> enemyTarget;  // on a leader: the side's current enemy target
    engine::Ref<monsterIconUI> friendTarget; // on a leader: the side's current friend target
};

}  // namespace game
