#pragma once
// What callers hold of a tween: a weak handle that reads as inactive once the tween is
// finished or killed, so it can be kept across frames. Every option returns the handle for
// chaining and does nothing on an empty or finished handle. SequenceHandle adds the timeline
// operations; it converts to a TweenHandle, so a sequence can go inside another.
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence;

template <class Self>
class BasicTweenHandle {
public:
    using Callback = Tween::Callback;

    BasicTweenHandle() = default;
    explicit BasicTweenHandle(std::weak_ptr<Tween> t) : tween_(std::move(t)) {}

    // Waits this long before the first loop.
    Self& setDelay(float seconds) { return with([&](Tween& t) { t.setDelay(seconds); }); }
    // A standard ease for every loop.
    Self& setEase(Ease ease) { return with([&](Tween& t) { t.setEase(ease); }); }
    // A custom curve as the ease.
    Self& setEase(const AnimationCurve& curve) { return with([&](Tween& t) { t.setEase(curve); }); }
    // Loop count (-1 for ever) and kind.
    Self& setLoops(int count, LoopType type = LoopType::restart) {
        return with([&](Tween& t) { t.setLoops(count, type); });
    }
    // The end value is an offset from the start value.
    Self& setRelative(bool on = true) { return with([&](Tween& t) { t.setRelative(on); }); }
    // Jumps to the end value now and runs back to the current value.
    Self& from(bool relative = false) { return with([&](Tween& t) { t.from(relative); }); }
    // Runs on unscaled time (moves at global time scale 0).
    Self& setIgnoreTimeScale(bool on = true) { return with([&](Tween& t) { t.setIgnoreTimeScale(on); }); }
    // Rounds shown values to whole units.
    Self& setSnapping(bool on = true) { return with([&](Tween& t) { t.setSnapping(on); }); }
    // Dies with this object; no callback runs once it is destroyed.
    Self& setTarget(GameObject* obj) { return with([&](Tween& t) { t.setTarget(obj); }); }
    // Once, when the delay has passed.
    Self& onStart(Callback fn) { return with([&](Tween& t) { t.onStart(std::move(fn)); }); }
    // Every frame the tween moves.
    Self& onUpdate(Callback fn) { return with([&](Tween& t) { t.onUpdate(std::move(fn)); }); }
    // When the last loop ends; never once the target is destroyed.
    Self& onComplete(Callback fn) { return with([&](Tween& t) { t.onComplete(std::move(fn)); }); }
    // When the tween is removed after completing or a kill; not when its target dies.
    Self& onKill(Callback fn) { return with([&](Tween& t) { t.onKill(std::move(fn)); }); }

    // Stops the tween where it is (or completes it first).
    void kill(bool complete = false) const {
        if (auto t = tween_.lock()) t->kill(complete);
    }
    // Jumps to the end, runs onComplete and removes the tween.
    void complete() const {
        if (auto t = tween_.lock()) t->complete();
    }
    // Holds the tween where it is.
    void pause() const {
        if (auto t = tween_.lock()) t->pause();
    }
    // Resumes it.
    void play() const {
        if (auto t = tween_.lock()) t->play();
    }

    // Neither finished nor killed.
    bool isActive() const {
        auto t = tween_.lock();
        return t && t->isActive();
    }
    // Active and not paused.
    bool isPlaying() const {
        auto t = tween_.lock();
        return t && t->isPlaying();
    }
    // Seconds of one loop, and seconds played so far (delay included); 0 when gone.
    float duration() const {
        auto t = tween_.lock();
        return t ? t->duration() : 0.f;
    }
    float elapsed() const {
        auto t = tween_.lock();
        return t ? t->elapsed() : 0.f;
    }
    // Loops finished so far.
    int completedLoops() const {
        auto t = tween_.lock();
        return t ? t->completedLoops() : 0;
    }
    // Forgets the tween (it keeps running).
    void reset() { tween_.reset(); }
    // The tween itself while it exists (sequences and tests).
    std::shared_ptr<Tween> lock() const { return tween_.lock(); }

protected:
    template <class Fn>
    Self& with(Fn&& fn) {
        if (auto t = tween_.lock()) fn(*t);
        return static_cast<Self&>(*this);
    }
    std::weak_ptr<Tween> tween_;
};

class TweenHandle : public BasicTweenHandle<TweenHandle> {
public:
    using BasicTweenHandle::BasicTweenHandle;
};

class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(const std::shared_ptr<Sequence>& s);
    // The same sequence as a plain handle (to place it inside another sequence).
    operator TweenHandle() const { return TweenHandle(tween_); }

    // Places a tween after everything added so far.
    SequenceHandle& append(const TweenHandle& t);
    // Places a tween at the start of the last thing added, to run alongside it.
    SequenceHandle& join(const TweenHandle& t);
    // Places a tween at a time from the sequence's start.
    SequenceHandle& insert(float atSeconds, const TweenHandle& t);
    // Places a tween at the start, pushing everything else later by its length.
    SequenceHandle& prepend(const TweenHandle& t);
    // A pause after everything so far.
    SequenceHandle& appendInterval(float seconds);
    // A pause at the start, pushing everything else later.
    SequenceHandle& prependInterval(float seconds);
    // A call after everything so far.
    SequenceHandle& appendCallback(Callback fn);
    // A call at a time from the sequence's start.
    SequenceHandle& insertCallback(float atSeconds, Callback fn);

private:
    std::shared_ptr<Sequence> sequence() const;
};

}  // namespace engine
