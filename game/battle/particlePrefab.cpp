/*
 * Flies one projectile in a straight line, or holds it in place for the same time, then has the
 * acting character's runner carry out its action. initialize copies the end points and counts the
 * projectile on its actor; update advances it until the flight time is up; arrive then runs the
 * action and release gives the count back. Until initialize has run, update moves nothing, because
 * live starts out false.
 */
#include "game/battle/particlePrefab.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Effect.h"
#include "game/battle/actionControl.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/particleVoice.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"

namespace game {

void particlePrefab::initialize() {
    xposition = endPoint.x;
    yposition = endPoint.y;
    oxposition = startingPoint.x;
    oyposition = startingPoint.y;
    targetPos = startingPoint;
    live = true;
    clock = 0.f;
    age = 0.f;
    if (auto* ac = acControl.get())
        if (auto* m = ac->getComponent<monsterIconUI>()) {
            actor = m->handle();
            // Paired with the decrement in release. That one resets actor, so the onDestroy after
            // a landing does not count down twice.
            ++m->projectilesInFlight;
        }
}

void particlePrefab::update() {
    age += engine::Time::deltaTime();
    if (live && levelProgress::battleIsRunning) {
        bool moves = acInfo.moveType == "移动到终点";
        if (clock <= lifeTime) {
            if (moves) {
                // A lifeTime of 0 puts the projectile straight on its end point instead of
                // dividing by zero.
                float t = lifeTime > 0.f ? clock / lifeTime : 1.f;
                targetPos = {oxposition + (xposition - oxposition) * t, oyposition + (yposition - oyposition) * t, 0};
                transform().setWorldPosition(targetPos);
                if (auto* effect = ps.get()) effect->setStartRotation(std::atan2(xposition - oxposition, yposition - oyposition));
            }
            // Flight time follows the battle speed while age does not: at a timeScale of 2, a
            // lifeTime of 0.6 is used up in 0.3 s.
            clock += engine::Time::deltaTime() * static_cast<float>(gameParam::timeScale);
        } else {
            arrive();
        }
    }
    if (!live && age >= 1.f) engine::GameObject::destroy(gameObject());
}

void particlePrefab::arrive() {
    if (acInfo.moveType == "移动到终点") {
        targetPos = {xposition, yposition, 0};
        transform().setWorldPosition(targetPos);
        if (!hitEffect.empty())
            particleVoice::attach(engine::Effect::spawn(hitEffect, engine::GameObject::find("Canvas"), {xposition, yposition}));
    }
    live = false;
    // Landed: what is still in the air (a trail) fades out, the projectile itself is gone.
    if (auto* effect = ps.get()) effect->finish();
    // A target gone by now is passed as none.
    if (auto* ac = acControl.get()) ac->doActionFunction(acInfo, index, target.get());
    release();
}

void particlePrefab::release() {
    if (auto* m = actor.get()) --m->projectilesInFlight;
    actor.reset();
}

void particlePrefab::onDestroy() { release(); }

}  // namespace game
