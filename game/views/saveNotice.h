#pragma once
// The player's notice that the run cannot be saved: a strip across the top of the screen, on
// its own canvas above every scene, so it stays readable while scenes change. A save that
// fails again while it is up, or within a minute of it, does not show it again: the player has
// just read it, and one failing save per step would flood the screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class saveNotice : public engine::Component {
public:
    static constexpr const char* kText = "存档失败：进度无法写入存档文件，退出游戏后本局进度将丢失";
    static constexpr float kSeconds = 5.f;          // how long it stays (unscaled time)
    static constexpr float kQuietSeconds = 60.f;    // no second showing sooner than this after the first
    static inline engine::Ref<saveNotice> instance;

    // Hooks the notice to the save writer's failures.
    static void install();
    // Shows the notice (building it on first use) unless it was shown within kQuietSeconds.
    static void show();

    void update() override;
    void onDestroy() override;

    bool showing() const;

private:
    float left = 0.f;                 // seconds it stays up
    double lastShown = -1e9;          // unscaled time of the last showing
    double clock = 0.0;               // unscaled seconds since it was built
};

}  // namespace game
