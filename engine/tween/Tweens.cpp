/*
 * Makes each tween from a getter and a setter over one property, then hands it to TweenManager,
 * which runs it; the caller keeps only a handle. Object and component tweens share two builders,
 * while punches, shakes and paths reuse the same accessors with their own tweener classes. The
 * target is set before the tween is registered. A plain tween's start value is not read here but
 * by the getter when the tween starts, so one that is delayed or queued begins from wherever the
 * object is by then.
 */
#include "engine/tween/Tweens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/OffsetTweener.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Takes a void pointer so objects, graphics and canvas groups can share one check. It returns true
// for null, letting a caller log and leave with an empty handle in one line, before anything
// dereferences the pointer.
bool missing(const void* p, const char* what) {
    if (p) return false;
    Log::warn(std::string("tween: ") + what + " of a missing object was not made");
    return true;
}

// Reads and writes go through a weak handle, so a tween outliving its object touches nothing.
template <class T, class Get, class Set>
std::pair<std::function<T()>, std::function<void(const T&)>> objectAccess(GameObject* obj, Get get, Set set) {
    // Both lambdas copy this handle and neither captures the raw pointer, which could dangle once
    // the object is gone.
    Ref<GameObject> r = obj->ref();
    return {[r, get]() -> T {
                GameObject* o = r.get();
                // The getter must return something even when the object is gone. The zero value
                // reaches nothing, because the setter tests the same handle and skips the write.
                return o ? get(o->transform()) : T{};
            },
            [r, set](const T& v) {
                if (GameObject* o = r.get()) set(o->transform(), v);
            }};
}

// T is named by the caller because it cannot be deduced from the accessors; it fixes which lerp,
// add and snap overloads the Tweener uses.
template <class T, class Get, class Set>
TweenHandle objectTween(GameObject* obj, T end, float duration, Get get, Set set) {
    auto [getter, setter] = objectAccess<T>(obj, get, set);
    auto t = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
    t->setTarget(obj);
    return TweenHandle(TweenManager::add(t));
}

// The counterpart of objectTween for a property stored on a component. The weak handle is to the
// component itself, so the tween also stops writing when only the component is removed and its
// object lives on.
template <class C, class T, class Get, class Set>
TweenHandle componentTween(C* c, T end, float duration, Get get, Set set) {
    // The `template` keyword is needed because the type of c depends on C; without it the `<`
    // would parse as less-than.
    Ref<C> r = c->template ref<C>();
    auto t = std::make_shared<Tweener<T>>(
        [r, get]() -> T {
            C* p = r.get();
            return p ? get(*p) : T{};
        },
        [r, set](const T& v) {
            if (C* p = r.get()) set(*p, v);
        },
        end, duration);
    // The cast makes the argument a plain Component pointer whatever C is, and compiles only if C
    // derives from Component.
    t->setTarget(static_cast<Component*>(c));
    return TweenHandle(TweenManager::add(t));
}

// Named accessors rather than lambdas, because several shortcuts share each pair: the local
// position serves localMove, punchPosition, shakePosition and localPath.
Vec3 worldPos(RectTransform& t) { return t.worldPosition(); }
void setWorldPos(RectTransform& t, const Vec3& v) { t.setWorldPosition(v); }
Vec3 localPos(RectTransform& t) { return t.localPosition(); }
void setLocalPos(RectTransform& t, const Vec3& v) { t.setLocalPosition(v); }
Vec3 localScale(RectTransform& t) { return t.localScale(); }
void setLocalScale(RectTransform& t, const Vec3& v) { t.setLocalScale(v); }

}  // namespace

TweenHandle Tweens::move(GameObject* obj, Vec3 to, float duration) {
    if (missing(obj, "move")) return {};
    return objectTween<Vec3>(obj, to, duration, worldPos, setWorldPos);
}

// Drives x alone. Each write reads the position afresh and replaces only x, so a moveY tween
// running on the same object keeps its effect: at (1, 2, 0), writing 5 gives (5, 2, 0). move()
// writes all three components and would overwrite such a tween.
TweenHandle Tweens::moveX(GameObject* obj, float x, float duration) {
    if (missing(obj, "move x")) return {};
    return objectTween<float>(
        obj, x, duration, [](RectTransform& t) { return t.worldPosition().x; },
        [](RectTransform& t, float v) {
            Vec3 p = t.worldPosition();
            p.x = v;
            t.setWorldPosition(p);
        });
}

TweenHandle Tweens::moveY(GameObject* obj, float y, float duration) {
    if (missing(obj, "move y")) return {};
    return objectTween<float>(
        obj, y, duration, [](RectTransform& t) { return t.worldPosition().y; },
        [](RectTransform& t, float v) {
            Vec3 p = t.worldPosition();
            p.y = v;
            t.setWorldPosition(p);
        });
}

TweenHandle Tweens::localMove(GameObject* obj, Vec3 to, float duration) {
    if (missing(obj, "local move")) return {};
    return objectTween<Vec3>(obj, to, duration, localPos, setLocalPos);
}

// Same read-modify-write as moveX, but in the parent's space, so the object still follows a parent
// that moves meanwhile.
TweenHandle Tweens::localMoveX(GameObject* obj, float x, float duration) {
    if (missing(obj, "local move x")) return {};
    return objectTween<float>(
        obj, x, duration, [](RectTransform& t) { return t.localPosition().x; },
        [](RectTransform& t, float v) {
            Vec3 p = t.localPosition();
            p.x = v;
            t.setLocalPosition(p);
        });
}

TweenHandle Tweens::localMoveY(GameObject* obj, float y, float duration) {
    if (missing(obj, "local move y")) return {};
    return objectTween<float>(
        obj, y, duration, [](RectTransform& t) { return t.localPosition().y; },
        [](RectTransform& t, float v) {
            Vec3 p = t.localPosition();
            p.y = v;
            t.setLocalPosition(p);
        });
}

// x and y each run from their own start value to the same end: from (1, 0.5, 1) to 2 with linear
// easing, halfway is (1.5, 1.25, 1). z is read again at each write, so a change made to it
// elsewhere survives.
TweenHandle Tweens::scale(GameObject* obj, float to, float duration) {
    if (missing(obj, "scale")) return {};
    return objectTween<Vec2>(
        obj, Vec2{to, to}, duration, [](RectTransform& t) { return t.localScale().xy(); },
        [](RectTransform& t, const Vec2& v) {
            Vec3 s = t.localScale();
            t.setLocalScale(Vec3{v.x, v.y, s.z});
        });
}

TweenHandle Tweens::scale(GameObject* obj, Vec3 to, float duration) {
    if (missing(obj, "scale")) return {};
    return objectTween<Vec3>(obj, to, duration, localScale, setLocalScale);
}

// The angle is interpolated as a plain number and takes no shortest way round: from 350 to 10 it
// turns back through 180 instead of crossing 0.
TweenHandle Tweens::rotateZ(GameObject* obj, float degrees, float duration) {
    if (missing(obj, "rotation")) return {};
    return objectTween<float>(
        obj, degrees, duration, [](RectTransform& t) { return t.localRotation(); },
        [](RectTransform& t, float v) { t.setLocalRotation(v); });
}

// Writes only the alpha channel, so the red, green and blue set by other code stay. A color()
// tween on the same graphic writes alpha too, and whichever updates last in a frame wins.
TweenHandle Tweens::fade(Graphic* g, float alpha, float duration) {
    if (missing(g, "fade")) return {};
    return componentTween<Graphic, float>(
        g, alpha, duration, [](Graphic& c) { return c.color.a; }, [](Graphic& c, float v) { c.color.a = v; });
}

TweenHandle Tweens::fade(CanvasGroup* group, float alpha, float duration) {
    if (missing(group, "group fade")) return {};
    return componentTween<CanvasGroup, float>(
        group, alpha, duration, [](CanvasGroup& c) { return c.alpha; }, [](CanvasGroup& c, float v) { c.alpha = v; });
}

TweenHandle Tweens::color(Graphic* g, Color to, float duration) {
    if (missing(g, "colour")) return {};
    return componentTween<Graphic, Color>(
        g, to, duration, [](Graphic& c) { return c.color; }, [](Graphic& c, const Color& v) { c.color = v; });
}

TweenHandle Tweens::punchPosition(GameObject* obj, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (missing(obj, "punch")) return {};
    auto [getter, setter] = objectAccess<Vec3>(obj, localPos, setLocalPos);
    auto t = std::make_shared<PunchTweener>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
    t->setTarget(obj);
    return TweenHandle(TweenManager::add(t));
}

// The same tweener as punchPosition, given the scale accessors instead. They write all three
// components, so z is written too, unlike in the single-number scale().
TweenHandle Tweens::punchScale(GameObject* obj, Vec3 punch, float duration, int vibrato, float elasticity) {
    if (missing(obj, "punch scale")) return {};
    auto [getter, setter] = objectAccess<Vec3>(obj, localScale, setLocalScale);
    auto t = std::make_shared<PunchTweener>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
    t->setTarget(obj);
    return TweenHandle(TweenManager::add(t));
}

TweenHandle Tweens::shakePosition(GameObject* obj, float duration, float strength, int vibrato, float randomness,
                                  bool snapping, bool fadeOut) {
    // The Vec3 argument selects the other overload, so this does not call itself. The null check
    // is left to that overload, which keeps the warning to one.
    return shakePosition(obj, duration, Vec3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}

TweenHandle Tweens::shakePosition(GameObject* obj, float duration, Vec3 strength, int vibrato, float randomness,
                                  bool snapping, bool fadeOut) {
    if (missing(obj, "shake")) return {};
    auto [getter, setter] = objectAccess<Vec3>(obj, localPos, setLocalPos);
    auto t = std::make_shared<ShakeTweener>(std::move(getter), std::move(setter), duration, strength, vibrato,
                                            randomness, fadeOut);
    t->setTarget(obj);
    // The constructor has no parameter for snapping, so it is set separately, before the tween is
    // registered.
    t->setSnapping(snapping);
    return TweenHandle(TweenManager::add(t));
}

// The points are taken by value and moved onward, so a list the caller keeps can change later
// without affecting the path.
TweenHandle Tweens::path(GameObject* obj, std::vector<Vec3> points, float duration, int resolution) {
    if (missing(obj, "path")) return {};
    auto [getter, setter] = objectAccess<Vec3>(obj, worldPos, setWorldPos);
    auto t = std::make_shared<PathTweener>(std::move(getter), std::move(setter), std::move(points), duration, resolution);
    t->setTarget(obj);
    return TweenHandle(TweenManager::add(t));
}

TweenHandle Tweens::localPath(GameObject* obj, std::vector<Vec3> points, float duration, int resolution) {
    if (missing(obj, "local path")) return {};
    auto [getter, setter] = objectAccess<Vec3>(obj, localPos, setLocalPos);
    auto t = std::make_shared<PathTweener>(std::move(getter), std::move(setter), std::move(points), duration, resolution);
    t->setTarget(obj);
    return TweenHandle(TweenManager::add(t));
}

TweenHandle Tweens::value(float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter and the setter are separate function objects, so the number lives in shared
    // storage that both own. It is freed with the last of them.
    auto current = std::make_shared<float>(from);
    auto t = std::make_shared<Tweener<float>>(
        [current] { return *current; },
        [current, onValue = std::move(onValue)](const float& v) {
            *current = v;
            // An empty callback is allowed; calling an empty std::function would throw.
            if (onValue) onValue(v);
        },
        to, duration);
    // Marks the start as captured, so startup() does not call the getter. makeFrom() still does:
    // for a value from 0 to 10 it reads 0 and turns the tween round to run from 10 to 0.
    t->setStartValue(from);
    return TweenHandle(TweenManager::add(t));
}

// A bare Tween that drives no value: the wait is its duration and fn is its completion callback.
// No target is set, so whatever fn captures must stay valid until it runs, unless the caller binds
// the tween.
TweenHandle Tweens::delayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto t = std::make_shared<Tween>(delay);
    t->onComplete(std::move(fn));
    t->setIgnoreTimeScale(ignoreTimeScale);
    return TweenHandle(TweenManager::add(t));
}

SequenceHandle Tweens::sequence() {
    auto s = std::make_shared<Sequence>();
    // Registered while still empty; the caller fills it afterwards through the handle, which is
    // built from the Sequence pointer to keep its full type.
    TweenManager::add(s);
    return SequenceHandle(s);
}

}  // namespace engine
