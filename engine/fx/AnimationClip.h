#pragma once
// A named keyframe clip: tracks of keyframes on an object's local x, y, scale, z rotation or
// its Graphic's alpha, interpolated linearly. Built in code by the templates that use them.
#include <string>
#include <vector>

namespace engine {

// rotation is in degrees, counter-clockwise, as RectTransform keeps it; scale is uniform.
enum class AnimProperty { positionX, positionY, scale, rotation, alpha };

struct ClipKey {
    float time = 0.f;  // seconds from the clip's start
    float value = 0.f;
};

struct AnimationTrack {
    AnimProperty property = AnimProperty::positionX;
    std::vector<ClipKey> keys;  // in time order

    // The value at `time`: linear between keys, held before the first and after the last.
    float evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // Adds a track (keys sorted by time) and returns the clip, for building in one expression.
    AnimationClip& track(AnimProperty property, std::vector<ClipKey> keys);
    // Seconds to the last keyframe of any track.
    float length() const;
};

}  // namespace engine
