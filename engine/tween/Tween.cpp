/*
 * Turns a playhead, counted in seconds from creation with the delay included, into a loop number
 * and a progress that subclasses show through `apply`. A top-level tween moves through `tick`,
 * which adds the frame time and calls `seek`; `complete` uses the same `seek` to jump to the end.
 * `seek` also runs the start, update and complete callbacks, and checks after each of the first
 * two that the tween is still running. Death is a flag set by `die`; the object stays in memory
 * until its owners let go.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Sums of frame times drift by a few ulps; a playhead this close to the end is at the end.
constexpr double endSlack = 1e-6;
}  // namespace

Tween::Tween(float duration) : duration_(std::max(0.f, duration)) {}

void Tween::setDelay(float seconds) {
    // A sequence works out where an item ends from its full duration, so delay and loops must stay
    // fixed once the tween is placed.
    if (nested_) {
        Log::warn("tween: the delay of a tween inside a sequence cannot change");
        return;
    }
    delay_ = std::max(0.f, seconds);
}

void Tween::setEase(Ease ease) {
    ease_ = ease;
    // `easeValue` prefers a stored curve, so it has to go or the new ease would have no effect.
    curve_.reset();
}

void Tween::setEase(const AnimationCurve& curve) {
    if (curve.empty()) {
        Log::warn("tween: an empty ease curve was ignored");
        return;
    }
    curve_ = curve;
}

void Tween::setLoops(int count, LoopType type) {
    if (nested_) {
        Log::warn("tween: the loops of a tween inside a sequence cannot change");
        return;
    }
    if (count == 0 || count < -1) {
        Log::warn("tween: loop count " + std::to_string(count) + " read as " + (count == 0 ? "1" : "-1"));
        count = count == 0 ? 1 : -1;
    }
    loops_ = count;
    loopType_ = type;
}

void Tween::setTarget(GameObject* obj) {
    hasTarget_ = obj != nullptr;
    target_ = obj ? obj->ref() : Ref<GameObject>();
}

void Tween::setTarget(Component* c) {
    hasTargetComponent_ = c != nullptr;
    targetComponent_ = c ? c->ref<Component>() : Ref<Component>();
    setTarget(c ? c->gameObject() : nullptr);
}

void Tween::from(bool relative) {
    // The position moves during the delay while `started_` is still false, so both are tested.
    if (started_ || position_ > 0) {
        Log::warn("tween: from() after the tween started was ignored");
        return;
    }
    if (!checkAlive()) return;
    if (!makeFrom(relative)) Log::warn("tween: this kind of tween cannot run from its end value");
}

// A nested tween's own `completed_` is not consulted, since its sequence may play it again; the
// answer comes from the outermost sequence.
bool Tween::isActive() const {
    if (!alive_) return false;
    if (!nested_) return !completed_;
    auto p = parent_.lock();
    return p && p->isActive();
}

// With 2 s loops, 5 s played gives 2. The slack counts a loop that rounding left just short, and
// the 1e9 cap keeps the cast within int.
int Tween::completedLoops() const {
    if (duration_ <= 0) return completed_ ? std::max(loops_, 0) : 0;
    double played = std::max(0.0, position_ - delay_);
    int n = static_cast<int>(std::min(std::floor(played / duration_ + endSlack), 1e9));
    return loops_ >= 0 ? std::min(n, loops_) : n;
}

GameObject* Tween::target() const { return target_.get(); }

// The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7.
double Tween::fullDuration() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + duration_ * loops_;
}

float Tween::easeValue(float p) const {
    if (curve_) {
        // Progress is stretched over the curve's own time span: for keys from 1 to 3, p = 0.25
        // reads the curve at 1.5.
        float t0 = curve_->startTime(), t1 = curve_->endTime();
        return curve_->evaluate(t0 + (t1 - t0) * std::clamp(p, 0.f, 1.f));
    }
    return evaluateEase(ease_, p);
}

void Tween::kill(bool complete) {
    if (nested_) {
        Log::warn("tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    if (!alive_) return;
    if (complete) {
        this->complete();
        return;
    }
    die(true);
}

void Tween::complete() {
    if (nested_) {
        Log::warn("tween: a tween inside a sequence completes with its sequence");
        return;
    }
    if (!alive_ || !checkAlive()) return;
    // Callbacks run by `seek` may release the owner's pointer, so this one keeps the object valid
    // until the function returns.
    auto keep = shared_from_this();
    // An endless tween ends with the loop it is in.
    if (loops_ < 0) loops_ = completedLoops() + 1;
    seek(fullDuration());
    if (alive_) die(true);
}

// `hasTarget_` tells a tween that was never bound from one whose object is gone, as both hold an
// empty reference. Parents are asked recursively, and a nested tween whose sequence no longer
// exists counts as stopped.
bool Tween::running() const {
    if (!alive_) return false;
    if (hasTarget_) {
        GameObject* o = target_.get();
        if (!o || o->isPendingDestroy()) return false;
    }
    if (hasTargetComponent_ && !targetComponent_.get()) return false;
    if (auto p = parent_.lock()) return p->running();
    return !nested_;
}

bool Tween::checkAlive() {
    if (!alive_) return false;
    if (running()) return true;
    // Only a gone target (or a dead enclosing sequence) gets here: no callbacks then.
    if (!parent_.lock() || parent_.lock()->running()) die(false);
    return false;
}

void Tween::die(bool runOnKill) {
    if (!alive_) return;
    // Cleared before the callback, so a kill from inside onKill returns early and onKill runs
    // once.
    alive_ = false;
    if (runOnKill) invoke(onKill_);
}

bool Tween::boundTo(const GameObject* obj) const { return hasTarget_ && obj && target_.get() == obj; }

void Tween::invoke(const Callback& fn) {
    // A copy, so the callback may replace or drop itself while it runs.
    if (!fn) return;
    Callback copy = fn;
    copy();
}

void Tween::tick(float dt) {
    // Written as a negation so that NaN is refused along with zero; at time scale 0 a scaled tween
    // therefore runs no onUpdate.
    if (!alive_ || paused_ || !(dt > 0.f)) return;
    if (!checkAlive()) return;
    auto keep = shared_from_this();
    seek(position_ + dt);
    if (alive_ && completed_) die(true);
}

void Tween::seek(double t) {
    if (!checkAlive()) return;
    double full = fullDuration();
    t = std::max(0.0, t);
    // Snapping to the exact end lets the `done` test below succeed despite rounding. An endless
    // tween has an infinite end and does not get there.
    if (t >= full - endSlack) t = full;
    // The `started_` test lets a first seek to 0 through, which a tween without delay needs in
    // order to start.
    if (started_ && t == position_) return;
    double prev = position_;
    position_ = t;
    if (t < delay_) {
        // Back inside the delay (a sequence rewinding): show the start again.
        if (started_ && prev >= delay_) apply(0, 0.0);
        completed_ = false;
        return;
    }
    if (!started_) {
        // Stays set when the playhead goes back, so start values are captured once and onStart
        // does not repeat.
        started_ = true;
        startup();
        invoke(onStart_);
        if (!checkAlive()) return;
    }
    double played = t - delay_;
    int loop = 0;
    double p = 1.0;
    bool done = loops_ >= 0 && t >= full;
    // The last loop is shown at p = 1, where the division would give p = 0 of a loop that does not
    // exist. Zero durations also come here, avoiding a division by zero.
    if (done || duration_ <= 0) {
        loop = loops_ < 0 ? 0 : loops_ - 1;
    } else {
        double n = std::floor(played / duration_);
        loop = static_cast<int>(std::min(n, 1e9));
        p = (played - n * duration_) / duration_;
    }
    // With duration 2 and no delay, t = 3.5 is loop 1 at p = 0.75, shown as 0.25. Two yoyo loops
    // thus end at p = 0, the start value.
    if (loopType_ == LoopType::yoyo && loop % 2 == 1) p = 1.0 - p;
    apply(loop, p);
    if (!checkAlive()) return;
    invoke(onUpdate_);
    if (!checkAlive()) return;
    if (!done) {
        completed_ = false;
        return;
    }
    // Holds onComplete to one run until the playhead leaves the end and clears the flag.
    if (completed_) return;
    completed_ = true;
    invoke(onComplete_);
}

// Sets the position directly instead of seeking, which would run onUpdate. `started_` is kept, so
// a replay reuses the captured start values.
void Tween::resetToStart() {
    if (started_ && alive_) apply(0, 0.0);
    position_ = 0;
    completed_ = false;
}

}  // namespace engine
