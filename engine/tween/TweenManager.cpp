/*
 * Keeps the list of top-level tweens and steps it once per update. New tweens go to `active`, or
 * to `pending` while an update runs, and are merged when the loop ends. Killing only marks a tween
 * dead; `update` later drops the dead ones and those a sequence has taken over. That is why the
 * loops here skip both kinds, which can linger in the lists until then.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {

struct TweenState {
    std::vector<std::shared_ptr<Tween>> active;
    std::vector<std::shared_ptr<Tween>> pending;  // created during an update
    bool updating = false;
    bool listening = false;
};

TweenState& state() {
    // Never destroyed: the world's destroy listener may still call in at program exit.
    static TweenState* s = new TweenState;
    return *s;
}

}  // namespace

std::shared_ptr<Tween> TweenManager::add(std::shared_ptr<Tween> tween) {
    if (!tween) return tween;
    TweenState& s = state();
    if (!s.listening) {
        // Registered with the first tween and only once, as a second listener would repeat every
        // sweep.
        s.listening = true;
        World::get().addDestroyListener([](GameObject* obj) { endTweensOf(obj, Ending::silent); });
    }
    (s.updating ? s.pending : s.active).push_back(tween);
    return tween;
}

void TweenManager::update() {
    TweenState& s = state();
    s.updating = true;
    float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // Indexing, not iterators: nothing is added to `active` until the loop is over.
    for (size_t i = 0; i < s.active.size(); ++i) {
        // A copy of the pointer, so the tween outlives its own tick whatever its callbacks do.
        std::shared_ptr<Tween> t = s.active[i];
        if (t->alive_ && !t->nested_) t->tick(t->ignoreTimeScale_ ? unscaled : scaled);
    }
    s.updating = false;
    std::erase_if(s.active, [](const std::shared_ptr<Tween>& t) { return !t->alive_ || t->nested_; });
    // A pending tween may have been killed or placed in a sequence since it was created, so it is
    // checked before joining.
    for (auto& t : s.pending)
        if (t->alive_ && !t->nested_) s.active.push_back(t);
    s.pending.clear();
}

void TweenManager::killAll() {
    TweenState& s = state();
    for (auto& t : s.active) t->alive_ = false;
    for (auto& t : s.pending) t->alive_ = false;
    s.pending.clear();
    // During an update the loop is still indexing `active`, so its tweens are only marked dead and
    // `update` erases them afterwards.
    if (!s.updating) s.active.clear();
}

int TweenManager::killTweensOf(GameObject* target, bool complete) {
    return endTweensOf(target, complete ? Ending::complete : Ending::kill);
}

// Ends top-level tweens bound to the target in the given way and adds up how many. A sequence
// bound to something else is searched for nested tweens of the target instead, and itself goes on.
int TweenManager::endTweensOf(const GameObject* target, Ending how) {
    if (!target) return 0;
    TweenState& s = state();
    int n = 0;
    auto sweep = [&](const std::vector<std::shared_ptr<Tween>>& list) {
        for (auto& t : list) {
            // Tested for each tween at its turn, because a callback run earlier in the sweep may
            // have killed this one or nested it.
            if (!t->alive_ || t->nested_) continue;
            if (!t->boundTo(target)) {
                n += t->killNestedOf(target);
                continue;
            }
            ++n;
            if (how == Ending::complete)
                t->complete();
            else
                t->die(how == Ending::kill);
        }
    };
    if (how == Ending::silent) {
        // Dying silently runs no code of the game, so the lists cannot change meanwhile.
        sweep(s.active);
        sweep(s.pending);
    } else {
        // Callbacks may add tweens: walk copies.
        sweep(std::vector<std::shared_ptr<Tween>>(s.active));
        sweep(std::vector<std::shared_ptr<Tween>>(s.pending));
    }
    return n;
}

// Looks at top-level tweens only: one inside a sequence does not count, even when bound to the
// target.
bool TweenManager::isTweening(GameObject* target) {
    TweenState& s = state();
    for (auto* list : {&s.active, &s.pending})
        for (auto& t : *list)
            if (t->alive_ && !t->nested_ && t->boundTo(target)) return true;
    return false;
}

int TweenManager::activeCount() {
    TweenState& s = state();
    int n = 0;
    for (auto* list : {&s.active, &s.pending})
        for (auto& t : *list)
            if (t->alive_ && !t->nested_) ++n;
    return n;
}

}  // namespace engine
