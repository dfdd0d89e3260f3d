/*
 * Builds and edits the scene tree, and turns changes of its active state into onEnable and
 * onDisable calls. Ownership runs downward through shared_ptr lists (a parent's children_ or the
 * World's roots), while parent_ is a bare back pointer, so both sides must change together.
 * setActive and setParent compare activeInHierarchy before and after their edit and call
 * propagateActive only on a difference. Destruction is handed to the World, and lookups by name
 * skip an object once its destroyed_ flag is set.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

RectTransform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before awake only the flag is stored and no hook runs.
    if (!owner_ || !awoken_ || destroyed_) return;
    if (on && owner_->activeInHierarchy() && !enabledCalled_) {
        // Set before the hook runs, so an onEnable that disables its own component still gets the
        // matching onDisable.
        enabledCalled_ = true;
        onEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

GameObject* GameObject::create(std::string name, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(std::move(name));
    if (parent) {
        obj->parent_ = parent;
        parent->children_.push_back(obj);
    } else {
        World::get().addRoot(obj);
    }
    return obj.get();
}

void GameObject::destroy(GameObject* obj, float delaySeconds) {
    if (!obj) return;
    World::get().scheduleDestroy(obj, delaySeconds);
}

void GameObject::destroyComponent(Component* c) {
    if (c) World::get().scheduleDestroy(c);
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return !destroyed_;
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    // Under an inactive parent both readings are false, so active_ changes but no hook runs.
    bool wasActive = activeInHierarchy();
    active_ = on;
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) propagateActive(nowActive);
}

void GameObject::propagateActive(bool nowActive) {
    // Snapshot: a hook may add or remove components.
    auto comps = components_;
    for (auto& c : comps) {
        if (c->destroyed_ || !c->enabled_) continue;
        if (nowActive) {
            // A component whose object was inactive until now may not have had awake yet; the
            // World runs it at this point.
            if (!c->awoken_) {
                World::get().awakeComponent(c.get());
            } else if (!c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->onEnable();
            }
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
    // Copied because a hook may reparent or add children. A child that is switched off itself was
    // inactive before and stays so, which lets its whole subtree be skipped.
    auto kids = children_;
    for (auto& ch : kids)
        if (ch->active_ && !ch->destroyed_) ch->propagateActive(nowActive);
}

void GameObject::markSurvivor() {
    if (parent_) setParent(nullptr, true);
    survivor_ = true;
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPlacement) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // never under itself
    // Read before detaching, because worldMatrix walks the parent_ chain.
    Affine world = transform_.worldMatrix();
    float z = transform_.worldPosition().z;
    bool wasActive = activeInHierarchy();
    // self holds a share of ownership while the object moves from one list to the other.
    auto self = World::get().detach(this);
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(self);
    } else {
        parent_ = nullptr;
        World::get().addRoot(self);
    }
    // Must follow the change of parent_, since the placement is converted into the current
    // parent's space.
    if (keepWorldPlacement) transform_.setWorldPlacement(world, z);
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) propagateActive(nowActive);
}

GameObject* GameObject::child(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)].get();
}

GameObject* GameObject::findChild(std::string_view nameOrPath) const {
    const GameObject* cur = this;
    // Takes one path part per pass: "a/b" finds "a", drops "a/", then finds "b" beneath it. The
    // first sibling with a matching name is followed without backtracking, and an empty path gives
    // null.
    while (!nameOrPath.empty() && cur) {
        auto slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (!ch->destroyed_ && ch->name_ == part) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        nameOrPath.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

GameObject* GameObject::findDescendant(std::string_view name) const {
    for (auto& ch : children_) {
        if (ch->destroyed_) continue;
        if (ch->name_ == name) return ch.get();
        if (auto d = ch->findDescendant(name)) return d;
    }
    return nullptr;
}

GameObject* GameObject::find(std::string_view nameOrPath) {
    auto slash = nameOrPath.find('/');
    std::string_view head = nameOrPath.substr(0, slash);
    for (auto& r : World::get().roots()) {
        if (r->destroyed_ || !r->activeInHierarchy()) continue;
        if (r->name_ == head) {
            if (slash == std::string_view::npos) return r.get();
            // When the rest of the path fails here, later roots with the same name are still
            // tried.
            if (auto f = r->findChild(nameOrPath.substr(slash + 1)); f && f->activeInHierarchy()) return f;
        }
    }
    if (slash != std::string_view::npos) return nullptr;
    // By name anywhere, depth first over active objects.
    std::vector<GameObject*> stack;
    // Pushed in reverse so that the first root is popped, and so searched, first; children below
    // follow the same rule.
    for (auto it = World::get().roots().rbegin(); it != World::get().roots().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->destroyed_ || !o->active_) continue;
        if (o->name_ == nameOrPath) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : World::get().roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::setSiblingIndex(int index) {
    // Only children are reordered here; for a root the call does nothing.
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = *it;
    list.erase(it);
    // Clamped after the erase, so index is the final position: moving A to 2 in [A, B, C] leaves
    // [B, C] and gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
}

// The huge index is clamped to the end of the list.
void GameObject::setAsLastSibling() { setSiblingIndex(1 << 30); }
void GameObject::setAsFirstSibling() { setSiblingIndex(0); }

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

void GameObject::attach(std::shared_ptr<Component> c) {
    // The owner is set before the World is told, so the component can already reach its object.
    c->owner_ = this;
    components_.push_back(c);
    World::get().componentAttached(c.get());
}

}  // namespace engine
