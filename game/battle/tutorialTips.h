#pragma once
// A hint pointer of the combat tutorial, looping while shown: bobbing up and down, standing
// still (any breathing comes from the screen), or sliding from its place to the player's minion
// row (raised by 100 canvas units for a spell) and snapping back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

enum class tTipsType { upDown = 0, breathe = 1, discardMonster = 2, discardMagic = 3 };

class tutorialTips : public engine::Component {
public:
    tTipsType type = tTipsType::upDown;

    void start() override;
    void update() override;

private:
    engine::Vec3 home_{};
    float clock_ = 0.f;
};

}  // namespace game
