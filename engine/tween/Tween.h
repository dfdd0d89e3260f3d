#pragma once
// Base of every timed animation: duration, delay, ease or custom curve, loops, callbacks and
// the object it is bound to. The TweenManager owns every tween and advances it once per frame;
// callers reach it only through a TweenHandle. A plain Tween animates nothing: it is a timer
// whose completion callback is the point (delayed calls). Subclasses capture their start
// values in `startup` and show one point of a loop in `apply`.
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class Component;
class Sequence;

enum class LoopType {
    restart,      // every loop runs from the start value again
    yoyo,         // odd loops run backwards
    incremental,  // every loop continues from where the last one ended
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    static constexpr Ease defaultEase = Ease::outQuad;

    explicit Tween(float duration = 0.f);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Seconds to wait before the first loop; ignored once inside a sequence.
    void setDelay(float seconds);
    // A standard ease for every loop.
    void setEase(Ease ease);
    // A custom curve as the ease; an empty curve is refused (logged).
    void setEase(const AnimationCurve& curve);
    // Number of loops (-1: for ever) and how they repeat; ignored once inside a sequence.
    void setLoops(int count, LoopType type = LoopType::restart);
    // The end value is an offset from the value at the start.
    void setRelative(bool on = true) { relative_ = on; }
    // Runs on unscaled time, so it moves while the global time scale is 0. A sequence decides
    // for everything in it.
    void setIgnoreTimeScale(bool on = true) { ignoreTimeScale_ = on; }
    // Rounds the shown values to whole units.
    void setSnapping(bool on = true) { snapping_ = on; }
    // Binds the tween to an object: it dies silently with it, and no callback runs once the
    // object is destroyed or marked for destruction.
    void setTarget(GameObject* obj);
    // Binds the tween to a component and its object.
    void setTarget(Component* c);
    // Turns the tween around: the value jumps now to the end value (or the current value plus
    // it when relative) and the tween runs back to the current value. Only before it starts.
    void from(bool relative = false);

    // Runs once, when the delay has passed and the start values are read.
    void onStart(Callback fn) { onStart_ = std::move(fn); }
    // Runs every frame the tween moves (not during its delay).
    void onUpdate(Callback fn) { onUpdate_ = std::move(fn); }
    // Runs when the last loop ends (for a nested tween: each time its sequence plays it out).
    void onComplete(Callback fn) { onComplete_ = std::move(fn); }
    // Runs when the tween is removed after completing or being killed; not when its target dies.
    void onKill(Callback fn) { onKill_ = std::move(fn); }

    // Stops the tween where it is (onKill runs), or first completes it.
    void kill(bool complete = false);
    // Jumps to the end (an endless tween to the end of its current loop), runs onComplete and
    // onKill, and removes the tween.
    void complete();
    // Holds the tween where it is until play().
    void pause() { paused_ = true; }
    // Resumes a paused tween.
    void play() { paused_ = false; }

    // Not yet finished nor killed (inside a sequence: while the sequence is).
    bool isActive() const;
    // Active and not paused.
    bool isPlaying() const { return isActive() && !paused_; }
    // Owned by a sequence.
    bool isNested() const { return nested_; }
    // The playhead is at the end of the last loop.
    bool isComplete() const { return completed_; }
    // Seconds of one loop (for a sequence: of its whole timeline).
    float duration() const { return static_cast<float>(duration_); }
    float delay() const { return static_cast<float>(delay_); }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    // A custom curve replaces the ease.
    bool hasCustomCurve() const { return curve_.has_value(); }
    bool ignoresTimeScale() const { return ignoreTimeScale_; }
    bool isRelative() const { return relative_; }
    // Seconds played since creation, the delay included.
    float elapsed() const { return static_cast<float>(position_); }
    // Loops finished so far.
    int completedLoops() const;
    // The bound object, or null when unbound or gone.
    GameObject* target() const;
    // Delay plus every loop; infinite for endless tweens.
    double fullDuration() const;

    // The eased progress of a loop's linear progress p (0..1): the ease, or the custom curve.
    float easeValue(float p) const;

protected:
    // Captures the start values; runs once, when the delay has passed.
    virtual void startup() {}
    // Shows the point p (0..1, already turned for yoyo) of loop `loop`.
    virtual void apply(int /*loop*/, double /*p*/) {}
    // Puts the shown value back at its start without callbacks (a sequence restarting).
    virtual void resetToStart();
    // The from() turn of a value tween; false when the tween has no value to turn.
    virtual bool makeFrom(bool /*relative*/) { return false; }
    // Kills the nested tweens bound to `obj` (sequences); returns how many.
    virtual int killNestedOf(const GameObject* /*obj*/) { return 0; }

    void setLength(double seconds) { duration_ = seconds; }
    bool started() const { return started_; }
    // Alive, bound target alive, and every enclosing sequence alive.
    bool running() const;
    bool snapping_ = false;
    bool relative_ = false;

private:
    friend class TweenManager;
    friend class Sequence;

    // One frame of a top-level tween.
    void tick(float dt);
    // Moves the playhead to `t` seconds from creation (delay included), showing the value and
    // running the callbacks that the move reaches.
    void seek(double t);
    // Dies without callbacks when the bound target is gone; false when not running.
    bool checkAlive();
    void die(bool runOnKill);
    bool boundTo(const GameObject* obj) const;
    static void invoke(const Callback& fn);

    double duration_ = 0;
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::restart;
    Ease ease_ = defaultEase;
    std::optional<AnimationCurve> curve_;
    bool ignoreTimeScale_ = false;
    Ref<GameObject> target_;
    Ref<Component> targetComponent_;
    bool hasTarget_ = false;
    bool hasTargetComponent_ = false;
    Callback onStart_, onUpdate_, onComplete_, onKill_;
    double position_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool alive_ = true;
    bool paused_ = false;
    bool nested_ = false;
    std::weak_ptr<Tween> parent_;
};

}  // namespace engine
