/*
 * Plays child tweens and callbacks along one timeline. The building calls check that editing is
 * allowed, adopt the child and place it, growing the length as needed. During play, apply turns
 * progress into a playhead time, works through crossed loops one at a time, and lets moveForward
 * or moveBackward seek the children. innerLoop_ and innerTime_ remember where the items were last
 * left, and each item's entered flag tells whether the playhead has reached it.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence() : Tween(0.f) { setEase(Ease::linear); }

bool Sequence::canEdit() const {
    if (started() || elapsed() > 0.f || isNested()) {
        Log::warn("tween: a sequence cannot change once it started or sits in another sequence");
        return false;
    }
    return true;
}

// Checks everything before changing the tween, so a refused one is left as it was. The sequence
// must itself be owned by a shared_ptr, or weak_from_this gives an empty parent. The parent link
// is weak because items_ already owns the child, and a strong one would form a cycle.
bool Sequence::adopt(const std::shared_ptr<Tween>& t) {
    if (!canEdit()) return false;
    if (!t || !t->alive_) {
        Log::warn("tween: a finished or empty tween cannot join a sequence");
        return false;
    }
    if (t.get() == this || t->nested_ || t->started_ || t->position_ > 0) {
        Log::warn("tween: only a fresh tween outside any sequence can join one");
        return false;
    }
    // An endless child would have no finite end from which to work out the sequence's length.
    if (t->loops_ < 0) {
        Log::warn("tween: an endless tween inside a sequence plays one loop");
        t->loops_ = 1;
    }
    t->nested_ = true;
    t->parent_ = weak_from_this();
    return true;
}

void Sequence::place(const std::shared_ptr<Tween>& t, double at) {
    Item it;
    it.tween = t;
    it.at = at;
    items_.push_back(std::move(it));
    // Remembered for join. Append 2 s, append 1 s, then join 3 s: the joined tween starts at 2 and
    // the length becomes 5.
    lastStart_ = at;
    setLength(std::max(duration_, items_.back().end()));
}

bool Sequence::append(const std::shared_ptr<Tween>& t) {
    if (!adopt(t)) return false;
    place(t, duration_);
    return true;
}

bool Sequence::join(const std::shared_ptr<Tween>& t) {
    if (!adopt(t)) return false;
    place(t, lastStart_);
    return true;
}

bool Sequence::insert(float atSeconds, const std::shared_ptr<Tween>& t) {
    if (!adopt(t)) return false;
    place(t, std::max(0.f, atSeconds));
    return true;
}

bool Sequence::prepend(const std::shared_ptr<Tween>& t) {
    if (!adopt(t)) return false;
    // Existing items move later by the new tween's full duration, which frees the front for it.
    shiftAll(t->fullDuration());
    Item it;
    it.tween = t;
    items_.insert(items_.begin(), std::move(it));
    lastStart_ = 0;
    return true;
}

void Sequence::appendInterval(float seconds) {
    if (!canEdit()) return;
    // Marks the start of the gap, so a join right after it runs during the pause, not behind it.
    lastStart_ = duration_;
    setLength(duration_ + std::max(0.f, seconds));
}

void Sequence::prependInterval(float seconds) {
    if (!canEdit()) return;
    shiftAll(std::max(0.f, seconds));
    lastStart_ = 0;
}

void Sequence::appendCallback(Callback fn) { addCallback(duration_, std::move(fn)); }

void Sequence::insertCallback(float atSeconds, Callback fn) { addCallback(std::max(0.f, atSeconds), std::move(fn)); }

// A callback also moves lastStart_, so a following join starts together with it.
void Sequence::addCallback(double at, Callback fn) {
    if (!canEdit()) return;
    Item it;
    it.callback = std::move(fn);
    it.at = at;
    items_.push_back(std::move(it));
    lastStart_ = at;
    setLength(std::max(duration_, at));
}

void Sequence::shiftAll(double seconds) {
    for (auto& it : items_) it.at += seconds;
    setLength(duration_ + seconds);
}

void Sequence::apply(int loop, double p) {
    // Linear (the default) keeps the playhead's full precision, so callbacks land on their frame.
    bool linear = ease() == Ease::linear && !hasCustomCurve();
    double target = (linear ? p : static_cast<double>(easeValue(static_cast<float>(p)))) * duration_;
    bool yoyo = loopType() == LoopType::yoyo;
    // Under yoyo, odd loops run from duration_ back to 0.
    auto forwardLoop = [&](int l) { return !yoyo || l % 2 == 0; };
    // Finishes each loop passed since the last call: going from loop 0 to 2 completes loop 0,
    // plays all of loop 1, then moves into loop 2. No callback on the way is lost.
    while (innerLoop_ < loop) {
        bool fwd = forwardLoop(innerLoop_);
        moveInner(innerTime_, fwd ? duration_ : 0.0);
        // A callback or setter may have stopped the sequence, so the remaining work is dropped.
        if (!running()) return;
        ++innerLoop_;
        if (yoyo) {
            // The next yoyo loop begins where this one stopped, so the items keep their state.
            innerTime_ = fwd ? duration_ : 0.0;
        } else {
            resetItems();
            innerTime_ = 0;
        }
    }
    while (innerLoop_ > loop) {
        // Only a rewinding parent moves a sequence back over its own loops.
        bool fwd = forwardLoop(innerLoop_);
        moveInner(innerTime_, fwd ? 0.0 : duration_);
        if (!running()) return;
        --innerLoop_;
        if (yoyo) {
            innerTime_ = fwd ? 0.0 : duration_;
        } else {
            // The previous loop has to be entered from its end. Replaying it from 0 puts the items
            // in their final state, and muting keeps its callbacks from firing a second time.
            resetItems();
            muted_ = true;
            moveForward(0, duration_);
            muted_ = false;
            innerTime_ = duration_;
        }
    }
    moveInner(innerTime_, target);
    innerTime_ = target;
}

// A step of zero length counts as forward, so items placed at time 0 are entered even when the
// playhead has not moved.
void Sequence::moveInner(double from, double to) {
    if (to >= from)
        moveForward(from, to);
    else
        moveBackward(from, to);
}

void Sequence::moveForward(double from, double to) {
    // Stop at every start and end on the way, so what happens inside one long step still
    // happens in time order.
    std::vector<double> stops{to};
    for (auto& it : items_) {
        if (it.at >= from && it.at < to) stops.push_back(it.at);
        double e = it.end();
        if (it.tween && e >= from && e < to) stops.push_back(e);
    }
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    for (double b : stops) {
        // Items already running move first, and new ones enter in the second pass. A tween ending
        // at 2 s thus writes its final value before one starting at 2 s reads its start.
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& it = items_[i];
            if (it.entered && it.tween) it.tween->seek(b - it.at);
            if (!running()) return;
        }
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& it = items_[i];
            // Entering only once is what makes a callback fire a single time per pass.
            if (it.entered || it.at > b) continue;
            it.entered = true;
            if (it.tween)
                it.tween->seek(b - it.at);
            else if (!muted_)
                invoke(it.callback);
            if (!running()) return;
        }
    }
}

void Sequence::moveBackward(double from, double to) {
    std::vector<double> stops{to};
    for (auto& it : items_) {
        if (it.at > to && it.at <= from) stops.push_back(it.at);
        double e = it.end();
        if (it.tween && e > to && e <= from) stops.push_back(e);
    }
    std::sort(stops.begin(), stops.end(), std::greater<>());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    for (double b : stops) {
        // Runs in reverse list order, so where two items drive the same value the one earlier in
        // the list has the last word.
        for (size_t i = items_.size(); i-- > 0;) {
            Item& it = items_[i];
            if (!it.entered) continue;
            if (it.tween) it.tween->seek(std::max(0.0, b - it.at));
            // Cleared only when strictly before the start. Rewinding to exactly 2 s leaves an item
            // at 2 s entered; going below lets it enter, and its callback fire, on the next
            // forward pass. Callbacks do not fire while moving backward.
            if (b < it.at) it.entered = false;
            if (!running()) return;
        }
    }
}

void Sequence::resetItems() {
    // Reversed so that, for a value shared by several items, the earliest item's start is restored
    // last and remains.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        if (it.entered && it.tween) it.tween->resetToStart();
        it.entered = false;
    }
}

void Sequence::resetToStart() {
    // The items show their own starts; showing the sequence's start would enter them again.
    resetItems();
    innerLoop_ = 0;
    innerTime_ = 0;
    position_ = 0;
    completed_ = false;
}

// Counts the tweens it ends. A child bound to the object is ended whole and counts as one, while
// other live children are searched further down. Ended items stay in the list, so the timing of
// the rest does not change.
int Sequence::killNestedOf(const GameObject* obj) {
    int n = 0;
    for (auto& it : items_) {
        if (!it.tween || !it.tween->alive_) continue;
        if (it.tween->boundTo(obj)) {
            it.tween->die(false);
            ++n;
        } else {
            n += it.tween->killNestedOf(obj);
        }
    }
    return n;
}

}  // namespace engine
