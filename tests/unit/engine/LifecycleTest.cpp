// Object lifecycle: call order, scenes with survivors, deferred and delayed destroy, handles,
// reparenting that keeps the screen placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/HeadlessApp.h"

using namespace engine;

namespace {

// Log shared by all Probes: each callback appends "tag.event", and the tests compare the whole
// vector, so a missing, extra or misplaced call fails alike.
std::vector<std::string> calls;

struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t) : tag(std::move(t)) {}
    void awake() override { calls.push_back(tag + ".awake"); }
    void onEnable() override { calls.push_back(tag + ".enable"); }
    void start() override { calls.push_back(tag + ".start"); }
    void update() override { calls.push_back(tag + ".update"); }
    void onDisable() override { calls.push_back(tag + ".disable"); }
    void onDestroy() override { calls.push_back(tag + ".destroy"); }
};

// A single instance that outlives scene changes; a second copy removes itself.
struct Keeper : Component {
    static inline Ref<Keeper> instance;
    void awake() override {
        // The first Keeper to awake takes the slot. A later one finds the handle set, destroys its
        // own object and returns before it can overwrite instance or mark itself a survivor.
        if (instance) {
            GameObject::destroy(gameObject());
            return;
        }
        instance = ref<Keeper>();
        gameObject()->markSurvivor();
    }
};

class Lifecycle : public testsupport::HeadlessTest {
protected:
    // The call log and Keeper::instance are globals that outlive a test. Without the reset,
    // entries or a handle from an earlier test could leak in, and a fresh Keeper would take itself
    // for a duplicate.
    void SetUp() override {
        HeadlessTest::SetUp();
        calls.clear();
        Keeper::instance.reset();
    }
};

TEST_F(Lifecycle, SceneAwakesAllBeforeAnyStart) {
    SceneManager::registerScene("one", [] {
        auto a = GameObject::create("a");
        a->addComponent<Probe>("a");
        auto b = GameObject::create("b", a);
        b->addComponent<Probe>("b");
    });
    SceneManager::loadNow("one");
    // Enable follows directly on the same object's awake, parent before child; it is not a
    // separate pass after all awakes. No start appears yet, because that waits for the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
    calls.clear();
    frames(1);
    // Starts run as a full pass before the first update, so b has started by the time a updates.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesWhenActivated) {
    auto a = GameObject::create("a");
    // Deactivated before the Probe is added, so that adding it cannot awake it. The empty log
    // after a whole frame shows that the frame loop does not awake it either.
    a->setActive(false);
    a->addComponent<Probe>("a");
    EXPECT_TRUE(calls.empty());
    frames(1);
    EXPECT_TRUE(calls.empty());
    a->setActive(true);
    // No frame runs between setActive and this check: awake and enable must happen inside the call
    // itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.enable"}));
    a->setActive(false);
    EXPECT_EQ(calls.back(), "a.disable");
}

TEST_F(Lifecycle, SurvivorStaysAndDuplicateRemovesItself) {
    SceneManager::registerScene("s", [] {
        GameObject::create("Canvas");
        GameObject::create("keeper")->addComponent<Keeper>();
    });
    SceneManager::loadNow("s");
    frames(1);
    // A plain pointer kept only to compare identity after the reload; the handle alone could not
    // show that a different Keeper had taken over.
    Keeper* first = Keeper::instance.get();
    ASSERT_NE(first, nullptr);
    SceneManager::load("s");
    frames(1);  // the load happens at the end of this frame
    frames(1);  // the duplicate's destroy is flushed
    EXPECT_EQ(Keeper::instance.get(), first);
    int keepers = 0;
    // The survivor is looked for among the roots. Destroyed objects are skipped, so one that is
    // still listed but already marked does not count as a second keeper.
    for (auto& r : World::get().roots())
        if (r->name() == "keeper" && !r->isDestroyed()) ++keepers;
    EXPECT_EQ(keepers, 1);
    EXPECT_NE(GameObject::find("Canvas"), nullptr);
}

TEST_F(Lifecycle, DestroyIsDeferredAndHandlesReadEmpty) {
    auto a = GameObject::create("a");
    auto p = a->addComponent<Probe>("a");
    // Handles are taken before the destroy because a and p must not be used once the object is
    // gone, while a handle can still be tested.
    Ref<GameObject> h = a->ref();
    Ref<Probe> hp = p->ref<Probe>();
    // Lets awake, enable and start pass first, so that after the clear the log holds only what the
    // destroying frame adds.
    frames(1);
    calls.clear();
    GameObject::destroy(a);
    EXPECT_TRUE(h) << "still there until the end of the frame";
    frames(1);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hp);
    // It still updates in the frame it is destroyed, then leaves.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.update", "a.disable", "a.destroy"}));
}

TEST_F(Lifecycle, DelayedDestroyUsesScaledTime) {
    auto a = GameObject::create("a");
    Ref<GameObject> h = a->ref();
    GameObject::destroy(a, 0.5f);
    // 0.4 s of the 0.5 s delay pass here. The stopped second below adds nothing, and the last 0.2
    // s bring the scaled total to 0.6 s, past the delay.
    runFor(0.4f);
    EXPECT_TRUE(h);
    Time::setTimeScale(0.f);
    runFor(1.f);
    EXPECT_TRUE(h) << "a stopped clock holds the destroy";
    Time::setTimeScale(1.f);
    runFor(0.2f);
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, ReparentKeepsScreenPlacement) {
    auto p1 = GameObject::create("p1");
    p1->transform().setLocalPosition(100, 50);
    auto p2 = GameObject::create("p2");
    p2->transform().setLocalPosition(-300, 200);
    p2->transform().setLocalScale(2.f);
    p2->transform().setLocalRotation(90.f);
    auto c = GameObject::create("c", p1);
    c->transform().setLocalPosition(10, 20);
    Vec3 before = c->transform().worldPosition();
    // With true, the local values are recomputed so that the world placement stays at (110, 70).
    // Under a parent scaled by 2 and turned by 90 degrees, that takes a local scale of 0.5 and a
    // rotation of -90.
    c->setParent(p2, true);
    Vec3 after = c->transform().worldPosition();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(c->transform().lossyScale().x, 1.f, 1e-4);
    EXPECT_NEAR(c->transform().worldRotation(), 0.f, 1e-3);
    c->setParent(p1, false);
    // With false, the local values stay and are read against the new parent. p1 is neither scaled
    // nor turned, so world x is simply its 100 plus the local x.
    EXPECT_NEAR(c->transform().worldPosition().x, 100 + c->transform().localPosition().x, 1e-3);
}

TEST_F(Lifecycle, FindByPathAndName) {
    auto root = GameObject::create("Canvas");
    auto hand = GameObject::create("hand", root);
    GameObject::create("0", hand);
    EXPECT_EQ(GameObject::find("Canvas/hand/0"), hand->child(0));
    EXPECT_EQ(GameObject::find("hand"), hand);
    hand->setActive(false);
    // The child "0" is itself still active; its inactive parent is enough to hide it from find.
    // findChild, which starts from a known object, still reaches it.
    EXPECT_EQ(GameObject::find("Canvas/hand/0"), nullptr);
    EXPECT_EQ(root->findChild("hand/0"), hand->child(0));
}

}  // namespace
