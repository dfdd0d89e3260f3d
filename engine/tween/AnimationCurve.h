#pragma once
// A curve of keyframes, used as a custom ease: a tween evaluates it over the curve's own time
// range (first key to last key) as the loop runs from start to end. Between keys the value is
// either a straight line or a cubic Hermite segment shaped by the keys' tangents.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;   // slope (value per second) arriving at the key
    float outTangent = 0.f;  // slope leaving the key
};

class AnimationCurve {
public:
    enum class Interpolation { linear, smooth };

    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys, Interpolation mode = Interpolation::smooth);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // A smooth S from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    // Adds a key, keeping the keys sorted by time.
    void addKey(const Keyframe& key);
    void addKey(float time, float value) { addKey(Keyframe{time, value}); }
    // Sets every key's tangents to the slope between its neighbours (flat at the two ends).
    void smoothTangents();

    // The value at `time`; held at the first or last key's value outside the keys' range.
    float evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }
    Interpolation interpolation() const { return mode_; }
    void setInterpolation(Interpolation mode) { mode_ = mode; }

private:
    std::vector<Keyframe> keys_;
    Interpolation mode_ = Interpolation::smooth;
};

}  // namespace engine
