#pragma once
// The panel of a side's leader (the hero or the enemy boss): its energy and energy per turn,
// with a pulse on an energy gain. `monster` is the leader's handle on the field.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/data/passiveExcel.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class monsterIconUI;

class bossIconUI : public engine::Component {
public:
    engine::Ref<monsterIconUI> monster;   // the leader's handle
    engine::Ref<engine::Text> mp;         // energy
    engine::Ref<engine::Text> turnMP;     // energy per turn, as "+n"
    engine::Ref<engine::GameObject> content;  // the row of the leader's passive icons

    // Shows the leader's running energy and energy per turn.
    void showEnergy();
    // The energy text swells to twice its size and back (0.5 s each way) with the gain effect.
    void getMPPulse();
    // Shows one of the leader's own passives in its passive row.
    void showPassiveIcon(const passiveInformation& passive);

    void update() override { showEnergy(); }

private:
    engine::TweenHandle pulse;
};

}  // namespace game
