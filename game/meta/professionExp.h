#pragma once
// The profession panel of the game-over screen: the main profession's level and bar filling by
// time from the settled pours, and the unlock panel showing each unlock stage until confirmed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

struct settlementResult;
struct settlementStage;

class professionExp : public engine::Component {
public:
    engine::Ref<engine::Image> p1ExpBar;  // the profession's picture; child "name"/"Text"
    engine::Ref<engine::Text> expText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Slider> expBar;
    engine::Ref<engine::GameObject> content;  // tiles of the unlock panel (its grandparent is the panel)
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> notice;
    bool start = false;        // a pour is under way
    float duration = 0.8f;     // seconds to pour one level
    float currentExp = 0.f;    // the bar's experience while pouring
    std::string stage;         // the unlock stage shown; empty while none
    static inline engine::Ref<professionExp> instance;

    void awake() override;
    void onDestroy() override;
    // The panel at the profession's level before the settlement.
    void initialize();
    // Starts playing the settled chain.
    void startLevelUp();
    void update() override;
    // The unlock panel's confirm: the next step of the chain.
    void confirm();
    // Hides the unlock panel and lets the settlement clock run on.
    void unlockOver();
    // Where the chain stands (tests).
    size_t chainIndex() const { return index_; }

private:
    const settlementResult* result() const;
    void nextStep();
    void showStage(const settlementStage& s);
    void showLevel(int32_t level, int32_t exp, int32_t need);
    size_t index_ = 0;
    bool playing_ = false;
};

}  // namespace game
