#pragma once
// Base of every behaviour attached to a GameObject. Hooks have do-nothing defaults so a
// component overrides only what it needs. Call order: awake at creation (or at the end of the
// build that created it), onEnable, start before its first update, update and lateUpdate each
// frame while active and enabled, onDisable and onDestroy at the end.
#include <memory>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class RectTransform;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    GameObject* gameObject() const { return owner_; }
    RectTransform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    template <class T>
    T* getComponent() const;

    // A weak handle to this component, typed as the caller wants.
    template <class T>
    Ref<T> ref() {
        return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool destroyed_ = false;
};

}  // namespace engine

// Component::getComponent is defined with GameObject; including it here means no file can use
// the template without its definition (which only fails to link in optimised builds).
#include "engine/core/GameObject.h"
