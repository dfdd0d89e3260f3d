#pragma once
// The before-run screen: the hero panel, then the profession and difficulty panel with the start
// button. Starting builds and saves the run, plays the 7.5 s intro (the hero walks off, the
// screen fades) and opens the level screen.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class beforeBattleControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> confirmButton;    // the start button
    engine::Ref<engine::Text> winningStreak;
    engine::Ref<engine::GameObject> nextPanel;        // profession and difficulty
    engine::Ref<engine::GameObject> heroChoicePanel;  // moved away by the intro
    engine::Ref<engine::Image> fadeInOut;
    engine::Ref<engine::Image> hero;                  // the intro's hero; its parent is the figure that walks
    engine::Ref<engine::GameObject> villagers;        // each child has a speech bubble "talk"
    engine::Ref<engine::GameObject> backButton;       // hidden once the intro runs
    static inline engine::Ref<beforeBattleControl> instance;

    // Intro timings in seconds.
    static constexpr float panelAway = 0.5f, pause = 2.f, walk = 4.f, fade = 1.f;

    void awake() override;
    void start() override;
    // Shows the start button once a hero and a profession are chosen.
    void update() override;
    void onDestroy() override;

    // The hero confirm button: on to the profession and difficulty panel.
    void chooseProfessionDifficulty();
    // Starts the run once: builds it, saves it and plays the intro.
    void startGame();
    void back();
    void loadLevelScene();
    void loadMainMenu();

    bool started() const { return started_; }

private:
    void playIntro();
    void loopVillagers();
    bool started_ = false;
};

}  // namespace game
