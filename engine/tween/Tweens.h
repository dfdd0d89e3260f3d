#pragma once
// Shortcuts that make the game's tweens: moves, scales, rotation, fades and colours, punches,
// shakes, Catmull-Rom paths, plain values, delayed calls and sequences. Each tween of an object
// or widget is bound to it (it dies with it). A null object gives an empty handle (logged).
// Positions: "world" is root-canvas space, "local" the parent's space; punches and shakes work
// on the local position.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;

class Tweens {
public:
    // World position to `to`.
    static TweenHandle move(GameObject* obj, Vec3 to, float duration);
    static TweenHandle moveX(GameObject* obj, float x, float duration);
    static TweenHandle moveY(GameObject* obj, float y, float duration);
    // Local position to `to`.
    static TweenHandle localMove(GameObject* obj, Vec3 to, float duration);
    static TweenHandle localMoveX(GameObject* obj, float x, float duration);
    static TweenHandle localMoveY(GameObject* obj, float y, float duration);
    // Local scale: x and y to `to` (z kept), or all three.
    static TweenHandle scale(GameObject* obj, float to, float duration);
    static TweenHandle scale(GameObject* obj, Vec3 to, float duration);
    // Local z rotation to `degrees` (no wrapping: 0 to 360 turns once).
    static TweenHandle rotateZ(GameObject* obj, float degrees, float duration);
    // Alpha of an image or text (Graphic::color.a), or of a group.
    static TweenHandle fade(Graphic* g, float alpha, float duration);
    static TweenHandle fade(CanvasGroup* group, float alpha, float duration);
    // Whole colour of an image or text, alpha included.
    static TweenHandle color(Graphic* g, Color to, float duration);
    // Local position punched toward `punch` and back.
    static TweenHandle punchPosition(GameObject* obj, Vec3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1.f);
    // Local scale punched by `punch` and back.
    static TweenHandle punchScale(GameObject* obj, Vec3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1.f);
    // Local position shaken in x and y and brought back to where it was.
    static TweenHandle shakePosition(GameObject* obj, float duration, float strength, int vibrato = 10,
                                     float randomness = 90.f, bool snapping = false, bool fadeOut = true);
    static TweenHandle shakePosition(GameObject* obj, float duration, Vec3 strength, int vibrato = 10,
                                     float randomness = 90.f, bool snapping = false, bool fadeOut = true);
    // World position along a Catmull-Rom path from where it is through `points`.
    static TweenHandle path(GameObject* obj, std::vector<Vec3> points, float duration, int resolution = 10);
    // The same in local coordinates.
    static TweenHandle localPath(GameObject* obj, std::vector<Vec3> points, float duration, int resolution = 10);
    // A number from `from` to `to`, handed to `onValue` every frame (unbound; see setTarget).
    static TweenHandle value(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls `fn` after `delay` seconds of scaled (or unscaled) time (unbound; see setTarget).
    static TweenHandle delayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);
    // An empty sequence to fill.
    static SequenceHandle sequence();

    // Any float, Vec2, Vec3 or Color reached by a getter and a setter (unbound; see setTarget).
    template <class T>
    static TweenHandle to(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
        auto t = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
        return TweenHandle(TweenManager::add(t));
    }

    // Kills every tween bound to `obj` (or completes them); returns how many.
    static int kill(GameObject* obj, bool complete = false) { return TweenManager::killTweensOf(obj, complete); }
};

}  // namespace engine
