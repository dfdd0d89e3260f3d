/*
 * Builds clips out of sorted keyframe tracks and samples a track at a given time. track does the
 * sorting that evaluate and length rely on, so keys put into a track by other means must already
 * be in time order.
 */
#include "engine/fx/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationTrack::evaluate(float time) const {
    if (keys.empty()) return 0.f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time; the returns above guarantee one on either side. With
    // keys (1, 10) and (3, 20), time 2 gives 10 + 10 * 1 / 2 = 15.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    if (span <= 0.f) return next->value;
    return prev->value + (next->value - prev->value) * (time - prev->time) / span;
}

AnimationClip& AnimationClip::track(AnimProperty property, std::vector<ClipKey> keys) {
    // Stable, so two keys at the same time keep their given order and form a step from the first
    // value to the second.
    std::stable_sort(keys.begin(), keys.end(), [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
    tracks.push_back({property, std::move(keys)});
    return *this;
}

float AnimationClip::length() const {
    float len = 0.f;
    for (auto& t : tracks)
        if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
    return len;
}

}  // namespace engine
