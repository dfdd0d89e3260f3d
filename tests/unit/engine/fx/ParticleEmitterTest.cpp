// Particle emitter: how many particles a cycle emits, how long they live, how they move and
// turn, that only the cosmetic generator is used, and that they reach the screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/platform/Application.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Canvas.h"
#include "support/HeadlessApp.h"

using namespace engine;

namespace {

class ParticleEmitterTest : public testsupport::HeadlessTest {
protected:
    // The settings are assigned after addComponent has returned, so a test may still change them,
    // or playOnAwake, before the first frame runs.
    ParticleEmitter* makeEmitter(const EmitterSettings& s, GameObject* parent = nullptr) {
        auto* e = GameObject::create("fx", parent)->addComponent<ParticleEmitter>();
        e->settings = s;
        return e;
    }
};

TEST_F(ParticleEmitterTest, OneCycleEmitsTheConfiguredCount) {
    // The expected count is rate times duration plus the bursts, cut off at maxParticles: 12 * 0.5
    // + 4 gives 10, and 30 * 1 + 10 would give 40 but stops at 7.
    struct Case {
        const char* name;
        float rate;
        float duration;
        std::vector<ParticleBurst> bursts;
        int maxParticles;
        int expected;
    } cases[] = {
        {"rate only", 20, 1.f, {}, 100, 20},
        {"one burst", 0, 0.5f, {{0.f, 10}}, 100, 10},
        {"bursts at start, middle and end", 0, 1.f, {{0.f, 5}, {0.5f, 3}, {1.f, 2}}, 100, 10},
        {"rate and burst", 12, 0.5f, {{0.f, 4}}, 100, 10},
        {"capped", 30, 1.f, {{0.f, 10}}, 7, 7},
    };
    for (auto& c : cases) {
        EmitterSettings s;
        s.rate = c.rate;
        s.duration = c.duration;
        s.bursts = c.bursts;
        // Longer than the longest run of 1.1 s, so nothing dies before the count and live
        // particles equal emitted ones.
        s.lifeTime = 10.f;
        s.maxParticles = c.maxParticles;
        auto* e = makeEmitter(s);
        // The extra 0.1 s carries the run past the end of the cycle, so a burst placed exactly at
        // the end has fired and emission has stopped.
        runFor(c.duration + 0.1f);
        EXPECT_EQ(e->particleCount(), c.expected) << c.name;
        EXPECT_FALSE(e->isEmitting()) << c.name;
        GameObject::destroy(e->gameObject());
    }
}

TEST_F(ParticleEmitterTest, LoopingEmitsEveryCycle) {
    EmitterSettings s;
    s.rate = 10;
    s.duration = 0.5f;
    s.looping = true;
    s.bursts = {{0.f, 1}};
    s.lifeTime = 10.f;
    auto* e = GameObject::create("fx")->addComponent<ParticleEmitter>();
    e->settings = s;
    e->playOnAwake = false;
    e->play();
    for (int i = 0; i < 21; ++i) e->simulate(0.05f);  // two whole cycles and a bit of the third
    // Each cycle gives 10 * 0.5 = 5 particles and one burst. The 21 steps make 1.05 s, so the
    // third cycle has fired its burst, but its 0.05 s at rate 10 is only half a particle.
    EXPECT_EQ(e->particleCount(), 2 * (5 + 1) + 1);
    EXPECT_TRUE(e->isEmitting());
    e->stop();
    e->simulate(1.f);
    EXPECT_EQ(e->particleCount(), 13) << "stopping keeps the live particles";
}

TEST_F(ParticleEmitterTest, ParticlesDieAfterTheirLifeTime) {
    EmitterSettings s;
    s.rate = 0;
    s.duration = 0.2f;
    s.bursts = {{0.f, 10}};
    s.lifeTime = 0.5f;
    auto* e = makeEmitter(s);
    runFor(0.4f);
    EXPECT_EQ(e->particleCount(), 10);
    // The 0.2 s cycle is over by now, so isAlive must count living particles and not just
    // emission.
    EXPECT_TRUE(e->isAlive());
    runFor(0.2f);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->isAlive());
}

TEST_F(ParticleEmitterTest, ParticlesMoveUpUnderGravityWithTheirStartRotation) {
    EmitterSettings s;
    s.rate = 0;
    s.lifeTime = 10.f;
    s.speed = 100.f;
    s.spread = 0.f;
    s.gravity = {0.f, -50.f};
    s.startRotation = 1.25f;
    auto* e = makeEmitter(s);
    e->playOnAwake = false;
    e->emit(1);
    e->settings.startRotation = -0.5f;  // only new particles take it
    e->emit(1);
    // Ten steps make one second. The exact rise would be 100 - 0.5 * 50 = 75, and the wide bounds
    // below leave room for the error of stepwise integration.
    for (int i = 0; i < 10; ++i) e->simulate(0.1f);
    ASSERT_EQ(e->particleCount(), 2);
    const Particle& p = e->particles()[0];
    EXPECT_NEAR(p.position.x, 0.f, 1e-3f);
    EXPECT_GT(p.position.y, 40.f);
    EXPECT_LT(p.position.y, 100.f) << "gravity slows the rise";
    EXPECT_NEAR(p.velocity.y, 100.f - 50.f, 1e-3f);
    EXPECT_FLOAT_EQ(p.rotation, 1.25f);
    EXPECT_FLOAT_EQ(e->particles()[1].rotation, -0.5f);
}

TEST_F(ParticleEmitterTest, WorldSpaceParticlesStayBehindAMovingEmitterAsAnEvenTrail) {
    EmitterSettings s;
    s.rate = 0;
    s.lifeTime = 10.f;
    s.speed = 0.f;
    s.worldSpace = true;
    s.spin = 90.f;
    auto* e = makeEmitter(s);
    e->playOnAwake = false;
    e->transform().setLocalPosition(100.f, 50.f);
    // A step of zero length lets the emitter note where it is without ageing anything, which gives
    // the next step a known starting point.
    e->simulate(0.f);
    e->transform().setLocalPosition(200.f, 50.f);
    e->simulate(0.f);  // the step from x 100 to 200
    e->emit(4);
    e->transform().setLocalPosition(900.f, 50.f);
    e->simulate(1.f);
    ASSERT_EQ(e->particleCount(), 4);
    // Spread along the way the emitter moved, and left there when it moves on.
    for (int i = 0; i < 4; ++i) {
        // Four particles over the 100 units of the last step sit at 125, 150, 175 and 200, so the
        // last one is where the emitter stood when emit was called.
        EXPECT_NEAR(e->particles()[static_cast<size_t>(i)].position.x, 125.f + 25.f * static_cast<float>(i), 1e-3f) << i;
        EXPECT_NEAR(e->particles()[static_cast<size_t>(i)].position.y, 50.f, 1e-3f);
        // The spin is in degrees per second and the rotation in radians: 90 degrees over one
        // second is pi / 2.
        EXPECT_NEAR(e->particles()[static_cast<size_t>(i)].rotation, 1.5708f, 1e-3f) << "turned by the spin";
    }
    EmitterSettings local = s;
    local.worldSpace = false;
    auto* l = makeEmitter(local);
    l->playOnAwake = false;
    l->transform().setLocalPosition(100.f, 50.f);
    l->emit(1);
    l->transform().setLocalPosition(900.f, 50.f);
    l->simulate(1.f);
    EXPECT_NEAR(l->particles()[0].position.x, 0.f, 1e-3f) << "a local particle moves with its emitter";
}

TEST_F(ParticleEmitterTest, SpreadUsesOnlyTheCosmeticGenerator) {
    Random::game().seed(7);
    int expected = Random::game().range(0, 1 << 30);
    // Seeding again rewinds the generator to the number just read. One draw from it by the emitter
    // would shift the sequence, and the comparison below would fail.
    Random::game().seed(7);
    EmitterSettings s;
    s.spread = 360.f;
    auto* e = makeEmitter(s);
    e->emit(50);
    runFor(0.5f);
    EXPECT_EQ(Random::game().range(0, 1 << 30), expected);
    // Particles on both sides show that varied directions really were drawn, so the unchanged game
    // generator means something.
    bool left = false, right = false;
    for (auto& p : e->particles()) (p.velocity.x < 0 ? left : right) = true;
    EXPECT_TRUE(left && right);
}

TEST_F(ParticleEmitterTest, DrawsItsParticlesOnTheCanvas) {
    GameObject* canvas = Canvas::createRoot();
    EmitterSettings s;
    s.rate = 0;
    s.bursts = {{0.f, 3}};
    s.speed = 0.f;
    s.startSize = 40.f;
    s.lifeTime = 5.f;
    s.startColor = s.endColor = Color::rgb(0xFF0000);
    auto* e = makeEmitter(s, canvas);
    e->transform().setLocalPosition(200.f, 100.f);
    frames(2);
    Application::get().draw();

    // Reads one pixel back from the renderer; the mask drops the alpha byte.
    auto pixel = [](Vec2 canvasPoint) {
        Vec2 sp = Canvas::canvasToScreen(canvasPoint);
        SDL_Rect rc{static_cast<int>(sp.x), static_cast<int>(sp.y), 1, 1};
        Uint32 px = 0;
        SDL_RenderReadPixels(Application::get().renderer()->sdl(), &rc, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        return px & 0xFFFFFF;
    };
    EXPECT_EQ(pixel({200.f, 100.f}), 0xFF0000u);
    // Size 40 reaches 20 units from the centre, so a point 30 away shows the background.
    EXPECT_EQ(pixel({200.f, 130.f}), 0x000000u);
}

}  // namespace
