#pragma once
// A particle emitter drawn on the canvas: emits by rate and bursts over a cycle, moves each
// particle in the emitter's own space under gravity, fades its colour over its life, and draws
// it as a (textured) quad. Randomness is cosmetic only, so effects never shift game draws.
#include <vector>

#include "engine/fx/EmitterSettings.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct Particle {
    Vec2 position;         // in the emitter's local space; on the canvas for a world-space emitter
    Vec2 velocity;
    float age = 0.f;
    float lifeTime = 1.f;
    float rotation = 0.f;  // radians, clockwise
    float size = 0.f;      // at birth
};

class ParticleEmitter : public Graphic {
public:
    EmitterSettings settings;
    bool playOnAwake = true;

    ParticleEmitter() { raycastTarget = false; }

    // Starts a cycle from its beginning (bursts fire again).
    void play();
    // Stops emitting; live particles finish their lives.
    void stop();
    // Removes every live particle.
    void clear();
    // Emits `count` particles at once (within maxParticles).
    void emit(int count);
    // Advances emission and particles by `seconds` (update does this on scaled time).
    void simulate(float seconds);

    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void awake() override;
    void update() override;
    void draw(DrawContext& ctx) override;
    bool hitTest(Vec2) const override { return false; }

private:
    void emitDuring(double from, double to);
    // Where a world-space particle is born: along the way the emitter moved this step, so a fast
    // emitter leaves an even trail instead of clumps a frame apart.
    Vec2 birthPlace(int i, int count) const;

    std::vector<Particle> particles_;
    Vec2 stepFrom_{}, stepTo_{};  // the emitter's canvas position at the start and end of this step
    bool placed_ = false;
    bool emitting_ = false;
    double cycleTime_ = 0;
};

}  // namespace engine
