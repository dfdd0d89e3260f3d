/*
 * Owns the object tree and takes components through awake, enable, start, update and destruction.
 * A component attached inside a build scope waits for the outermost scope to end; outside one it
 * awakes at once if its object is active. runStarts has to come before the update phases, which
 * skip components that have not started. Scheduled destroys are queued and carried out by
 * endOfFrame, while clearScene and clear destroy objects directly.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

World& World::get() {
    static World w;
    return w;
}

void World::addRoot(std::shared_ptr<GameObject> obj) { roots_.push_back(std::move(obj)); }

std::shared_ptr<GameObject> World::detach(GameObject* obj) {
    auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == obj; });
    if (it == list.end()) return nullptr;
    // Takes a share of ownership before the erase; without it the erase could free the object and
    // the write to parent_ would touch freed memory.
    auto self = *it;
    list.erase(it);
    obj->parent_ = nullptr;
    return self;
}

void World::componentAttached(Component* c) {
    if (buildDepth_ > 0) {
        heldAwakes_.push_back(c->weak_from_this());
        return;
    }
    if (c->owner_->activeInHierarchy()) awakeComponent(c);
}

void World::awakeComponent(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    // Set before the hook runs, so a nested call for the same component returns at the top.
    c->awoken_ = true;
    c->awake();
    // Tested again after awake, because that hook may have disabled or deactivated the component.
    if (!c->destroyed_ && c->enabled_ && c->owner_->activeInHierarchy() && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->onEnable();
    }
}

World::BuildScope::BuildScope() { ++World::get().buildDepth_; }

World::BuildScope::~BuildScope() {
    World& w = World::get();
    // Scopes nest: an effect built inside a scene builder takes the depth from 2 back to 1 here,
    // and its awakes wait for the scene's scope.
    if (--w.buildDepth_ > 0) return;
    // Awakes may create more objects; those awake at once (depth is 0 now).
    auto held = std::move(w.heldAwakes_);
    w.heldAwakes_.clear();
    for (auto& weak : held)
        if (auto c = weak.lock())
            if (c->owner_ && c->owner_->activeInHierarchy()) w.awakeComponent(c.get());
}

// Depth-first, parents before children and siblings in list order, using a stack filled in
// reverse. Roots A (with child A1) and B come out as A, A1, B. An inactive or destroyed object
// hides its whole subtree.
void World::collect(std::vector<std::shared_ptr<Component>>& out) const {
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->active_ || o->destroyed_) continue;
        for (auto& c : o->components_) out.push_back(c);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
}

void World::runStarts() {
    // A snapshot of shared pointers: hooks may add or remove objects without upsetting the loop,
    // and a component created meanwhile waits for a later phase.
    std::vector<std::shared_ptr<Component>> comps;
    collect(comps);
    for (auto& c : comps) {
        // Checked just before the call, since an earlier start in this pass may have disabled this
        // component.
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
}

void World::runUpdates() {
    std::vector<std::shared_ptr<Component>> comps;
    collect(comps);
    for (auto& c : comps)
        if (c->started_ && c->isActiveAndEnabled()) c->update();
}

void World::runLateUpdates() {
    std::vector<std::shared_ptr<Component>> comps;
    collect(comps);
    for (auto& c : comps)
        if (c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
}

void World::scheduleDestroy(GameObject* obj, float delay) {
    if (obj->isPendingDestroy()) return;
    if (delay > 0.f) {
        // The object is not marked as pending while its timer runs, so an immediate or shorter
        // destroy can still overtake it.
        delayed_.push_back({obj->weak_from_this(), delay});
        return;
    }
    obj->pendingDestroy_ = true;
    pending_.push_back(obj->weak_from_this());
}

void World::scheduleDestroy(Component* c) { pendingComponents_.push_back(c->weak_from_this()); }

void World::endOfFrame(float scaledDelta) {
    for (auto& d : delayed_) {
        // With 0.05 left and frames of 0.02, the timer falls to 0.03, 0.01 and -0.01, so the
        // object goes on the third frame. At time scale 0 it stands still.
        d.remaining -= scaledDelta;
        if (d.remaining <= 0.f)
            if (auto o = d.obj.lock(); o && !o->isPendingDestroy()) {
                // The mark keeps a second timer that runs out for the same object from queuing it
                // again.
                o->pendingDestroy_ = true;
                pending_.push_back(o);
            }
    }
    std::erase_if(delayed_, [](const Delayed& d) { return d.remaining <= 0.f || d.obj.expired(); });
    // A destroy hook may schedule more destroys; keep going until none are left.
    while (!pending_.empty() || !pendingComponents_.empty()) {
        // The queue is moved out before the loop, so hooks can add to the member while this batch
        // is being walked.
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& w : comps)
            if (auto c = w.lock()) destroyComponentNow(c.get());
        auto objs = std::move(pending_);
        pending_.clear();
        for (auto& w : objs)
            if (auto o = w.lock()) destroyNow(o.get());
    }
}

void World::retire(Component* c) {
    if (c->destroyed_) return;
    if (c->enabledCalled_) {
        // Cleared before the hook, so onDisable is not run twice if it leads back here.
        c->enabledCalled_ = false;
        c->onDisable();
    }
    // A component that never awoke gets no onDestroy, which keeps the two hooks paired.
    if (c->awoken_) c->onDestroy();
    c->destroyed_ = true;
}

void World::destroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    retire(c);
    if (GameObject* o = c->owner_) {
        std::erase_if(o->components_, [&](auto& p) { return p.get() == c; });
    }
}

void World::destroyNow(GameObject* obj) {
    if (obj->destroyed_) return;
    // detach below drops the owning pointer, so this copy keeps the object alive until the
    // function ends. The children and components are copied for a similar reason: the original
    // lists can change during the loops.
    auto keep = obj->shared_from_this();
    for (auto& fn : destroyListeners_) fn(obj);
    // Children first, so a parent's onDestroy sees its subtree already gone.
    auto kids = obj->children_;
    for (auto& ch : kids) destroyNow(ch.get());
    auto comps = obj->components_;
    for (auto& c : comps) retire(c.get());
    obj->destroyed_ = true;
    detach(obj);
    obj->children_.clear();
}

void World::clearScene() {
    auto roots = roots_;
    for (auto& r : roots)
        if (!r->survivor_) destroyNow(r.get());
    // Flushes destroys queued by the closing hooks before a new scene is built. A delta of 0 does
    // not advance the delayed timers.
    endOfFrame(0.f);
}

void World::clear() {
    auto roots = roots_;
    for (auto& r : roots) destroyNow(r.get());
    // Whatever is still queued is dropped without being carried out; the destroy listeners stay
    // registered.
    pending_.clear();
    pendingComponents_.clear();
    delayed_.clear();
    heldAwakes_.clear();
}

size_t World::liveObjectCount() const {
    size_t n = 0;
    std::vector<GameObject*> stack;
    for (auto& r : roots_) stack.push_back(r.get());
    while (!stack.empty()) {
        auto o = stack.back();
        stack.pop_back();
        ++n;
        for (auto& c : o->children_) stack.push_back(c.get());
    }
    return n;
}

}  // namespace engine
