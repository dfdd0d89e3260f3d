#pragma once
// One side's minion row: which side it is and the minions' tip components in row order (the
// same order as the side's roster in monsterControl). Laying the row out is the row's own
// business (battleSeams::adjustPosition until it is built).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class monsterExtraFunc;

class monsterField : public engine::Component {
public:
    bool playerTeam = false;  // the player's row
    bool canMove = false;     // a slide is running
    std::vector<engine::Ref<monsterExtraFunc>> monsterList;  // the row in order
};

}  // namespace game
