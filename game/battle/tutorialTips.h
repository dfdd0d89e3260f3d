#pragma once
// A hint pointer of the combat tutorial: an endless movement by its type. The pointers that show
// where to drop a card go to the player's minion row and come back to where they started.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

enum class tTipsType : int32_t { upDown = 0, breathe = 1, discardMonster = 2, discardMagic = 3 };

class tutorialTips : public engine::Component {
public:
    // A world unit of the tutorial's table in canvas units ("y + 1" raises a pointer by 100).
    static constexpr float kUnit = 100.f;

    tTipsType type = tTipsType::upDown;

    // Where a pointer of this type moves to (world), from the player's minion row at `row`.
    static engine::Vec3 target(tTipsType type, engine::Vec3 row);

    void start() override;
};

}  // namespace game
