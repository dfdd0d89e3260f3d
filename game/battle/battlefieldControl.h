#pragma once
// The battle scene's controller, as far as the battle rules need it: the two leader panels, the
// stage word, whose turn it is, whether the boss has awakened, the turn count and the result
// that the death rule declares. Published in `instance` at creation.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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

    // Publishes the controller and sets the global time scale to 1.
    void awake() override;
    void onDestroy() override;

    // The boss has fallen: slow motion (time scale 0.1), battle speed 1, result "战斗胜利".
    void succeed();
    // The hero has fallen for good: the same with "战斗失败".
    void fail();
    // "战斗胜利", "战斗失败", "战斗结束" once handled, or empty.
    const std::string& result() const { return result_; }

    // The leaders' handles (null without a controller or panel).
    static monsterIconUI* hero();
    static monsterIconUI* boss();
    static monsterIconUI* leaderOf(bool playerTeam) { return playerTeam ? hero() : boss(); }

private:
    std::string result_;
};

}  // namespace game
