#pragma once
// The battle scene's controller: a per-frame stage machine that sets the battle up on a clock
// ("战前" → "战斗开始" → "勇者入画" → "勇者回合"), starts and ends the hero's turns, and settles
// the result the rules declare. It holds the two leader panels, whose turn it is, whether the
// boss has awakened, the battle's counters and whether the hero may act now. Published in
// `instance` at creation.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
}

namespace game {

class bossIconUI;
class monsterIconUI;

class battlefieldControl : public engine::Component {
public:
    static inline engine::Ref<battlefieldControl> instance;

    engine::Ref<bossIconUI> heroHead;  // the hero's leader panel
    engine::Ref<bossIconUI> bossHead;  // the boss's leader panel
    std::string stage = "战前";        // "战前", "战斗开始", "勇者入画", "勇者回合", "友方随从回合", ...
    engine::Ref<monsterIconUI> currentCharacter;  // whose turn it is
    engine::Ref<engine::GameObject> turnEndForbidden;  // shown while it is not the hero's turn
    engine::Ref<engine::GameObject> turnEndAvailable;  // lit when no hand card can be paid
    bool bossAwake = false;
    int32_t turnNum = 0;          // hero turns begun in this battle
    int32_t discardMagicNum = 0;  // spell cards the player side played
    int32_t discardMonsterNum = 0;
    int32_t tempGold = 0;  // gold from gold-carrying enemy minions, paid out at a win
    // The hero may play cards and end the turn: set when its turn is under way, cleared as soon
    // as an end starts. The overlay mirrors it.
    bool heroMayAct = false;

    // Publishes the controller, sets the global time scale to 1, zeroes the counters and lets
    // every pause reason go.
    void awake() override;
    // The end-turn highlight starts to pulse.
    void start() override;
    // The stage machine and the result, while the battle runs.
    void update() override;
    void onDestroy() override;

    // The boss has fallen: slow motion (time scale 0.1), battle speed 1, result "战斗胜利".
    void succeed();
    // The hero has fallen for good: the same with "战斗失败".
    void fail();
    // "战斗胜利", "战斗失败", "战斗结束" once handled, or empty.
    const std::string& result() const { return result_; }

    // The set-up: the event log emptied, both sides placed with their passives, opening hands
    // and targets.
    void battleBegin();
    // A hero turn starts (the first by the stage machine, later ones by the hand-over).
    void heroTurn();
    // Ends the hero's turn: the button's operation (needs heroMayAct and no hero card in
    // flight) or, with `forced`, the ends heroTurn makes itself (these pass every gate).
    void endHeroTurn(bool forced = false);
    // The second half of ending the hero's turn: turn-end event, attack, hand-over.
    void afterDropCard();
    // The end-turn button was tapped.
    void turnEndButton();
    // A played hero card is still flying to its place.
    static bool heroCardInFlight();

    // The leaders' handles (null without a controller or panel).
    static monsterIconUI* hero();
    static monsterIconUI* boss();
    static monsterIconUI* leaderOf(bool playerTeam) { return playerTeam ? hero() : boss(); }

    // Installs the flow's operations into the battle rules' seams (turn starts, row layout,
    // hand marks, the hands' cards, the gold award).
    static void installSeams();

    // Moves the stage machine on by one frame of `dt` scaled seconds (update calls it).
    void step(float dt);

private:
    void handleWin();
    void handleLoss();
    void showOverlay(bool forbidden);

    std::string result_;
    float clock = 0.f;
    float slowTime = 0.f;
    engine::TweenHandle highlightPulse;
};

}  // namespace game
