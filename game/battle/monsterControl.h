#pragma once
// The two minion rosters of the battle (the minions' handles, from the back, position 0, to the
// front, the last position), the two rows, and the characters the pointer and the spells point
// at. Published in `instance` at creation.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class monsterField;
class monsterIconUI;

class monsterControl : public engine::Component {
public:
    static inline engine::Ref<monsterControl> instance;

    std::vector<engine::Ref<monsterIconUI>> playerMonsterList;  // the player's minions in row order
    std::vector<engine::Ref<monsterIconUI>> enemyMonsterList;   // the enemy's minions in row order
    engine::Ref<monsterField> pMonsterField;  // the player's row
    engine::Ref<monsterField> eMonsterField;  // the enemy's row
    int32_t maxNumber = 4;                    // minions a row holds
    engine::Ref<monsterIconUI> magicTarget;        // under the pointer during a spell drag
    engine::Ref<monsterIconUI> magicCurrentTarget; // the character a spell was dropped on
    std::string wrongTargetTips;                   // refusal text of the last target check
    engine::Ref<monsterIconUI> nextEnemyTarget;    // the enemy the pointer last entered

    void awake() override;
    void onDestroy() override;

    // A side's roster, or null without a controller.
    static std::vector<engine::Ref<monsterIconUI>>* roster(bool playerTeam);
    // A side's minions whose objects still exist, from the back to the front.
    static std::vector<monsterIconUI*> minions(bool playerTeam);
    // A side's row, or null.
    static monsterField* row(bool playerTeam);
};

}  // namespace game
