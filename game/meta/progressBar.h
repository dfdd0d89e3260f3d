#pragma once
// The boss bar of the game-over screen: the run's bosses on ten marks, lit one per 0.3 s with a
// "+N" of each boss's experience, the bar filling a ninth per mark.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace game {

class progressBar : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> bossFinishList;  // ten marks; each parent shows a boss head
    engine::Ref<engine::Slider> bar;
    bool start = false;
    std::function<engine::GameObject*(engine::GameObject*)> expText;  // template of the "+N" pop-up, child "Text"
    engine::Ref<engine::GameObject> canvas;
    float clock = 0.f;
    float duration = 0.3f;  // seconds per boss
    int32_t bossNum = 1;    // the next boss to count, from 1
    static inline engine::Ref<progressBar> instance;

    void awake() override;
    void onDestroy() override;
    // Boss heads on the marks, the bar at 0.
    void initialize();
    void update() override;
};

}  // namespace game
