#pragma once
// Arithmetic on the value types a tween can drive (float, Vec2, Vec3, Color), so one tweener
// template serves them all. Colours work per channel; snapping leaves colours alone.
#include <cmath>

#include "engine/core/Math.h"

namespace engine::tweenmath {

inline float add(float a, float b) { return a + b; }
inline Vec2 add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 add(Vec3 a, Vec3 b) { return a + b; }
inline Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

inline float sub(float a, float b) { return a - b; }
inline Vec2 sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 sub(Vec3 a, Vec3 b) { return a - b; }
inline Color sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

inline float scale(float a, float s) { return a * s; }
inline Vec2 scale(Vec2 a, float s) { return a * s; }
inline Vec3 scale(Vec3 a, float s) { return a * s; }
inline Color scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// a at 0, b at 1 exactly, so a finished tween shows its end value to the last bit.
template <class T>
T lerp(const T& a, const T& b, float f) {
    if (f == 0.f) return a;
    if (f == 1.f) return b;
    return add(a, scale(sub(b, a), f));
}

inline float snap(float a) { return std::round(a); }
inline Vec2 snap(Vec2 a) { return {std::round(a.x), std::round(a.y)}; }
inline Vec3 snap(Vec3 a) { return {std::round(a.x), std::round(a.y), std::round(a.z)}; }
inline Color snap(Color a) { return a; }

}  // namespace engine::tweenmath
