#pragma once
// Owner of every live object: the roots of the open scene and the survivors, the deferred and
// delayed destroy queues, and the build scope that holds back awake calls until a scene or a
// template has been built whole. The frame loop calls its phases in order.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Component;

class World {
public:
    static World& get();

    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

    // Frame phases, in the order the loop calls them.
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    // Delayed destroys tick on scaled time, then pending destroys are carried out.
    void endOfFrame(float scaledDelta);

    // Destroys every object, survivors included (program end, tests).
    void clear();
    // Destroys every root that is not a survivor, at once (scene change).
    void clearScene();

    // Holds back awake calls while a scene or template is being built; they run in creation
    // order when the outermost scope ends.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // Called when an object or component is destroyed, before it is unlinked (tweens use it).
    void addDestroyListener(std::function<void(GameObject*)> fn) { destroyListeners_.push_back(std::move(fn)); }

    size_t liveObjectCount() const;

private:
    friend class GameObject;
    void addRoot(std::shared_ptr<GameObject> obj);
    std::shared_ptr<GameObject> detach(GameObject* obj);
    void scheduleDestroy(GameObject* obj, float delay);
    void scheduleDestroy(Component* c);
    void componentAttached(Component* c);
    void awakeComponent(Component* c);
    void destroyNow(GameObject* obj);
    void destroyComponentNow(Component* c);
    // Runs a component's closing hooks once and marks it destroyed.
    static void retire(Component* c);
    void collect(std::vector<std::shared_ptr<Component>>& out) const;

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::weak_ptr<GameObject>> pending_;
    std::vector<std::weak_ptr<Component>> pendingComponents_;
    struct Delayed {
        std::weak_ptr<GameObject> obj;
        float remaining;
    };
    std::vector<Delayed> delayed_;
    int buildDepth_ = 0;
    std::vector<std::weak_ptr<Component>> heldAwakes_;
    std::vector<std::function<void(GameObject*)>> destroyListeners_;
};

}  // namespace engine
