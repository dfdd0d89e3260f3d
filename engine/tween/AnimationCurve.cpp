/*
 * Stores keyframes ordered by time and blends between the two that surround a queried time. The
 * constructor and addKey keep that order, and evaluate depends on it for its binary search.
 * Tangents matter only in smooth mode.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation mode) : keys_(std::move(keys)), mode_(mode) {
    // Stable, so keys sharing a time keep the order given; such a pair makes a jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}}, Interpolation::linear);
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}}, Interpolation::smooth);
}

void AnimationCurve::addKey(const Keyframe& key) {
    // Finds the slot after existing keys of the same time, so the newest key wins from that moment
    // on.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(it, key);
}

void AnimationCurve::smoothTangents() {
    size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        float slope = 0.f;
        if (i > 0 && i + 1 < n) {
            // Keys (0, 0), (1, 5), (2, 4) give the middle one slope 4 / 2 = 2; coinciding
            // neighbours get 0.
            float dt = keys_[i + 1].time - keys_[i - 1].time;
            slope = dt > 0.f ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0.f;
        }
        keys_[i].inTangent = slope;
        keys_[i].outTangent = slope;
    }
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The range checks above leave time strictly between the first and last key, so hi has a key
    // before it.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    float u = (time - a.time) / span;
    if (mode_ == Interpolation::linear) return a.value + (b.value - a.value) * u;
    // Cubic Hermite: tangents are slopes per second, so they scale with the segment's length.
    float u2 = u * u, u3 = u2 * u;
    // With flat tangents only h00 and h01 count: from 0 to 1, u = 0.25 gives 0.15625.
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
