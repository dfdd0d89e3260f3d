/*
 * Simulates and draws a set of particles. Each step first ages, turns and moves the live ones and
 * drops the dead, then spends the same seconds on the emission cycle, so newborns first move on
 * the next step. Emission runs from simulate through emitDuring to emit, and world-space births
 * are spread over the stretch of canvas that simulate recorded earlier in the step.
 */
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Textures.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265f / 180.f;

Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleEmitter::awake() {
    if (playOnAwake) play();
}

void ParticleEmitter::update() { simulate(Time::deltaTime()); }

void ParticleEmitter::play() {
    emitting_ = true;
    cycleTime_ = 0;
}

void ParticleEmitter::stop() { emitting_ = false; }

void ParticleEmitter::clear() { particles_.clear(); }

void ParticleEmitter::emit(int count) {
    Random& rnd = Random::cosmetic();
    float half = std::clamp(settings.spread, 0.f, 360.f) * 0.5f;
    Affine world = settings.worldSpace && gameObject() ? transform().worldMatrix() : Affine{};
    for (int i = 0; i < count && particleCount() < settings.maxParticles; ++i) {
        float angle = rnd.range(-half, half) * kDegToRad;  // from up, clockwise
        Particle p;
        p.velocity = Vec2{std::sin(angle), std::cos(angle)} * settings.speed;
        p.lifeTime = settings.lifeTime;
        p.rotation = settings.startRotation + (settings.randomRotation ? rnd.range(0.f, 6.2831853f) : 0.f);
        p.size = settings.startSize;
        if (settings.worldSpace) {
            // Born on the canvas, moving along the emitter's own axes.
            p.position = birthPlace(i, count);
            // Only the matrix's linear part is applied: a velocity is a direction, so the
            // emitter's translation must not enter it.
            p.velocity = {world.a * p.velocity.x + world.c * p.velocity.y, world.b * p.velocity.x + world.d * p.velocity.y};
            p.size *= world.scale().x;
        }
        particles_.push_back(p);
    }
}

Vec2 ParticleEmitter::birthPlace(int i, int count) const {
    float t = count > 0 ? static_cast<float>(i + 1) / static_cast<float>(count) : 1.f;
    return stepFrom_ + (stepTo_ - stepFrom_) * t;
}

// Rate emission counts whole particles reached since the cycle began, so a cycle emits exactly
// rate x duration however the frames fall.
void ParticleEmitter::emitDuring(double from, double to) {
    double rate = std::max(0.f, settings.rate);
    // At rate 10, a step from 0.25 to 0.45 s gives floor(4.5) - floor(2.5) = 2 particles.
    double n = std::floor(rate * to) - std::floor(rate * from);
    // The interval is half-open, so a burst on the border of two steps fires once; the step that
    // ends the cycle also takes a burst set exactly at its end.
    for (auto& b : settings.bursts)
        if (b.time >= from && (b.time < to || (to >= settings.duration && b.time <= to))) n += b.count;
    // Capping to the free room before the cast keeps a huge rate within int.
    double room = std::max(0, settings.maxParticles - particleCount());
    if (n > 0) emit(static_cast<int>(std::min(n, room)));
}

void ParticleEmitter::simulate(float seconds) {
    if (seconds < 0.f) seconds = 0.f;
    if (settings.worldSpace && gameObject()) {
        Vec2 here = transform().worldMatrix().apply({0, 0});
        // The first step has no earlier position, so it starts where it ends; otherwise the first
        // births would trail in from the origin.
        stepFrom_ = placed_ ? stepTo_ : here;
        stepTo_ = here;
        placed_ = true;
    }
    for (auto& p : particles_) {
        p.age += seconds;
        p.rotation += settings.spin * kDegToRad * seconds;
        p.velocity = p.velocity + settings.gravity * seconds;
        p.position = p.position + p.velocity * seconds;
    }
    // Removing the dead before emission frees their places under maxParticles for this step's
    // births.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifeTime; });
    if (!emitting_) return;

    // The lower bound keeps the loop below finite when the duration is zero or negative.
    double duration = std::max(1e-3f, settings.duration);
    double left = seconds;
    // A long step is cut at cycle ends: looping with duration 1, cycle time 0.9 and a step of 0.3
    // emit for 0.9 to 1.0, then for 0 to 0.2.
    while (left > 0 && emitting_) {
        double end = std::min(duration, cycleTime_ + left);
        emitDuring(cycleTime_, end);
        left -= end - cycleTime_;
        cycleTime_ = end;
        if (cycleTime_ >= duration) {
            cycleTime_ = 0;
            if (!settings.looping) emitting_ = false;
        }
    }
}

void ParticleEmitter::draw(DrawContext& ctx) {
    if (particles_.empty() || !ctx.renderer) return;
    Affine world = settings.worldSpace ? Affine{} : transform().worldMatrix();
    SDL_Texture* tex = nullptr;
    if (!settings.texture.empty()) {
        const TextureInfo& info = Textures::get(settings.texture);
        tex = info.texture;
        if (tex && info.placeholder) ++Textures::placeholdersDrawn();
    }
    Color tint = effectiveColor();
    const Rect unit{-0.5f, -0.5f, 1.f, 1.f};
    float endSize = settings.endSize < 0.f ? -1.f : settings.endSize;
    for (auto& p : particles_) {
        float life = std::clamp(p.age / p.lifeTime, 0.f, 1.f);
        Color c = lerp(settings.startColor, settings.endColor, life);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * ctx.alpha};
        // The end size is scaled by how much the particle was scaled at birth: start 32, end 64,
        // born at 64 under scale 2, it dies at 128.
        float size = endSize < 0.f ? p.size : p.size + (endSize * p.size / std::max(1e-3f, settings.startSize) - p.size) * life;
        Affine m = world * Affine::trs(p.position, -p.rotation / kDegToRad, {size, size});
        if (tex)
            ctx.renderer->drawTexture(tex, m, unit, c, {0, 0, 0, 0}, settings.additive);
        else
            ctx.renderer->fillRect(m, unit, c);
    }
}

}  // namespace engine
