#pragma once
// The enemy boss's controller, as far as the battle rules need it: the awakening countdown and
// how many minions the boss may summon now (4 at creation, one more whenever an enemy minion
// dies). Published in `instance` at creation.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class enemyBossControl : public engine::Component {
public:
    static inline engine::Ref<enemyBossControl> instance;

    int32_t awakeNum = 0;      // summons left before the boss awakens
    int32_t dieMonsterNum = 4; // minions the boss may summon now

    void awake() override { instance = ref<enemyBossControl>(); }
    void onDestroy() override {
        if (instance.get() == this) instance.reset();
    }
};

}  // namespace game
