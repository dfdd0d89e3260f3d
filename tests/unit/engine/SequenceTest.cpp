// Sequences on the real frame loop: where append, join, insert, prepend, intervals and
// callbacks land, the same order when completed in one step, loops of the whole timeline,
// nesting, the time scale, a nested tween whose target dies, and what cannot be added.
#include <gtest/gtest.h>

#include <functional>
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

// Builds tween sequences, steps the headless frame loop by a set number of frames, then compares
// what happened with a list of expected events. Callbacks made by the fixture append to one shared
// log, stamped with the frame number, so a single vector comparison checks order and timing
// together. One second takes 60 frames here, so a point at 0.25 s lands on frame 15. A sequence
// has to be put together before its first frame, since a started one takes no more tweens.
class SequenceTest : public testsupport::HeadlessTest {
protected:
    std::vector<std::string> log;
    // Read when a callback runs, not when it is made, so a test can switch the stamps off before
    // completing a timeline in one call.
    bool withFrames = true;
    Tween::Callback note(const std::string& name) {
        // The name is copied because callers pass temporaries that are gone by the time the
        // callback fires.
        return [this, name] { log.push_back(withFrames ? name + "@" + std::to_string(Time::frameCount()) : name); };
    }
    TweenHandle step(const std::string& name, float seconds) {
        return Tweens::value(0.f, 1.f, seconds, nullptr).onStart(note(name + " start")).onComplete(note(name + " end"));
    }
};

TEST_F(SequenceTest, IntervalsJoinsAndCallbacksLandInOrder) {
    // append places a tween at the current end and join starts one together with the last
    // appended, so t1 covers 0 to 0.5 and t2 0 to 0.25. The interval moves the end to 0.75, where
    // the callback and t3 both land. insertCallback takes an absolute time, 0.1 s or frame 6, and
    // leaves the length alone.
    auto build = [&] {
        return Tweens::sequence()
            .append(step("t1", 0.5f))
            .join(step("t2", 0.25f))
            .appendInterval(0.25f)
            .appendCallback(note("cb 0.75"))
            .append(step("t3", 0.25f))
            .insertCallback(0.1f, note("cb 0.1"))
            .onStart(note("seq start"))
            .onComplete(note("seq end"));
    };
    auto seq = build();
    EXPECT_FLOAT_EQ(seq.duration(), 1.f);
    // Ten frames past the end, so a callback that fired again or late would show in the log.
    frames(70);
    std::vector<std::string> want{"seq start@1", "t1 start@1", "t2 start@1", "cb 0.1@6",   "t2 end@15",
                                  "t1 end@30",   "cb 0.75@45", "t3 start@45", "t3 end@60", "seq end@60"};
    EXPECT_EQ(log, want);
    EXPECT_FALSE(seq.isActive());

    // Completed in one call, the same things happen in the same order.
    log.clear();
    withFrames = false;
    build().complete();
    for (auto& w : want) w = w.substr(0, w.find('@'));
    EXPECT_EQ(log, want);
}

TEST_F(SequenceTest, PrependAndInsertPushAndPlace) {
    // Prepending shifts what is already there: A moves to 0.25 behind B, then the interval pushes
    // B to 0.25 and A to 0.5. C is inserted after those shifts, so its time 0 is the new start,
    // and it lengthens nothing.
    auto seq = Tweens::sequence()
                   .append(step("A", 0.5f))
                   .prepend(step("B", 0.25f))
                   .prependInterval(0.25f)
                   .insert(0.f, step("C", 0.1f))
                   .onComplete(note("seq end"));
    EXPECT_FLOAT_EQ(seq.duration(), 1.f);
    frames(60);
    std::vector<std::string> want{"C start@1", "C end@6", "B start@15", "B end@30", "A start@30", "A end@60", "seq end@60"};
    EXPECT_EQ(log, want);
}

TEST_F(SequenceTest, PopPauseThenJoinedFades) {
    auto card = GameObject::create("card");
    auto picture = GameObject::create("picture", card)->addComponent<Graphic>();
    auto number = GameObject::create("number", card)->addComponent<Graphic>();
    auto seq = Tweens::sequence()
                   .append(Tweens::scale(card, 2.f, 0.2f))
                   .append(Tweens::scale(card, 1.f, 0.2f))
                   .appendInterval(0.5f)
                   .append(Tweens::fade(picture, 0.f, 1.f))
                   .join(Tweens::fade(number, 0.f, 1.f))
                   .onComplete(note("done"));
    frames(12);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 2.f);
    // Frame 53, one short of the pause's end at 0.9 s (frame 54), so the fades must not have
    // touched the alpha yet.
    frames(41);  // inside the pause
    EXPECT_EQ(card->transform().localScale(), (Vec3{1.f, 1.f, 1.f}));
    EXPECT_EQ(picture->color.a, 1.f);
    // Frame 84 is 30 frames into the 60-frame fades; equal alphas show that the joined one started
    // with the other.
    frames(31);
    EXPECT_EQ(picture->color.a, number->color.a);
    EXPECT_GT(picture->color.a, 0.f);
    EXPECT_LT(picture->color.a, 1.f);
    frames(30);
    EXPECT_EQ(log, std::vector<std::string>{"done@114"});
    EXPECT_EQ(picture->color.a, 0.f);
    EXPECT_EQ(number->color.a, 0.f);
}

TEST_F(SequenceTest, LoopsOfTheWholeTimeline) {
    struct Case {
        LoopType type;
        float xAt30, xAt45, xEnd;
        int callbacks;
    };
    // Frame 30 is the seam between the two passes: restart has already jumped back to 0, while
    // yoyo is at its far end. The callback sits on that seam, so yoyo, which turns there and runs
    // back, calls it once and restart calls it twice.
    for (Case c : {Case{LoopType::restart, 0.f, 50.f, 100.f, 2}, Case{LoopType::yoyo, 100.f, 50.f, 0.f, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        World::get().clear();
        auto obj = GameObject::create("o");
        int calls = 0;
        auto seq = Tweens::sequence()
                       .append(Tweens::localMoveX(obj, 100.f, 0.5f).setEase(Ease::linear))
                       .appendCallback([&] { ++calls; })
                       .setLoops(2, c.type);
        frames(30);
        EXPECT_NEAR(obj->transform().localPosition().x, c.xAt30, 1e-3f);
        EXPECT_EQ(calls, 1);
        frames(15);
        EXPECT_NEAR(obj->transform().localPosition().x, c.xAt45, 1e-3f);
        frames(15);
        EXPECT_EQ(obj->transform().localPosition().x, c.xEnd);
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_FALSE(seq.isActive());
    }
}

TEST_F(SequenceTest, EndlessSequenceKilled) {
    auto obj = GameObject::create("o");
    int calls = 0;
    auto move = Tweens::localMoveY(obj, 30.f, 0.25f);
    auto seq = Tweens::sequence()
                   .append(move)
                   .append(Tweens::localMoveY(obj, 0.f, 0.25f))
                   .appendCallback([&] { ++calls; })
                   .setLoops(-1)
                   .onKill(note("kill"));
    // One pass takes 30 frames, so 200 frames hold six full passes and 20 frames of the seventh.
    // By then move has finished its 15 frames of this pass, yet it still counts as active.
    frames(200);
    EXPECT_EQ(calls, 6);
    EXPECT_TRUE(move.isActive());
    move.kill();  // a nested tween goes with its sequence only
    EXPECT_TRUE(seq.isActive());
    seq.kill();
    EXPECT_FALSE(seq.isActive());
    EXPECT_FALSE(move.isActive());
    EXPECT_EQ(log, std::vector<std::string>{"kill@200"});
    // Long enough to cross frames 210 and 240, where a surviving loop would have called back
    // again.
    frames(40);
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(TweenManager::activeCount(), 0);
}

TEST_F(SequenceTest, SequenceInsideASequence) {
    auto inner = Tweens::sequence().append(step("a", 0.25f)).appendCallback(note("inner cb")).setLoops(2);
    auto outer = Tweens::sequence()
                     .append(step("b", 0.25f))
                     .append(inner)
                     .appendCallback(note("outer cb"))
                     .onComplete(note("outer end"));
    // The inner loops count towards the length: 0.25 + 2 * 0.25.
    EXPECT_FLOAT_EQ(outer.duration(), 0.75f);
    frames(50);
    // The second inner pass logs "a end" again but not "a start", so onStart fires once for a
    // looped tween. At frame 45 the events run from the innermost outwards.
    std::vector<std::string> want{"b start@1", "b end@15",  "a start@15", "a end@30",   "inner cb@30",
                                  "a end@45",  "inner cb@45", "outer cb@45", "outer end@45"};
    EXPECT_EQ(log, want);
    EXPECT_FALSE(inner.isActive());
}

TEST_F(SequenceTest, IgnoringTheTimeScaleForTheWholeSequence) {
    auto coin = GameObject::create("coin");
    Time::setTimeScale(0.f);
    Tweens::sequence()
        .append(Tweens::localMove(coin, Vec3{300.f, 0.f, 0.f}, 0.3f))
        .append(Tweens::localPath(coin, {Vec3{150.f, 200.f, 0.f}, Vec3{0.f, 400.f, 0.f}}, 0.7f).setEase(Ease::inSine))
        .appendCallback(note("arrived"))
        .setIgnoreTimeScale();
    // The control: without the flag, a scale of 0 keeps it at zero elapsed time and even its start
    // is never logged.
    auto frozen = Tweens::sequence().append(step("frozen", 0.1f));
    frames(60);
    EXPECT_EQ(log, std::vector<std::string>{"arrived@60"});
    EXPECT_EQ(coin->transform().localPosition(), (Vec3{0.f, 400.f, 0.f}));
    EXPECT_EQ(frozen.elapsed(), 0.f);
}

TEST_F(SequenceTest, NestedTweenWhoseTargetDiesStopsAlone) {
    auto obj = GameObject::create("o");
    auto seq = Tweens::sequence()
                   .append(Tweens::localMoveX(obj, 10.f, 0.25f).onComplete(note("move end")))
                   .appendCallback(note("after"))
                   .onComplete(note("seq end"));
    frames(5);
    GameObject::destroy(obj);
    frames(20);
    // "move end" is missing because the tween died with its target, but its 0.25 s stay in the
    // timeline, so what follows still lands on frame 15.
    EXPECT_EQ(log, (std::vector<std::string>{"after@15", "seq end@15"}));
    EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceTest, WhatCannotBeAdded) {
    auto running = Tweens::value(0.f, 1.f, 0.5f, nullptr).onComplete(note("running end"));
    frames(1);
    auto seq = Tweens::sequence().append(running);  // already started: stays on its own
    EXPECT_FLOAT_EQ(seq.duration(), 0.f);
    auto fresh = Tweens::value(0.f, 1.f, 0.5f, nullptr);
    seq.append(fresh).append(fresh);  // the second is already inside
    EXPECT_FLOAT_EQ(seq.duration(), 0.5f);
    // A second handle to the same sequence; adding it must change nothing, as the length check
    // below shows.
    auto self = seq;
    seq.append(self);
    frames(1);
    seq.append(Tweens::value(0.f, 1.f, 0.5f, nullptr));  // the sequence has started
    EXPECT_FLOAT_EQ(seq.duration(), 0.5f);
    frames(40);
    // Frame 30 counts from the tween's own start, so the refused append neither delayed nor
    // stopped it.
    EXPECT_EQ(log, std::vector<std::string>{"running end@30"});
}

}  // namespace
