#pragma once
// The standard easing functions. Each maps the linear progress of one loop (0..1) to the eased
// progress; every ease starts exactly at 0 and ends exactly at 1 (back and elastic overshoot
// in between).
#include <string_view>

namespace engine {

enum class Ease {
    linear,
    inSine, outSine, inOutSine,
    inQuad, outQuad, inOutQuad,
    inCubic, outCubic, inOutCubic,
    inQuart, outQuart, inOutQuart,
    inQuint, outQuint, inOutQuint,
    inExpo, outExpo, inOutExpo,
    inCirc, outCirc, inOutCirc,
    inBack, outBack, inOutBack,
    inElastic, outElastic, inOutElastic,
    inBounce, outBounce, inOutBounce,
};

// Eased progress for the linear progress `t`; t is clamped to 0..1.
float evaluateEase(Ease ease, float t);
// The ease's name as written in code ("inOutSine"); tests and logs.
std::string_view easeName(Ease ease);

}  // namespace engine
