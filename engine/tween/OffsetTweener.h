#pragma once
// Tweens that swing a Vec3 value around where it started and bring it back there: punches
// (a decaying back-and-forth along one direction) and shakes (random jolts). The loop is cut
// into equal steps between offsets from the start; the ease shapes each step; the last offset
// is zero, so the value ends exactly where it began.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class OffsetTweener : public Tween {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    OffsetTweener(Getter getter, Setter setter, float duration);
    // The offsets of the current run, the final zero included (empty until the tween starts).
    const std::vector<Vec3>& offsets() const { return offsets_; }

protected:
    // The offsets from the start value, in order; the caller appends the final zero.
    virtual std::vector<Vec3> makeOffsets() { return {}; }
    void startup() override;
    void apply(int loop, double p) override;

private:
    Getter getter_;
    Setter setter_;
    Vec3 base_{};
    std::vector<Vec3> offsets_;
};

// A punch toward `punch` and back, swinging `vibrato` times a second; elasticity 0 only goes
// out and back, 1 swings as far behind the start as the decaying swing reaches.
class PunchTweener : public OffsetTweener {
public:
    PunchTweener(Getter getter, Setter setter, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);

protected:
    std::vector<Vec3> makeOffsets() override;

private:
    Vec3 punch_;
    int vibrato_;
    float elasticity_;
};

// A shake in the x-y plane: `vibrato` jolts a second of size `strength` per axis, each turned
// from the way back by up to `randomness` degrees; fading out shrinks them toward the end.
// The directions come from the cosmetic generator.
class ShakeTweener : public OffsetTweener {
public:
    ShakeTweener(Getter getter, Setter setter, float duration, Vec3 strength, int vibrato = 10,
                 float randomness = 90.f, bool fadeOut = true);

protected:
    std::vector<Vec3> makeOffsets() override;

private:
    Vec3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
};

}  // namespace engine
