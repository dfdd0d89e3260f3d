// Eases and custom curves: exact ends, known midpoints, the in/out mirror of every family,
// curve interpolation, and a curve driving a tween over its own time range.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "support/HeadlessApp.h"

using namespace engine;

namespace {

constexpr Ease allEases[] = {
    Ease::linear,    Ease::inSine,     Ease::outSine,      Ease::inOutSine,  Ease::inQuad,     Ease::outQuad,
    Ease::inOutQuad, Ease::inCubic,    Ease::outCubic,     Ease::inOutCubic, Ease::inQuart,    Ease::outQuart,
    Ease::inOutQuart, Ease::inQuint,   Ease::outQuint,     Ease::inOutQuint, Ease::inExpo,     Ease::outExpo,
    Ease::inOutExpo, Ease::inCirc,     Ease::outCirc,      Ease::inOutCirc,  Ease::inBack,     Ease::outBack,
    Ease::inOutBack, Ease::inElastic,  Ease::outElastic,   Ease::inOutElastic, Ease::inBounce, Ease::outBounce,
    Ease::inOutBounce,
};

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : allEases) {
        SCOPED_TRACE(easeName(e));
        EXPECT_EQ(evaluateEase(e, 0.f), 0.f);
        EXPECT_EQ(evaluateEase(e, 1.f), 1.f);
        EXPECT_EQ(evaluateEase(e, -0.5f), 0.f);
        EXPECT_EQ(evaluateEase(e, 1.5f), 1.f);
    }
}

TEST(Ease, Midpoints) {
    struct Case {
        Ease ease;
        float t, want;
    };
    const Case cases[] = {
        {Ease::linear, 0.3f, 0.3f},          {Ease::inSine, 0.5f, 0.2928932f},   {Ease::outSine, 0.5f, 0.7071068f},
        {Ease::inOutSine, 0.25f, 0.1464466f}, {Ease::inQuad, 0.5f, 0.25f},        {Ease::outQuad, 0.5f, 0.75f},
        {Ease::inOutQuad, 0.25f, 0.125f},     {Ease::inCubic, 0.5f, 0.125f},      {Ease::outCubic, 0.5f, 0.875f},
        {Ease::inOutCubic, 0.25f, 0.0625f},   {Ease::inQuart, 0.5f, 0.0625f},     {Ease::inOutQuart, 0.25f, 0.03125f},
        {Ease::inQuint, 0.5f, 0.03125f},      {Ease::inOutQuint, 0.25f, 0.015625f}, {Ease::inExpo, 0.5f, 0.03125f},
        {Ease::outExpo, 0.5f, 0.96875f},      {Ease::inCirc, 0.5f, 0.1339746f},   {Ease::outCirc, 0.5f, 0.8660254f},
        {Ease::inBack, 0.5f, -0.0876975f},    {Ease::outBack, 0.5f, 1.0876975f},  {Ease::inElastic, 0.5f, -0.015625f},
        {Ease::outElastic, 0.5f, 1.015625f},  {Ease::outBounce, 0.5f, 0.765625f}, {Ease::inBounce, 0.5f, 0.234375f},
        {Ease::outBounce, 1.f / 2.75f, 1.f},
    };
    for (const Case& c : cases) EXPECT_NEAR(evaluateEase(c.ease, c.t), c.want, 1e-5f) << easeName(c.ease) << " at " << c.t;
    // Every in-out ease is half way at the middle.
    for (Ease e : {Ease::inOutSine, Ease::inOutQuad, Ease::inOutCubic, Ease::inOutQuart, Ease::inOutQuint,
                   Ease::inOutExpo, Ease::inOutCirc, Ease::inOutBack, Ease::inOutElastic, Ease::inOutBounce})
        EXPECT_NEAR(evaluateEase(e, 0.5f), 0.5f, 1e-5f) << easeName(e);
}

TEST(Ease, OutMirrorsInAndInOutIsPointSymmetric) {
    struct Family {
        Ease in, out, inOut;
        bool squeezed = true;  // back and elastic use their own constants for in-out
    };
    const Family families[] = {
        {Ease::inSine, Ease::outSine, Ease::inOutSine},          {Ease::inQuad, Ease::outQuad, Ease::inOutQuad},
        {Ease::inCubic, Ease::outCubic, Ease::inOutCubic},       {Ease::inQuart, Ease::outQuart, Ease::inOutQuart},
        {Ease::inQuint, Ease::outQuint, Ease::inOutQuint},       {Ease::inExpo, Ease::outExpo, Ease::inOutExpo},
        {Ease::inCirc, Ease::outCirc, Ease::inOutCirc},          {Ease::inBack, Ease::outBack, Ease::inOutBack, false},
        {Ease::inElastic, Ease::outElastic, Ease::inOutElastic, false}, {Ease::inBounce, Ease::outBounce, Ease::inOutBounce},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(easeName(f.in));
        for (float t = 0.05f; t < 1.f; t += 0.1f) {
            EXPECT_NEAR(evaluateEase(f.out, t), 1.f - evaluateEase(f.in, 1.f - t), 1e-4f) << t;
            EXPECT_NEAR(evaluateEase(f.inOut, t), 1.f - evaluateEase(f.inOut, 1.f - t), 1e-4f) << t;
            // The first half of in-out is the in ease squeezed into half the time.
            if (f.squeezed && t < 0.5f) {
                EXPECT_NEAR(evaluateEase(f.inOut, t), evaluateEase(f.in, 2.f * t) / 2.f, 2e-3f) << t;
            }
        }
    }
}

TEST(AnimationCurve, LinearAndSmoothInterpolation) {
    AnimationCurve tent({{1.f, 0.f}, {0.f, 0.f}, {0.5f, 1.f}}, AnimationCurve::Interpolation::linear);  // unsorted
    EXPECT_FLOAT_EQ(tent.evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(tent.evaluate(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(tent.evaluate(-3.f), 0.f);
    EXPECT_FLOAT_EQ(tent.evaluate(9.f), 0.f);

    AnimationCurve s = AnimationCurve::easeInOut(0.f, 0.f, 1.f, 1.f);
    EXPECT_FLOAT_EQ(s.evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(s.evaluate(0.25f), 0.15625f);  // flat ends: a smoothstep
    EXPECT_EQ(s.evaluate(1.f), 1.f);

    // Tangents are slopes per second: a straight line stays straight over a long segment.
    AnimationCurve line({{0.f, 0.f, 0.f, 2.f}, {4.f, 8.f, 2.f, 0.f}});
    EXPECT_FLOAT_EQ(line.evaluate(1.f), 2.f);
    EXPECT_FLOAT_EQ(line.evaluate(3.f), 6.f);

    // Keys added out of order; the middle key's tangent is the slope between its neighbours.
    AnimationCurve auto3;
    auto3.addKey(0.f, 0.f);
    auto3.addKey(2.f, 4.f);
    auto3.addKey(1.f, 1.f);
    auto3.smoothTangents();
    EXPECT_FLOAT_EQ(auto3.keys()[1].time, 1.f);
    EXPECT_FLOAT_EQ(auto3.keys()[1].outTangent, 2.f);
    EXPECT_FLOAT_EQ(auto3.evaluate(1.f), 1.f);
    EXPECT_FLOAT_EQ(auto3.evaluate(1.5f), 2.75f);

    EXPECT_EQ(AnimationCurve().evaluate(0.5f), 0.f);
}

class CurveTween : public testsupport::HeadlessTest {};

TEST_F(CurveTween, ACurveEasesOverItsOwnTimeRange) {
    // Keys from 0 to 2 s: a quick rise to 0.8 at the middle, then slowly to 1.
    AnimationCurve curve({{0.f, 0.f}, {1.f, 0.8f}, {2.f, 1.f}}, AnimationCurve::Interpolation::linear);
    float v = 0.f;
    auto h = Tweens::value(0.f, 10.f, 1.f, [&](float x) { v = x; }).setEase(curve);
    frames(30);
    EXPECT_NEAR(v, 8.f, 1e-4f);
    frames(30);
    EXPECT_EQ(v, 10.f);
    EXPECT_FALSE(h.isActive());

    // An empty curve is refused and the ease stays as it was.
    auto lin = Tweens::value(0.f, 10.f, 1.f, [&](float x) { v = x; }).setEase(Ease::linear).setEase(AnimationCurve());
    frames(15);
    EXPECT_NEAR(v, 2.5f, 1e-4f);
    EXPECT_FALSE(lin.lock()->hasCustomCurve());
}

}  // namespace
