// Animator: values of a clip's tracks at given times, holding at the end, looping, the
// completion callback (once, chained, never after destruction) and unknown clip names.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Image.h"
#include "support/HeadlessApp.h"

using namespace engine;

namespace {

// Builds the clip most tests here play, with four tracks of different lengths. One test evaluates
// the tracks directly; the others play clips through an Animator on an object with an Image, step
// time with runFor or frames, and read the results from the transform, the image colour and the
// animator. Completion callbacks write to locals of the test, which shows when and how often they
// ran.
AnimationClip popClip() {
    AnimationClip c;
    c.name = "damage";
    c.track(AnimProperty::positionY, {{0.f, 0.f}, {1.f, 200.f}})
        .track(AnimProperty::scale, {{0.f, 2.f}, {0.4f, 1.f}})
        .track(AnimProperty::alpha, {{0.f, 1.f}, {0.5f, 1.f}, {1.f, 0.f}})
        .track(AnimProperty::rotation, {{0.5f, 0.f}, {0.f, 90.f}});  // given out of order
    return c;
}

class AnimatorTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        obj = GameObject::create("text");
        image = obj->addComponent<Image>();
        anim = obj->addComponent<Animator>();
        anim->addClip(popClip());
        frames(1);
    }
    GameObject* obj = nullptr;
    Image* image = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, TrackValuesAtGivenTimes) {
    AnimationClip c = popClip();
    struct Case {
        float t, y, scale, alpha, rotation;
    } cases[] = {
        {0.f, 0.f, 2.f, 1.f, 90.f},
        {0.2f, 40.f, 1.5f, 1.f, 54.f},
        {0.75f, 150.f, 1.f, 0.5f, 0.f},
        {-1.f, 0.f, 2.f, 1.f, 90.f},
        {5.f, 200.f, 1.f, 0.f, 0.f},
    };
    // At 0.2 s scale is halfway from 2 to 1 over 0.4 s, so 1.5, and rotation is 90 * (1 - 0.2 /
    // 0.5) = 54. Times before the first key or after the last take that key's value.
    for (auto& k : cases) {
        EXPECT_NEAR(c.tracks[0].evaluate(k.t), k.y, 1e-3f) << k.t;
        EXPECT_NEAR(c.tracks[1].evaluate(k.t), k.scale, 1e-3f) << k.t;
        EXPECT_NEAR(c.tracks[2].evaluate(k.t), k.alpha, 1e-3f) << k.t;
        EXPECT_NEAR(c.tracks[3].evaluate(k.t), k.rotation, 1e-3f) << k.t;
    }
    EXPECT_FLOAT_EQ(c.length(), 1.f);
}

TEST_F(AnimatorTest, PlaysOnTheObjectAndCompletesOnce) {
    int done = 0;
    // The clip has no positionX track, so x must stay 50, while y = 7 is overwritten by the
    // positionY track.
    obj->transform().setLocalPosition(50.f, 7.f);
    ASSERT_TRUE(anim->play("damage", [&] { ++done; }));
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 2.f) << "first values apply at once";
    runFor(0.5f);
    EXPECT_TRUE(anim->isPlaying());
    // Half of 200; the tolerance of 2 allows for 0.01 s of frame stepping.
    EXPECT_NEAR(obj->transform().localPosition().y, 100.f, 2.f);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 50.f) << "untracked values are left alone";
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1.f);
    // 1.1 s in total passes the 1 s end, after which the last values hold: y 200 and alpha 0.
    runFor(0.6f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(obj->transform().localPosition().y, 200.f);
    EXPECT_FLOAT_EQ(image->color.a, 0.f);
    runFor(0.5f);
    EXPECT_EQ(done, 1);
}

TEST_F(AnimatorTest, LoopingClipWrapsAndNeverCompletes) {
    AnimationClip spin;
    spin.name = "spin";
    spin.loop = true;
    spin.track(AnimProperty::positionX, {{0.f, 0.f}, {1.f, 100.f}});
    anim->addClip(spin);
    bool done = false;
    anim->play("spin", [&] { done = true; });
    // 150 frames make 2.5 s, which wraps to 0.5 s in the 1 s clip, so x is near 50.
    for (int i = 0; i < 15; ++i) frames(10);  // 2.5 s
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FALSE(done);
    EXPECT_NEAR(obj->transform().localPosition().x, 50.f, 2.f);
    EXPECT_LT(anim->time(), 1.f);
}

TEST_F(AnimatorTest, CompletionMayChainAndNeverRunsOnADestroyedObject) {
    AnimationClip shortClip;
    shortClip.name = "short";
    shortClip.track(AnimProperty::scale, {{0.f, 1.f}, {0.1f, 3.f}});
    anim->addClip(shortClip);
    std::vector<std::string> order;
    anim->play("short", [&] {
        order.push_back("short");
        // The callback starts another clip on the same animator, so finishing "short" must not
        // clear or replace what the callback started.
        anim->play("damage", [&] { order.push_back("damage"); });
    });
    runFor(0.2f);
    EXPECT_EQ(order, std::vector<std::string>{"short"});
    EXPECT_EQ(anim->currentClip(), "damage");
    GameObject::destroy(obj);
    // Long enough for "damage" to have finished, had its object lived; its callback must stay
    // silent.
    runFor(2.f);
    EXPECT_EQ(order, std::vector<std::string>{"short"});
}

TEST_F(AnimatorTest, UnknownClipIsRefused) {
    anim->play("damage");
    // A refused name leaves the running clip untouched, so a caller can try one without stopping
    // the animation.
    EXPECT_FALSE(anim->play("没有"));
    EXPECT_EQ(anim->currentClip(), "damage");
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimatorTest, FollowsScaledTime) {
    anim->play("damage");
    Time::setTimeScale(0.f);
    // Frames still run, but at scale 0 the clip's time does not advance, so a 1 s clip is
    // unfinished after this second.
    runFor(1.f);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->time(), 0.f);
}

}  // namespace
