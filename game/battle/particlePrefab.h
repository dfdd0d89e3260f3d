#pragma once
// One projectile in flight: it flies from its starting point to its end point in `lifeTime`
// seconds of battle time (only while the battle runs), then carries its action row out on the
// target. It is removed 1 s after it was made or on arrival, whichever is later, so a pause in
// the flight delays the action and never loses it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/actionExcel.h"

namespace engine {
class Effect;
}

namespace game {

class actionControl;
class monsterIconUI;

class particlePrefab : public engine::Component {
public:
    float lifeTime = 0.f;  // flight time, from the effect template
    engine::Vec3 startingPoint, endPoint;  // world positions
    engine::Ref<actionControl> acControl;   // the acting character's runner
    actionInformation acInfo;
    int32_t index = 0;                      // the event record the action belongs to
    engine::Ref<monsterIconUI> target;
    std::string hitEffect;                  // impact effect left at the end point; empty for none
    engine::Ref<engine::Effect> ps;

    // Arms the projectile.
    void initialize();
    void update() override;
    // A projectile that goes before landing still lets its actor go.
    void onDestroy() override;

    bool isLive() const { return live; }

private:
    void arrive();
    void release();

    float xposition = 0, yposition = 0;    // end
    float oxposition = 0, oyposition = 0;  // start
    engine::Vec3 targetPos;
    bool live = false;
    float clock = 0.f;
    float age = 0.f;  // seconds since it was made, for its removal
    engine::Ref<monsterIconUI> actor;  // holds the actor on the field until landing
};

}  // namespace game
