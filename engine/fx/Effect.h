#pragma once
// The root of a visual effect made from a template: one child object per emitter and per
// sprite (an Image, with an Animator playing its clip and a Flipbook for its frames), an
// AudioSource holding the effect's sound (not started: whoever owns the effect plays it at its
// volume), and the template's life time, after which the effect removes itself. A missing or
// malformed template still makes an (empty) effect, which removes itself at the end of the frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/fx/EffectTemplate.h"

namespace engine {

class GameObject;
class ParticleEmitter;

class Effect : public Component {
public:
    // Makes the effect at `logical` under `parent` (a root when null) at a world position.
    // With `selfDestroy` off the owner removes it (a projectile that flies for lifeTime).
    static GameObject* spawn(const std::string& logical, GameObject* parent, Vec2 worldPosition,
                             bool selfDestroy = true);
    // The same, at a local position under `parent` (its origin by default).
    static GameObject* spawnLocal(const std::string& logical, GameObject* parent, Vec2 localPosition = {},
                                  bool selfDestroy = true);

    // The template it was made from; null when none could be loaded.
    const EffectTemplate* effectTemplate() const { return template_.get(); }
    bool loaded() const { return template_ != nullptr; }
    float lifeTime() const { return template_ ? template_->lifeTime : 0.f; }
    // Logical paths from the template; empty for none.
    const std::string& impactEffect() const;
    const std::string& sound() const;
    // The emitters below this effect, in template order.
    std::vector<ParticleEmitter*> emitters() const;
    // Sets the start rotation (radians, clockwise) of every emitter's new particles and turns the
    // sprites that face the flight.
    void setStartRotation(float radians);
    // Stops every emitter; live particles finish their lives.
    void stopEmitting();
    // Stops emitting and hides the sprites: a projectile that has landed leaves only its trail.
    void finish();

private:
    static GameObject* build(const std::string& logical, GameObject* parent, bool selfDestroy);
    std::shared_ptr<const EffectTemplate> template_;
};

}  // namespace engine
