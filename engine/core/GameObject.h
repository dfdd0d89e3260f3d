#pragma once
// A named node of the scene tree: active flag, ordered children (sibling order is draw order),
// a RectTransform and components. Objects are owned by their parent (roots by the World);
// hold them across frames only through Ref<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // Creates an object under `parent` (a root of the current scene when null).
    static GameObject* create(std::string name, GameObject* parent = nullptr);
    // Marks an object for destruction at the end of the frame, or after `delaySeconds` of
    // scaled time.
    static void destroy(GameObject* obj, float delaySeconds = 0.f);
    // Finds an active object by path ("Canvas/hand/0") from the roots, or by name anywhere.
    static GameObject* find(std::string_view nameOrPath);

    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    RectTransform& transform() { return transform_; }
    const RectTransform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    bool isDestroyed() const { return destroyed_; }
    bool isPendingDestroy() const { return pendingDestroy_ || destroyed_; }

    // Kept alive when a new scene is opened (roots only; reparents to the root first).
    void markSurvivor();
    bool isSurvivor() const { return survivor_; }

    GameObject* parent() const { return parent_; }
    // Moves under `newParent` (a root when null); keeps the screen placement unless told not to.
    void setParent(GameObject* newParent, bool keepWorldPlacement = true);
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int i) const;
    // Direct child by name, or a descendant by path "a/b/c".
    GameObject* findChild(std::string_view nameOrPath) const;
    // First descendant (depth first) with this name.
    GameObject* findDescendant(std::string_view name) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    // "Canvas/hand/card" style path from the root.
    std::string path() const;

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(c);
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (auto p = getComponent<T>()) return p;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto p = ch->getComponentInChildren<T>(includeInactive)) return p;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto p = o->getComponent<T>()) return p;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (auto& ch : children_)
            if (includeInactive || ch->activeSelf()) ch->getComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // Removes one component at the end of the frame.
    static void destroyComponent(Component* c);

    Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

private:
    friend class World;
    void attach(std::shared_ptr<Component> c);
    void propagateActive(bool nowActive);

    std::string name_;
    RectTransform transform_{this};
    bool active_ = true;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool survivor_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return owner_ ? owner_->getComponent<T>() : nullptr;
}

}  // namespace engine
