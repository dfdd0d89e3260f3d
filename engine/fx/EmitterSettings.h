#pragma once
// What a particle emitter emits: timing (cycle, rate, bursts), each particle's life, motion,
// turn, size and colour over life, and its picture. Effect templates fill one per emitter.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ParticleBurst {
    float time = 0.f;  // seconds into the cycle
    int count = 0;
};

struct EmitterSettings {
    float duration = 1.f;               // seconds of one emission cycle
    bool looping = false;               // a new cycle starts when one ends
    float rate = 10.f;                  // particles per second during a cycle
    std::vector<ParticleBurst> bursts;  // extra particles at set times of each cycle
    float lifeTime = 1.f;               // seconds each particle lives
    float speed = 100.f;                // start speed, canvas units per second
    float spread = 360.f;               // degrees of the cone around the emitter's up; 360 all round
    float startRotation = 0.f;          // radians, clockwise: a picture pointing up turns to face
                                        // a flight (dx, dy) at atan2(dx, dy)
    float startSize = 32.f;             // canvas units
    float endSize = -1.f;               // size at death, growing or shrinking linearly; below 0 keeps startSize
    bool randomRotation = false;        // each particle starts turned at random (on top of startRotation)
    float spin = 0.f;                   // degrees per second, clockwise, each particle turns
    bool worldSpace = false;            // particles stay where they were born when the emitter moves (trails)
    bool additive = false;              // drawn as light added to what is below
    Color startColor = Color::white();  // colour at birth, blending linearly to
    Color endColor = {1, 1, 1, 0};      // the colour at death
    Vec2 gravity{};                     // acceleration, canvas units per second squared (y up)
    std::string texture;                // logical picture path; empty draws plain squares
    int maxParticles = 100;             // new particles beyond this many are dropped
};

}  // namespace engine
