// The shortcut tweens on real objects: world and local moves under a transformed parent,
// scale, rotation, fades and colours, punches and shakes that come back to their start, paths
// that pass through their points at an even speed, and snapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/OffsetTweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "support/HeadlessApp.h"

using namespace engine;

namespace {

float dist(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

class TweenShortcutTest : public testsupport::HeadlessTest {
protected:
    // Runs `n` frames and returns the object's local positions after each.
    std::vector<Vec3> track(GameObject* obj, int n, bool world = false) {
        std::vector<Vec3> out;
        for (int i = 0; i < n; ++i) {
            // The frame runs before the position is read, so the first entry is the place after
            // one step and the starting place is not in the list.
            frames(1);
            out.push_back(world ? obj->transform().worldPosition() : obj->transform().localPosition());
        }
        return out;
    }
};

TEST_F(TweenShortcutTest, WorldAndLocalMovesUnderAMovedParent) {
    auto parent = GameObject::create("parent");
    parent->transform().setLocalPosition(Vec3{100.f, 50.f, 0.f});
    parent->transform().setLocalScale(2.f);
    auto a = GameObject::create("a", parent);
    auto b = GameObject::create("b", parent);
    // A local position is (world - parent position) / 2 here, so the world target (300, -50) means
    // local (100, -50).
    Tweens::move(a, Vec3{300.f, -50.f, 0.f}, 0.5f);
    Tweens::moveX(b, -100.f, 0.5f);
    // Runs together with the world move of x on the same object; each tween must leave the other's
    // axis alone.
    Tweens::localMoveY(b, 7.f, 0.5f);
    frames(30);
    Vec3 wa = a->transform().worldPosition();
    EXPECT_NEAR(wa.x, 300.f, 1e-3f);
    EXPECT_NEAR(wa.y, -50.f, 1e-3f);
    EXPECT_NEAR(a->transform().localPosition().x, 100.f, 1e-3f);
    EXPECT_NEAR(b->transform().worldPosition().x, -100.f, 1e-3f);
    EXPECT_EQ(b->transform().localPosition().y, 7.f);
}

TEST_F(TweenShortcutTest, ScaleRotationFadesAndColour) {
    auto obj = GameObject::create("o");
    // The odd z of 3 shows whether the single-number scale below leaves z as it was.
    obj->transform().setLocalScale(Vec3{1.f, 1.f, 3.f});
    auto g = obj->addComponent<Graphic>();
    g->color = {0.5f, 0.5f, 0.5f, 1.f};
    auto other = GameObject::create("other")->addComponent<Graphic>();
    auto group = obj->addComponent<CanvasGroup>();
    Tweens::scale(obj, 0.f, 0.25f);
    Tweens::rotateZ(obj, 360.f, 0.25f);
    Tweens::fade(g, 0.2f, 0.25f);
    Tweens::fade(group, 0.f, 0.25f);
    Tweens::color(other, Color{1.f, 0.f, 0.25f, 0.5f}, 0.25f);
    frames(15);
    EXPECT_EQ(obj->transform().localScale(), (Vec3{0.f, 0.f, 3.f}));  // uniform scale keeps z
    EXPECT_EQ(obj->transform().localRotation(), 360.f);
    EXPECT_EQ(g->color, (Color{0.5f, 0.5f, 0.5f, 0.2f}));
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(other->color, (Color{1.f, 0.f, 0.25f, 0.5f}));

    // The vector form sets all three axes, z included, unlike the single-number form above.
    Tweens::scale(obj, Vec3{2.f, 3.f, 4.f}, 0.25f);
    frames(15);
    EXPECT_EQ(obj->transform().localScale(), (Vec3{2.f, 3.f, 4.f}));
}

TEST_F(TweenShortcutTest, PunchesReturnToTheirStart) {
    struct Case {
        float duration;
        int vibrato;
        float elasticity;
        // The number of offsets expected. Half a second at vibrato 10 gives 5; 1.4 s at vibrato 1
        // still gives 2, one out and one back.
        size_t steps;
    };
    for (Case c : {Case{1.4f, 1, 1.f, 2}, Case{0.5f, 10, 1.f, 5}, Case{0.5f, 10, 0.f, 5}}) {
        SCOPED_TRACE(c.vibrato);
        World::get().clear();
        auto obj = GameObject::create("o");
        const Vec3 start{5.f, 5.f, 0.f};
        obj->transform().setLocalPosition(start);
        auto h = Tweens::punchPosition(obj, Vec3{0.f, 30.f, 0.f}, c.duration, c.vibrato, c.elasticity);
        // The locked pointer keeps the tweener alive after the tween ends, so its offsets can be
        // read below. The cast is unchecked and holds only while punchPosition builds an
        // OffsetTweener.
        auto punch = std::static_pointer_cast<OffsetTweener>(h.lock());
        // Rounded, not cut, so a float product just under a whole number does not lose the last
        // frame: 1.4 s is 84 frames.
        int n = static_cast<int>(std::lround(c.duration * 60.f));
        auto ys = track(obj, n);
        EXPECT_EQ(punch->offsets().size(), c.steps);
        // The seeds lie outside the expected motion: 99 is above the peak of 35, so the first
        // sample replaces it.
        float top = 0.f, bottom = 99.f;
        for (Vec3 p : ys) {
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
            EXPECT_EQ(p.x, 5.f);
        }
        // The peak is 5 + 30 = 35; the slack is for frames that fall just beside it.
        EXPECT_NEAR(top, 35.f, 0.5f);  // reaches the full punch
        if (c.elasticity == 0.f) {
            // Vibrato 1 gets no check of the backward swing, because its two steps only go out and
            // return.
            EXPECT_GE(bottom, 5.f);  // never swings behind the start
        } else if (c.vibrato > 1) {
            EXPECT_LT(bottom, 0.f);
        }
        EXPECT_EQ(ys.back(), start);
        EXPECT_FALSE(h.isActive());
    }

    // Punching the scale over two loops ends back on the start.
    auto obj = GameObject::create("pulse");
    // Two loops of 0.5 s fill the 60 frames below; anything left over from the first loop would
    // show in the final scale.
    auto h = Tweens::punchScale(obj, Vec3{0.5f, 0.5f, 0.f}, 0.5f, 4).setLoops(2);
    frames(60);
    EXPECT_EQ(obj->transform().localScale(), (Vec3{1.f, 1.f, 1.f}));
    EXPECT_FALSE(h.isActive());
}

TEST_F(TweenShortcutTest, ShakeStaysWithinItsStrengthAndComesBack) {
    auto obj = GameObject::create("shakeCamera");
    // The two false flags turn off both snapping and fading, so each jolt keeps the full strength
    // of 20.
    auto h = Tweens::shakePosition(obj, 0.2f, 20.f, 20, 90.f, false, false);
    auto shaker = std::static_pointer_cast<OffsetTweener>(h.lock());
    auto path = track(obj, 12);
    ASSERT_EQ(shaker->offsets().size(), 4u);  // 20 a second for 0.2 s, the last one back home
    // The last offset is the return home with length 0, so the loop stops one short of it.
    for (size_t i = 0; i + 1 < shaker->offsets().size(); ++i)
        EXPECT_NEAR(dist(shaker->offsets()[i], Vec3{}), 20.f, 1e-3f);  // no fading out
    float far = 0.f;
    for (Vec3 p : path) {
        far = std::max(far, dist(p, Vec3{}));
        EXPECT_EQ(p.z, 0.f);
    }
    EXPECT_LE(far, 20.001f);
    // Frames can miss the exact peak of a jolt, so half the strength is enough to show that the
    // object really moved.
    EXPECT_GT(far, 10.f);
    EXPECT_EQ(path.back(), Vec3{});

    // Fading out: each jolt smaller than the last; snapping: whole units only.
    auto snapped = Tweens::shakePosition(obj, 0.5f, 10.f, 10, 90.f, true, true);
    auto fading = std::static_pointer_cast<OffsetTweener>(snapped.lock());
    for (Vec3 p : track(obj, 30)) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
    const auto& o = fading->offsets();
    // Starts at 1 to compare each offset with the one before; the comparison is strict, so two
    // equal jolts would fail.
    for (size_t i = 1; i < o.size(); ++i) EXPECT_LT(dist(o[i], Vec3{}), dist(o[i - 1], Vec3{}));
    EXPECT_EQ(obj->transform().localPosition(), Vec3{});
}

TEST_F(TweenShortcutTest, CatmullRomPathPassesThroughItsPoints) {
    // The spacing is uneven, about 141, 141 and 64, and the last point leaves the plane, so
    // neither equal gaps nor z = 0 can be taken for granted.
    std::vector<Vec3> pts{{0.f, 0.f, 0.f}, {100.f, 100.f, 0.f}, {200.f, 0.f, 0.f}, {250.f, 40.f, 5.f}};
    CatmullRomPath path(pts, 10);
    for (size_t i = 0; i < pts.size(); ++i) {
        EXPECT_EQ(path.pointAtParameter(static_cast<float>(i)), pts[i]);
        // The parameter counts points while the fraction counts length, so this goes through the
        // length measure and is held only to a tolerance.
        EXPECT_LT(dist(path.pointAt(path.fractionAtPoint(i)), pts[i]), 1e-3f) << i;
    }
    // A curve through the points cannot be shorter than the straight lines between them, here
    // about 347.
    EXPECT_GT(path.length(), dist(pts[0], pts[1]) + dist(pts[1], pts[2]) + dist(pts[2], pts[3]) - 1e-3f);
    // Fractions outside 0 to 1 are held at the ends of the path.
    EXPECT_EQ(path.pointAt(-1.f), pts.front());
    EXPECT_EQ(path.pointAt(2.f), pts.back());
    // Constant speed: equal fractions cover equal lengths along the curve.
    float step = dist(path.pointAt(0.50f), path.pointAt(0.51f));
    EXPECT_NEAR(dist(path.pointAt(0.10f), path.pointAt(0.11f)), step, step * 0.1f);
    EXPECT_NEAR(dist(path.pointAt(0.90f), path.pointAt(0.91f)), step, step * 0.1f);
}

TEST_F(TweenShortcutTest, PathTweenWalksThroughItsWaypoints) {
    auto parent = GameObject::create("shakeCamera");
    parent->transform().setLocalPosition(Vec3{-40.f, 10.f, 0.f});
    auto card = GameObject::create("card", parent);
    const Vec3 bend{100.f, 300.f, 0.f}, end{400.f, 0.f, 0.f};
    // Linear easing is needed for the even-speed check below; another ease would change the
    // distance covered per frame.
    Tweens::localPath(card, {bend, end}, 1.f).setEase(Ease::linear);
    auto local = track(card, 60);
    float nearest = 1e9f;
    for (Vec3 p : local) nearest = std::min(nearest, dist(p, bend));
    float perFrame = dist(local[30], local[31]);
    // No frame has to land on the bend itself, but if the path passes through it some frame must
    // be closer than one frame's travel.
    EXPECT_LT(nearest, perFrame);
    EXPECT_EQ(local.back(), end);
    for (size_t i = 1; i < local.size(); ++i) EXPECT_NEAR(dist(local[i - 1], local[i]), perFrame, perFrame * 0.15f) << i;

    // In world space under the same parent: the world point is reached, the local one differs.
    auto coin = GameObject::create("coin", parent);
    Tweens::path(coin, {Vec3{0.f, 200.f, 0.f}, Vec3{300.f, 300.f, 0.f}}, 0.5f).setEase(Ease::inSine);
    frames(30);
    Vec3 w = coin->transform().worldPosition();
    EXPECT_NEAR(w.x, 300.f, 1e-3f);
    EXPECT_NEAR(w.y, 300.f, 1e-3f);
    // The parent stands at x -40 with no scaling, so world 300 is local 340.
    EXPECT_NEAR(coin->transform().localPosition().x, 340.f, 1e-3f);
}

TEST_F(TweenShortcutTest, SnappingShowsWholeUnits) {
    auto ghost = GameObject::create("ghost");
    // 150 units over 48 frames average 3.125 a frame, so without snapping fractions would show.
    Tweens::localMoveY(ghost, 150.f, 0.8f).setSnapping();
    for (Vec3 p : track(ghost, 48)) EXPECT_EQ(p.y, std::round(p.y));
    EXPECT_EQ(ghost->transform().localPosition().y, 150.f);
}

TEST_F(TweenShortcutTest, MissingObjectsGiveEmptyHandles) {
    EXPECT_FALSE(Tweens::localMove(nullptr, Vec3{}, 1.f).isActive());
    // The cast picks the Graphic overload; a bare nullptr would fit the CanvasGroup one just as
    // well.
    EXPECT_FALSE(Tweens::fade(static_cast<Graphic*>(nullptr), 0.f, 1.f).isActive());
    EXPECT_FALSE(Tweens::shakePosition(nullptr, 1.f, 5.f).isActive());
    EXPECT_FALSE(Tweens::path(nullptr, {}, 1.f).isActive());
    EXPECT_EQ(Tweens::kill(nullptr), 0);

    // A path without waypoints holds still and still completes.
    auto obj = GameObject::create("o");
    obj->transform().setLocalPosition(Vec3{1.f, 2.f, 3.f});
    bool done = false;
    // Six frames at 1/60 s make up the 0.1 s, so completion is due on the last frame run below.
    Tweens::localPath(obj, {}, 0.1f).onComplete([&] { done = true; });
    frames(6);
    EXPECT_TRUE(done);
    EXPECT_EQ(obj->transform().localPosition(), (Vec3{1.f, 2.f, 3.f}));
}

}  // namespace
