#pragma once
// Owns every live tween and advances each once per frame, on scaled or unscaled time as the
// tween asks. Tweens created while it runs (in callbacks) start with the next frame. Tweens
// bound to an object die with it: the manager listens to the world's destroys.
#include <memory>

namespace engine {

class GameObject;
class Tween;

class TweenManager {
public:
    // Advances every tween by this frame's time (the frame loop calls it after late updates).
    static void update();
    // Kills every tween without callbacks (scene reset in tests).
    static void killAll();
    // Takes a new tween into the manager and returns it.
    static std::shared_ptr<Tween> add(std::shared_ptr<Tween> tween);
    // Kills the tweens bound to `target` (onKill runs), or completes them first when asked;
    // tweens inside sequences just stop. Returns how many.
    static int killTweensOf(GameObject* target, bool complete = false);
    // Whether a live tween is bound to `target`.
    static bool isTweening(GameObject* target);
    // Live tweens outside sequences (tests).
    static int activeCount();

private:
    enum class Ending { silent, kill, complete };
    static int endTweensOf(const GameObject* target, Ending how);
};

}  // namespace engine
