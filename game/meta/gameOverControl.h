#pragma once
// The game-over screen's conductor: settles the run once when the scene starts (and saves it),
// then plays the result back as timed stages on one clock (title, boss bar, profession panel,
// buttons) while the achievements finished in the run pop up one by one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/meta/settlementModel.h"

namespace game {

class gameOverControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> titleG;
    engine::Ref<engine::GameObject> progressBarG;
    engine::Ref<engine::GameObject> professionExpG;
    engine::Ref<engine::GameObject> buttonListG;
    engine::Ref<engine::GameObject> buttonDeck;  // shows the cleared-run record; only after 10 kills
    engine::Ref<engine::GameObject> achievementList;  // where the pop-ups go, newest first
    engine::Ref<engine::Text> titleText;
    bool pause = false;        // holds the clock while the bar and the profession panel run
    std::string stage = "起始";
    float clock = 0.f;
    float clock2 = 0.f;        // towards the next achievement pop-up
    int32_t pLevel = 0;
    settlementResult result;   // what this settlement decided, computed at start
    static inline engine::Ref<gameOverControl> instance;

    static constexpr float popUpEvery = 0.5f;
    static constexpr float popUpLife = 3.3f;

    void awake() override;
    // Settles the run and saves it at once, so closing the game mid-screen loses nothing.
    void start() override;
    void update() override;
    void onDestroy() override;

    // The cleared run's record in the viewer.
    void showPassDeck();
    void returnToMain();
    // A new run: the before-run choices.
    void newCommonGame();

private:
    void advanceStages();
    void popUpAchievements(float dt);
    bool finishedSent_ = false;
};

}  // namespace game
