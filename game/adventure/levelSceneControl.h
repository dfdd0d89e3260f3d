#pragma once
// The level screen: walks the run's steps one at a time. It opens the step at the current
// position (the row's boss at column 0, else the step record there, at once or through a chooser
// of two options), dispatches each option to its step screen or applies it on the spot, and on
// every finished step moves on, saves and cross-fades to the next one. At the run's first step it
// also shows the opening's starting cards with the offer to re-roll the opening.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/awardAfterBattleClass.h"
#include "game/data/levelExcel.h"

namespace game {

class levelSceneControl : public engine::Component {
public:
    using objectTemplate = std::function<engine::GameObject*(engine::GameObject* parent)>;

    engine::Ref<engine::Image> fadeInOut;  // full-screen cover faded out when the scene starts
    engine::Ref<engine::GameObject> chooseLevelPanel;
    engine::Ref<engine::GameObject> awardNChoose1Panel, battleLevelPanel, shopPanel, randomEventPanel, fuseCardPanel,
        getAwardPanel;
    engine::Ref<engine::GameObject> levelList;  // the chooser's option tiles
    objectTemplate levelOptionPrefab;
    engine::Ref<engine::GameObject> deleteCardPanel, copyCardPanel;
    engine::Ref<engine::GameObject> enchantment;  // the stone-bag button
    engine::Ref<engine::GameObject> initialCardPanel;
    engine::Ref<engine::Text> newOpeningTips;
    engine::Ref<engine::GameObject> initialCardList;
    objectTemplate cardPrefab;
    engine::Ref<engine::GameObject> mask;  // blocks input from the end of a step to the next fade-in's end
    static inline engine::Ref<levelSceneControl> instance;

    static constexpr float disappearTime = 0.5f;  // length of each fade

    void awake() override;
    void start() override;
    // The fades, on frame time x battle speed.
    void update() override;
    void onDestroy() override;

    // Opens the step at the current position.
    void showLevel();
    // Opens the screen of the option being shown, for the current step.
    void createCurrentLevel();
    // The chooser's pick.
    void confirmCurrentAward(const awardInformation& a);
    // Ends the shown step: moves on, saves and fades to the next. Acts once per shown step.
    void nextLevel();
    void showInitialCard();
    // Re-rolls the whole opening (ends the winning streak) and opens the scene again.
    void newOpening();

    // Whether a step is on screen and not yet ended: controls that end or give on a step act only
    // then, so a double tap never skips a step or gives twice.
    static bool stepOpen();

    // Reads for tests.
    const std::shared_ptr<awardAfterBattleClass>& currentStep() const { return awardClass; }
    const awardInformation& currentOption() const { return currentAwardInfo; }
    const std::vector<awardInformation>& options() const { return levelOptions; }
    engine::GameObject* currentPanel() const { return currentLevel.get(); }
    bool fading() const { return isDisappearing || isAppearing; }

private:
    void fadeIn(const engine::Ref<engine::GameObject>& panel);
    void setAlpha(float a);
    void giveGold();
    void giveHealth();
    // Moves the position on from where it stands; false when nothing is left after it.
    bool advance();
    void settleRun();

    std::vector<awardInformation> levelOptions;
    std::shared_ptr<awardAfterBattleClass> awardClass = std::make_shared<awardAfterBattleClass>();
    awardInformation currentAwardInfo;
    engine::Ref<engine::GameObject> currentLevel;
    bool isDisappearing = false;
    bool isAppearing = false;
    float clock = 0.f;
    bool stepShown = false;  // a step is open and nextLevel has not ended it
};

// An option tile of the chooser.
class levelOptionPrefab : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> name;
    awardInformation aInfo;

    static levelOptionPrefab* create(engine::GameObject* parent);
    void show(const awardInformation& a);
    // The tile's tap: the chooser picks this option.
    void beSelected();
};

}  // namespace game
