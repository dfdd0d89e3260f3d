#pragma once
// A tween of one value read and written through a getter and a setter: float, Vec2, Vec3 or
// Color. The start value is read when the tween starts (after its delay), unless set before.
#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenMath.h"

namespace engine {

template <class T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    Tweener(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    // Fixes the start value instead of reading it when the tween starts.
    void setStartValue(const T& v) {
        start_ = v;
        captured_ = true;
    }
    const T& startValue() const { return start_; }
    // The end value (after a relative start, the absolute end).
    const T& endValue() const { return end_; }

protected:
    void startup() override {
        if (captured_) return;
        captured_ = true;
        start_ = getter_();
        if (relative_) end_ = tweenmath::add(start_, end_);
    }

    void apply(int loop, double p) override {
        T v = tweenmath::lerp(start_, end_, easeValue(static_cast<float>(p)));
        if (loopType() == LoopType::incremental && loop > 0)
            v = tweenmath::add(v, tweenmath::scale(tweenmath::sub(end_, start_), static_cast<float>(loop)));
        if (snapping_) v = tweenmath::snap(v);
        setter_(v);
    }

    bool makeFrom(bool relative) override {
        T current = getter_();
        start_ = relative || relative_ ? tweenmath::add(current, end_) : end_;
        end_ = current;
        captured_ = true;
        relative_ = false;
        setter_(snapping_ ? tweenmath::snap(start_) : start_);
        return true;
    }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_{};
    bool captured_ = false;
};

}  // namespace engine
