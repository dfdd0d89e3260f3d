/*
 * Swings a value through a list of offsets around the position read at startup. The base class
 * asks the subclass for the offsets, appends a zero, and on each apply blends between two
 * neighbouring ones before calling the setter. Punch and shake differ only in how they fill the
 * list.
 */
#include "engine/tween/OffsetTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/tween/TweenMath.h"

namespace engine {

namespace {
// Steps in one loop: `perSecond` a second, at least two (out and back).
int stepCount(int perSecond, float duration) {
    // The fraction is dropped: 10 a second for 0.45 s gives 4 steps. The minimum of two also keeps
    // the n - 1 divisors below above zero.
    return std::max(2, static_cast<int>(static_cast<float>(perSecond) * duration));
}
}  // namespace

OffsetTweener::OffsetTweener(Getter getter, Setter setter, float duration)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)) {}

void OffsetTweener::startup() {
    // Read at startup, not at construction, so the swing centres on wherever the value is by then.
    base_ = getter_();
    offsets_ = makeOffsets();
    offsets_.push_back({});
}

void OffsetTweener::apply(int /*loop*/, double p) {
    if (offsets_.empty()) return;
    size_t n = offsets_.size();
    // With 5 offsets, p = 0.5 gives scaled 2.5: step 2, halfway from offsets_[1] to offsets_[2].
    // At p = 1 the index is held at the last step and inside becomes 1.
    float scaled = std::clamp(static_cast<float>(p), 0.f, 1.f) * static_cast<float>(n);
    size_t step = std::min(n - 1, static_cast<size_t>(scaled));
    float inside = std::min(1.f, scaled - static_cast<float>(step));
    Vec3 from = step == 0 ? Vec3{} : offsets_[step - 1];
    Vec3 v = base_ + tweenmath::lerp(from, offsets_[step], easeValue(inside));
    if (snapping_) v = tweenmath::snap(v);
    setter_(v);
}

PunchTweener::PunchTweener(Getter getter, Setter setter, Vec3 punch, float duration, int vibrato, float elasticity)
    : OffsetTweener(std::move(getter), std::move(setter), duration), punch_(punch), vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.f, 1.f)) {}

std::vector<Vec3> PunchTweener::makeOffsets() {
    int n = stepCount(vibrato_, duration());
    std::vector<Vec3> out;
    for (int i = 0; i < n - 1; ++i) {
        // For n = 5 the factors are 1, 0.75, 0.5 and 0.25; the appended zero finishes the fade.
        float decay = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
        // Odd swings go behind the start, scaled by elasticity; at 0 they stop at the start
        // itself.
        float side = i % 2 == 0 ? 1.f : -elasticity_;
        out.push_back(punch_ * (decay * side));
    }
    return out;
}

ShakeTweener::ShakeTweener(Getter getter, Setter setter, float duration, Vec3 strength, int vibrato,
                           float randomness, bool fadeOut)
    : OffsetTweener(std::move(getter), std::move(setter), duration), strength_(strength),
      vibrato_(std::max(1, vibrato)), randomness_(std::clamp(randomness, 0.f, 180.f)), fadeOut_(fadeOut) {}

std::vector<Vec3> ShakeTweener::makeOffsets() {
    constexpr float degToRad = 3.14159265f / 180.f;
    Random& rng = Random::cosmetic();
    int n = stepCount(vibrato_, duration());
    std::vector<Vec3> out;
    // Only the first heading is fully random; later ones build on it.
    float angle = rng.range(0.f, 360.f);
    for (int i = 0; i < n - 1; ++i) {
        // Each jolt heads roughly back the way the last one came.
        if (i > 0) angle = angle + 180.f + rng.range(-randomness_, randomness_);
        // Without fading, every jolt keeps full strength and only the appended zero brings the
        // value home.
        float size = fadeOut_ ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.f;
        out.push_back({std::cos(angle * degToRad) * strength_.x * size, std::sin(angle * degToRad) * strength_.y * size, 0.f});
    }
    return out;
}

}  // namespace engine
