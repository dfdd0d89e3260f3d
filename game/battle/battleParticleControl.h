#pragma once
// Launches the projectiles of action rows that name a visual effect: the effect flies from the
// place its row's starting keyword names to its target and carries the row out on arrival. The
// battle scene's copy installs itself as the rules' projectile seam; without it rows land at once.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

struct actionInformation;
class monsterIconUI;

class battleParticleControl : public engine::Component {
public:
    static inline engine::Ref<battleParticleControl> instance;

    // Publishes itself and installs the projectile seam.
    void awake() override;
    void onDestroy() override;

    // Launches the projectile of `acInfo` from `obj` (the acting character) to `target`. A row
    // whose effect does not load is logged once and carried out at once, without visuals.
    void createParticle(monsterIconUI& obj, const actionInformation& acInfo, int32_t index, monsterIconUI* target);

    // Where a projectile of this row starts and ends (world positions).
    engine::Vec3 startPoint(monsterIconUI& obj, const actionInformation& acInfo, int32_t index, engine::Vec3 end) const;
    engine::Vec3 endPoint(monsterIconUI* target) const;

private:
    engine::Vec3 lifted(monsterIconUI* m, engine::Vec3 up) const;

    engine::Vec3 startUp{0, 400, 0};  // a starting point's lift above a character
    engine::Vec3 endUp{0, 150, 0};    // the end point's lift above the target
};

}  // namespace game
