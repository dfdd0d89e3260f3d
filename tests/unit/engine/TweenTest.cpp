// Tween timing on the real frame loop: the completion frame and the exact end value, delays,
// loops, callbacks and their order, the death of a tween with its target, the time scale, pause,
// from and relative values, and kills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "support/HeadlessApp.h"

using namespace engine;

namespace {

// Pins tween behaviour to exact frame numbers by stepping the frame loop and comparing values and
// recorded callbacks. A test builds a tween with chained settings, calls frames, and reads the
// log, where the callbacks made by note leave their name and frame, so one comparison covers both
// order and timing. The frame count runs on within a test: later parts clear the log but count
// from the frame reached so far. Tests that loop over cases clear the world or kill all tweens
// first, so one case cannot disturb the next.
class TweenTest : public testsupport::HeadlessTest {
protected:
    std::vector<std::string> log;
    // Records "name@frame".
    Tween::Callback note(const std::string& name) {
        // The name is copied because the callback runs after note has returned, and the frame
        // count is read at that later moment: a timer ending on frame 30 logs "name@30".
        return [this, name] { log.push_back(name + "@" + std::to_string(Time::frameCount())); };
    }
};

TEST_F(TweenTest, CompletesOnItsFrameExactlyOnTheEndValue) {
    struct Case {
        float duration, delay;
        Ease ease;
        // The start is the frame on which the delay is used up, the end the one on which delay
        // plus duration is. A delay of 1 s and a duration of 0.1 s give 60 and 66; with both zero
        // everything happens on frame 1.
        long startFrame, endFrame;
    };
    // Frames are 1/60 s; the first frame after creation is frame 1.
    for (Case c : {Case{1.f, 0.f, Ease::outBack, 1, 60}, Case{0.5f, 0.5f, Ease::inOutElastic, 30, 60},
                   Case{0.1f, 1.f, Ease::outBounce, 60, 66}, Case{0.f, 0.f, Ease::linear, 1, 1}}) {
        SCOPED_TRACE(c.duration);
        World::get().clear();
        log.clear();
        // Sets the frame count back, since the expected frame numbers count from this case's own
        // beginning.
        Time::reset();
        auto obj = GameObject::create("o");
        // These values and the end below are mostly not exact in binary, so strict equality at the
        // end shows that the end value itself is written, not a sum that comes close.
        obj->transform().setLocalPosition(Vec3{3.3f, -7.1f, 0.f});
        const Vec3 end{100.7f, 50.3f, -2.9f};
        auto h = Tweens::localMove(obj, end, c.duration)
                     .setDelay(c.delay)
                     .setEase(c.ease)
                     .onStart(note("start"))
                     .onComplete(note("complete"))
                     .onKill(note("kill"));
        // Stops one frame short to show that the tween does not finish early. For the zero
        // duration this runs no frame at all, and the tween must still be waiting.
        frames(static_cast<int>(c.endFrame) - 1);
        EXPECT_TRUE(h.isActive());
        EXPECT_NE(obj->transform().localPosition(), end);
        frames(1);
        EXPECT_FALSE(h.isActive());
        EXPECT_EQ(obj->transform().localPosition(), end);
        std::vector<std::string> want{"start@" + std::to_string(c.startFrame),
                                      "complete@" + std::to_string(c.endFrame), "kill@" + std::to_string(c.endFrame)};
        EXPECT_EQ(log, want);
        // More frames after the end would reveal a tween that still writes or calls back.
        frames(3);
        EXPECT_EQ(obj->transform().localPosition(), end);
        EXPECT_EQ(TweenManager::activeCount(), 0);
    }
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
    auto parent = GameObject::create("p");
    auto obj = GameObject::create("o", parent);
    auto h = Tweens::localMoveX(obj, 100.f, 1.f).onComplete(note("complete")).onKill(note("kill"));
    int updates = 0;
    h.onUpdate([&] { ++updates; });
    frames(10);
    EXPECT_EQ(updates, 10);
    GameObject::destroy(parent);  // the child goes with it, and so does its tween
    // destroy only marks the object; the frame that follows carries it out and ends the tween.
    frames(1);
    EXPECT_FALSE(h.isActive());
    // Runs past frame 60, where the tween would have completed had it lived.
    frames(60);
    EXPECT_EQ(updates, 11);  // the destroy is carried out at the end of frame 11
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(TweenManager::activeCount(), 0);
}

TEST_F(TweenTest, BoundTimersAndSequencesDieWithTheirObject) {
    auto panel = GameObject::create("panel");
    // A delayed call has no object of its own, so setTarget is what ties its life to the panel.
    Tweens::delayedCall(0.5f, note("timer")).setTarget(panel);
    auto seq = Tweens::sequence().appendInterval(0.5f).appendCallback(note("seq cb")).setTarget(panel);
    Tweens::delayedCall(0.5f, note("unbound"));
    frames(10);
    GameObject::destroy(panel);
    frames(30);
    // All three were due on frame 30 and 40 frames have run, so the two bound to the panel were
    // dropped, not merely late.
    EXPECT_EQ(log, std::vector<std::string>{"unbound@30"});
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, TargetDestroyedInItsOwnUpdateOnTheLastFrame) {
    auto obj = GameObject::create("o");
    // The weak reference turns false once the object is gone, so the callback and the check at the
    // end can test it where a raw pointer would dangle.
    Ref<GameObject> ref = obj->ref();
    auto h = Tweens::scale(obj, 2.f, 0.1f);
    h.onUpdate([&, ref] {
        // The scale is exactly 2 only on the last frame, so the destroy falls in the very update
        // that would otherwise complete the tween.
        if (ref && ref->transform().localScale().x == 2.f) GameObject::destroy(ref.get());
    });
    h.onComplete(note("complete")).onKill(note("kill"));
    frames(10);
    EXPECT_FALSE(h.isActive());
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, ComponentTweenStopsWhenItsComponentIsRemoved) {
    auto obj = GameObject::create("o");
    auto g = obj->addComponent<Graphic>();
    auto h = Tweens::fade(g, 0.f, 1.f).onComplete(note("complete"));
    frames(5);
    // Only the component goes; its object stays, so the tween has to follow the component's life,
    // not the object's.
    GameObject::destroyComponent(g);
    frames(60);
    EXPECT_FALSE(h.isActive());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(obj->isDestroyed());
}

TEST_F(TweenTest, IgnoringTheTimeScaleRunsWhileOthersAreFrozen) {
    auto a = GameObject::create("a");
    auto b = GameObject::create("b");
    Time::setTimeScale(0.f);
    auto ha = Tweens::localMoveX(a, 10.f, 1.f).setIgnoreTimeScale().onComplete(note("a"));
    auto hb = Tweens::localMoveX(b, 10.f, 1.f).onStart(note("b start")).onComplete(note("b"));
    bool called = false;
    // The last argument makes the call ignore the time scale; at scale 0 it could not fire
    // otherwise.
    Tweens::delayedCall(0.5f, [&] { called = true; }, true);
    frames(60);
    // The exact match also proves that "b start" is missing: a frozen tween does not even start.
    EXPECT_EQ(log, std::vector<std::string>{"a@60"});
    EXPECT_EQ(a->transform().localPosition().x, 10.f);
    EXPECT_TRUE(called);
    EXPECT_EQ(b->transform().localPosition().x, 0.f);
    EXPECT_EQ(hb.elapsed(), 0.f);
    Time::setTimeScale(0.5f);
    // At half speed 1 s takes 120 frames, which after the 60 frozen ones ends on frame 180.
    frames(120);
    EXPECT_EQ(b->transform().localPosition().x, 10.f);
    EXPECT_EQ(log.back(), "b@180");
}

TEST_F(TweenTest, ScaledDelayedCallWaitsForScaledTime) {
    int calls = 0;
    Time::setTimeScale(0.5f);
    Tweens::delayedCall(0.5f, [&] { ++calls; });
    // Half a second at scale 0.5 lasts 60 frames, so after 59 the call must still be waiting.
    frames(59);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, Loops) {
    struct Sample {
        // Counted from the creation of the tween. Samples must be in rising order, because the
        // loop below only steps forward.
        int frame;
        float value;
    };
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        // On the frame where a loop ends, restart already shows the next loop's beginning, so
        // frame 30 gives 0; only the last loop stays on 10. Yoyo shows the turning point, 10 at
        // frame 30, and ends on 0 or 10 after an even or odd number of loops. Incremental adds 10
        // per loop, so frame 45 gives 10 + 5 = 15.
        std::vector<Sample> samples;
        int completeFrame;
    };
    // A linear 0 -> 10 over 0.5 s (30 frames) per loop.
    std::vector<Case> cases{
        {"restart", 3, LoopType::restart, {{15, 5.f}, {30, 0.f}, {45, 5.f}, {90, 10.f}}, 90},
        {"yoyo", 2, LoopType::yoyo, {{15, 5.f}, {30, 10.f}, {45, 5.f}, {60, 0.f}}, 60},
        {"yoyo odd", 3, LoopType::yoyo, {{45, 5.f}, {60, 0.f}, {75, 5.f}, {90, 10.f}}, 90},
        {"incremental", 2, LoopType::incremental, {{15, 5.f}, {45, 15.f}, {60, 20.f}}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager::killAll();
        // Lies outside every expected value, so a setter that is not called cannot pass.
        float v = -1.f;
        // The frame count is not reset between cases, so completion is measured from this base.
        long base = Time::frameCount(), completedAt = 0;
        int starts = 0, frame = 0;
        auto h = Tweens::value(0.f, 10.f, 0.5f, [&](float x) { v = x; })
                     .setEase(Ease::linear)
                     .setLoops(c.loops, c.type)
                     .onStart([&] { ++starts; })
                     .onComplete([&] { completedAt = Time::frameCount() - base; });
        for (const Sample& s : c.samples) {
            while (frame < s.frame) {
                frames(1);
                ++frame;
            }
            EXPECT_NEAR(v, s.value, 1e-4f) << "frame " << s.frame;
        }
        EXPECT_EQ(completedAt, c.completeFrame);
        EXPECT_EQ(v, c.samples.back().value);  // exact, not near
        // onStart belongs to the whole tween and is not repeated for each loop.
        EXPECT_EQ(starts, 1);
        EXPECT_FALSE(h.isActive());
    }
}

TEST_F(TweenTest, InfiniteLoopRunsUntilKilled) {
    auto obj = GameObject::create("o");
    auto h = Tweens::scale(obj, 1.1f, 0.5f).setLoops(-1, LoopType::yoyo).onComplete(note("complete")).onKill(note("kill"));
    frames(600);
    EXPECT_TRUE(h.isActive());
    // 600 frames at 30 a loop make 20 finished loops. The 15 frames that follow reach the middle
    // of the next one, away from both ends.
    EXPECT_EQ(h.completedLoops(), 20);
    frames(15);
    float mid = obj->transform().localScale().x;
    EXPECT_GT(mid, 1.f);
    EXPECT_LT(mid, 1.1f);
    h.kill();
    // The kill callback runs inside kill itself, still on frame 615, and onComplete is not called.
    EXPECT_EQ(log, std::vector<std::string>{"kill@615"});
    frames(10);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(obj->transform().localScale().x, mid);
    EXPECT_EQ(TweenManager::activeCount(), 0);
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    auto obj = GameObject::create("o");
    auto h = Tweens::localMoveY(obj, 30.f, 1.f).setLoops(-1, LoopType::yoyo).onComplete(note("complete"));
    frames(90);  // halfway back in the second loop
    h.complete();
    // The second yoyo loop runs from 30 back to 0, so completing it lands on 0 and not on the
    // target of 30.
    EXPECT_EQ(obj->transform().localPosition().y, 0.f);
    EXPECT_EQ(log, std::vector<std::string>{"complete@90"});
    EXPECT_FALSE(h.isActive());
}

TEST_F(TweenTest, TweensMadeInCallbacksStartNextFrame) {
    std::vector<long> firstUpdate;
    Tweens::delayedCall(0.1f, [&] {
        Tweens::value(0.f, 1.f, 1.f, [&](float) {
            if (firstUpdate.empty()) firstUpdate.push_back(Time::frameCount());
        });
    });
    frames(6);
    EXPECT_TRUE(firstUpdate.empty());
    // The timer has fired on frame 6 and ended, so the one active tween is the new one; it is
    // already counted but gets its first update on frame 7.
    EXPECT_EQ(TweenManager::activeCount(), 1);
    frames(1);
    EXPECT_EQ(firstUpdate, std::vector<long>{7});
}

TEST_F(TweenTest, CallbacksThatKillOrReplaceThemselves) {
    int updates = 0;
    // Declared first so the callback can capture it by reference and find the finished handle when
    // it runs.
    TweenHandle h;
    h = Tweens::value(0.f, 1.f, 1.f, nullptr).onUpdate([&] {
        ++updates;
        // The next line still reads h through this callback's captures, so the running callback
        // has to outlive its own removal.
        h.onUpdate(nullptr);  // drops the running callback
        h.kill();
    });
    h.onComplete(note("complete")).onKill(note("kill"));
    frames(5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(log, std::vector<std::string>{"kill@1"});

    // A callback that clears every tween, itself included.
    log.clear();
    auto other = Tweens::value(0.f, 1.f, 1.f, nullptr).onComplete(note("other"));
    // With no delay this fires on the next frame, while the manager is in the middle of updating
    // the tweens it is told to drop.
    Tweens::delayedCall(0.f, [] { TweenManager::killAll(); });
    frames(3);
    EXPECT_FALSE(other.isActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, PauseHoldsTheTween) {
    float v = 0.f;
    auto h = Tweens::value(0.f, 1.f, 1.f, [&](float x) { v = x; }).onComplete(note("complete"));
    frames(30);
    h.pause();
    float held = v;
    frames(30);
    EXPECT_EQ(v, held);
    EXPECT_FALSE(h.isPlaying());
    // Paused means not playing but still active; an inactive tween could not be resumed.
    EXPECT_TRUE(h.isActive());
    h.play();
    frames(30);
    // 30 frames before the pause, 30 held and 30 after it: the pause moves the end from frame 60
    // to 90.
    EXPECT_EQ(log, std::vector<std::string>{"complete@90"});
    EXPECT_EQ(v, 1.f);
}

TEST_F(TweenTest, FromAndRelative) {
    auto obj = GameObject::create("o");
    auto g = obj->addComponent<Graphic>();
    // Four different channel values, so a fade that touched more than alpha would show.
    g->color = {0.2f, 0.4f, 0.6f, 0.8f};
    // from turns the tween round: it starts at the given 0 and ends on the current alpha of 0.8.
    Tweens::fade(g, 0.f, 0.5f).from();
    EXPECT_EQ(g->color.a, 0.f);  // jumps at once, before any frame
    obj->transform().setLocalPosition(Vec3{5.f, 1.f, 0.f});
    Tweens::localMove(obj, Vec3{10.f, 0.f, 0.f}, 0.5f).setRelative().setDelay(0.2f);
    obj->transform().setLocalPosition(Vec3{6.f, 1.f, 0.f});  // the start is read when the delay ends
    // 12 frames of delay and 30 of movement. The start is then (6, 1), and adding the offset of 10
    // gives x = 16; reading the start at creation would have given 15.
    frames(42);
    EXPECT_EQ(g->color.a, 0.8f);
    EXPECT_EQ(g->color.r, 0.2f);
    EXPECT_EQ(obj->transform().localPosition(), (Vec3{16.f, 1.f, 0.f}));

    // Relative from: jumps to current + offset and comes back.
    auto h = Tweens::localMoveY(obj, 100.f, 0.5f).from(true);
    // The jump goes to 1 + 100 = 101 at once, with no frame run in between.
    EXPECT_EQ(obj->transform().localPosition().y, 101.f);
    frames(30);
    EXPECT_EQ(obj->transform().localPosition().y, 1.f);
    EXPECT_FALSE(h.isActive());
}

TEST_F(TweenTest, KillingTheTweensOfATarget) {
    auto a = GameObject::create("a");
    auto b = GameObject::create("b");
    Tweens::localMoveX(a, 10.f, 1.f).onKill(note("a1 kill")).onComplete(note("a1 complete"));
    Tweens::scale(a, 3.f, 1.f).onKill(note("a2 kill"));
    auto hb = Tweens::localMoveX(b, 10.f, 1.f);
    frames(10);
    EXPECT_TRUE(TweenManager::isTweening(a));
    // kill returns how many tweens it ended. Their kill callbacks run in order of creation, and
    // the missing "a1 complete" shows that a plain kill does not complete.
    EXPECT_EQ(Tweens::kill(a), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1 kill@10", "a2 kill@10"}));
    EXPECT_FALSE(TweenManager::isTweening(a));
    EXPECT_TRUE(hb.isActive());

    // Completing instead jumps to the end and runs onComplete.
    log.clear();
    Tweens::localMoveY(b, -4.f, 1.f).onComplete(note("b complete"));
    // b still has its earlier move in x, so two tweens are completed, and both x and y jump to
    // their ends.
    EXPECT_EQ(Tweens::kill(b, true), 2);
    EXPECT_EQ(b->transform().localPosition(), (Vec3{10.f, -4.f, 0.f}));
    EXPECT_EQ(log, std::vector<std::string>{"b complete@10"});
    EXPECT_EQ(TweenManager::activeCount(), 0);
}

TEST_F(TweenTest, EmptyAndStaleHandlesAreHarmless) {
    TweenHandle none = Tweens::move(nullptr, Vec3{}, 1.f);
    // Each setter on an empty handle must do nothing and still return a handle, or the chain would
    // break.
    none.setDelay(1.f).setEase(Ease::inQuad).setLoops(3).onComplete([] {}).kill();
    none.complete();
    EXPECT_FALSE(none.isActive());
    EXPECT_EQ(none.duration(), 0.f);

    // A timer without a callback has to end normally on its first frame.
    auto h = Tweens::delayedCall(0.f, nullptr);
    frames(1);
    EXPECT_FALSE(h.isActive());
    // Endless looping and play must not bring a finished tween back; the active count of 0 at the
    // end confirms it.
    h.setLoops(-1).play();
    h.kill(true);
    frames(1);
    EXPECT_EQ(TweenManager::activeCount(), 0);
}

}  // namespace
