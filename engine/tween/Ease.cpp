/*
 * Computes easing curves as closed formulas and gives each ease its printable name. evaluateEase
 * settles progress at or beyond the ends first, then a switch picks the formula; the power and
 * bounce families share the helpers above it. Nothing is stored between calls, so the result
 * depends only on the arguments.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float pi = 3.14159265358979f;

// Four arcs of the same parabola, each moved sideways and lifted so that it meets its neighbour at
// exactly 1. At t = 2 / 2.75 the second arc gives 0.25 + 0.75 = 1, and the third 0.0625 + 0.9375 =
// 1. A changed offset or lift breaks a joint.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Powers for the quad..quint families: in is t^n, out mirrors it, inOut joins both halves.
float inPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float outPow(float t, int n) { return 1.f - std::pow(1.f - t, static_cast<float>(n)); }
float inOutPow(float t, int n) {
    // Scales the first half to reach 0.5 at the middle: for n = 3, k is 4 and 4 * 0.125 = 0.5.
    float k = std::pow(2.f, static_cast<float>(n - 1));
    return t < 0.5f ? k * std::pow(t, static_cast<float>(n))
                    : 1.f - std::pow(-2.f * t + 2.f, static_cast<float>(n)) / 2.f;
}

}  // namespace

// The negated comparison on entry also sends NaN to 0. The early returns are needed by formulas
// that miss their ends, such as inExpo, which would begin near 0.001.
float evaluateEase(Ease ease, float t) {
    // The ends are exact for every ease, so a finished tween lands on its end value.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    // Sets how far the back eases overshoot: inBack dips to about -0.1 near t = 0.42.
    constexpr float back = 1.70158f;
    // Each half of inOutBack is drawn at half height, so the larger factor keeps its overshoot at
    // about 0.1 too.
    constexpr float backInOut = back * 1.525f;
    // Turns the scaled time into a sine angle, one full swing per 0.3 of progress; the inOut
    // variant takes 0.225.
    constexpr float elastic = 2.f * pi / 3.f;
    constexpr float elasticInOut = 2.f * pi / 4.5f;
    switch (ease) {
        case Ease::linear: return t;
        case Ease::inSine: return 1.f - std::cos(t * pi / 2.f);
        case Ease::outSine: return std::sin(t * pi / 2.f);
        case Ease::inOutSine: return -(std::cos(pi * t) - 1.f) / 2.f;
        case Ease::inQuad: return inPow(t, 2);
        case Ease::outQuad: return outPow(t, 2);
        case Ease::inOutQuad: return inOutPow(t, 2);
        case Ease::inCubic: return inPow(t, 3);
        case Ease::outCubic: return outPow(t, 3);
        case Ease::inOutCubic: return inOutPow(t, 3);
        case Ease::inQuart: return inPow(t, 4);
        case Ease::outQuart: return outPow(t, 4);
        case Ease::inOutQuart: return inOutPow(t, 4);
        case Ease::inQuint: return inPow(t, 5);
        case Ease::outQuint: return outPow(t, 5);
        case Ease::inOutQuint: return inOutPow(t, 5);
        // Doubles with every tenth of progress: t = 0.5 gives 2^-5, about 0.03.
        case Ease::inExpo: return std::pow(2.f, 10.f * t - 10.f);
        case Ease::outExpo: return 1.f - std::pow(2.f, -10.f * t);
        case Ease::inOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        // A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2.
        case Ease::inCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::outCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::inOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
        case Ease::inBack: return (back + 1.f) * t * t * t - back * t * t;
        // Mirrors inBack: with u running from -1 to 0 this equals 1 - inBack(1 - t).
        case Ease::outBack: {
            float u = t - 1.f;
            return 1.f + (back + 1.f) * u * u * u + back * u * u;
        }
        // u runs 0 to 1 in the first half and -1 to 0 in the second; both halves give 0.5 at the
        // middle.
        case Ease::inOutBack: {
            float u = 2.f * t;
            if (t < 0.5f) return u * u * ((backInOut + 1.f) * u - backInOut) / 2.f;
            u -= 2.f;
            return (u * u * ((backInOut + 1.f) * u + backInOut) + 2.f) / 2.f;
        }
        // The power is the swing's envelope. The 10.75 shift puts the sine at its peak when t = 1,
        // so the curve arrives at 1.
        case Ease::inElastic: return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * elastic);
        case Ease::outElastic: return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * elastic) + 1.f;
        // Both halves share one sine, which is -1 at t = 0.5, so each gives 0.5 there.
        case Ease::inOutElastic: {
            float s = std::sin((20.f * t - 11.125f) * elasticInOut);
            return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * s) / 2.f
                            : (std::pow(2.f, -20.f * t + 10.f) * s) / 2.f + 1.f;
        }
        // The outgoing bounce played backwards and upside down, so the small hops come first.
        case Ease::inBounce: return 1.f - outBounce(1.f - t);
        case Ease::outBounce: return outBounce(t);
        // Each half holds a complete bounce at half size: t = 0.25 gives (1 - outBounce(0.5)) / 2,
        // about 0.117.
        case Ease::inOutBounce:
            return t < 0.5f ? (1.f - outBounce(1.f - 2.f * t)) / 2.f : (1.f + outBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value outside the enumerators, which then acts as linear.
    return t;
}

// The views point at string literals, so they stay valid for the whole run. A new ease needs a
// case here as well as in evaluateEase.
std::string_view easeName(Ease ease) {
    switch (ease) {
        case Ease::linear: return "linear";
        case Ease::inSine: return "inSine";
        case Ease::outSine: return "outSine";
        case Ease::inOutSine: return "inOutSine";
        case Ease::inQuad: return "inQuad";
        case Ease::outQuad: return "outQuad";
        case Ease::inOutQuad: return "inOutQuad";
        case Ease::inCubic: return "inCubic";
        case Ease::outCubic: return "outCubic";
        case Ease::inOutCubic: return "inOutCubic";
        case Ease::inQuart: return "inQuart";
        case Ease::outQuart: return "outQuart";
        case Ease::inOutQuart: return "inOutQuart";
        case Ease::inQuint: return "inQuint";
        case Ease::outQuint: return "outQuint";
        case Ease::inOutQuint: return "inOutQuint";
        case Ease::inExpo: return "inExpo";
        case Ease::outExpo: return "outExpo";
        case Ease::inOutExpo: return "inOutExpo";
        case Ease::inCirc: return "inCirc";
        case Ease::outCirc: return "outCirc";
        case Ease::inOutCirc: return "inOutCirc";
        case Ease::inBack: return "inBack";
        case Ease::outBack: return "outBack";
        case Ease::inOutBack: return "inOutBack";
        case Ease::inElastic: return "inElastic";
        case Ease::outElastic: return "outElastic";
        case Ease::inOutElastic: return "inOutElastic";
        case Ease::inBounce: return "inBounce";
        case Ease::outBounce: return "outBounce";
        case Ease::inOutBounce: return "inOutBounce";
    }
    return "?";
}

}  // namespace engine
