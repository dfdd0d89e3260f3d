#pragma once
// Runs every live tween once per frame (scaled or unscaled time per tween) and kills the tweens
// of destroyed objects.
namespace engine {

class TweenManager {
public:
    static void update();
    // Kills every tween (scene reset in tests).
    static void killAll();
};

}  // namespace engine
