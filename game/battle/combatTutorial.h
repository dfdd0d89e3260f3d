#pragma once
// The combat tutorial of a new player's first battle: either scripted steps (texts, highlight
// masks and hint pointers on a timeline, holding the battle while a text is up and the player's
// input to the one action a step expects) or a book of picture pages over a free battle. Once
// the profile has finished it, it does nothing and every input passes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/tutorialExcel.h"

namespace game {

// The battle inputs that pass through the tutorial's gate.
enum class tutorialInput {
    endTurn,           // the end-turn button
    handPress,         // press and release of a hand card
    dragOrDoubleTap,   // begin drag and double tap of a hand card
    cardPlayed,        // a card leaves the hero's hand as played
    clickCharacter,    // a tap on a character
    minionTipsClosed,  // the tips of a held minion close
};

// What the gate decides for one input.
struct gateResult {
    bool allow = true;     // the input goes on
    bool trigger = false;  // the step's input happened (called before the input goes on)
    bool operator==(const gateResult&) const = default;
};

class combatTutorial : public engine::Component {
public:
    std::string tutorialState;  // "禁止操作", "限定操作", "自由操作"; empty when finished
    engine::Ref<engine::GameObject> tMask, tTips, tContent;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> imageText;  // its parent is the page panel
    engine::Ref<engine::GameObject> leftButton, rightButton;
    int index = 0;
    static inline engine::Ref<combatTutorial> instance;

    // The gate as a table: state x input x whether the input matches the step.
    static gateResult gate(std::string_view state, tutorialInput input, bool judge);
    // Applies the gate to an input of the current battle (`name`: the card or character);
    // true when the input may go on. Without an unfinished tutorial everything passes.
    static bool pass(tutorialInput input, std::string_view name = {});
    // The shipped step and page texts with their highlight tags and line breaks.
    static std::string stepText(std::string_view content);
    static std::string pageText(std::string_view content);
    // Builds the tutorial layer (text panels, masks, pointers, picture, page panel) under the
    // battle canvas, with the component on it.
    static combatTutorial* create(engine::GameObject* canvas);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Whether an input matches the current step.
    bool actionJudge(std::string_view action, std::string_view param) const;
    // The step's input happened: on to the next step.
    void trigger();
    // Closes the shown text (its time is up, or it was tapped).
    void click();
    // The page buttons; left is the previous page.
    void clickLeftRightButton(bool left);

    // Where the tutorial stands (tests).
    bool hasStep() const { return hasStep_; }
    const combatT& currentStep() const { return ctInfo_; }
    bool textShown() const { return startTiming2_; }
    int finishSent() const { return finishSent_; }

private:
    bool scripted() const;
    void loadStep(int i);
    void passLast();
    void sendFinish();
    void showPage();
    engine::GameObject* element(const std::vector<engine::Ref<engine::GameObject>>& list, int i, const char* what);
    void setMask(int i, float scale);
    void setActive(const std::vector<engine::Ref<engine::GameObject>>& list, int i, const char* what, bool on);

    float clock_ = 0.f, clock2_ = 0.f, delay_ = 0.f, duration_ = 0.f;
    combatT ctInfo_;
    bool hasStep_ = false;
    bool startTiming_ = true;
    bool startTiming2_ = false;
    std::vector<engine::Ref<engine::GameObject>> maskList_, tipsList_, contentList_;
    int finishSent_ = 0;
};

}  // namespace game
