#pragma once
// The battle screen's panels: the hero's draw count and the gold counter, the pile viewer that
// pauses the battle while open, the success and failure panels with their buttons (continue,
// retry from the save, give up), the in-run menu's opening, the battle speed button and the
// coins that fly from a dying gold-carrying minion to the gold counter. One per battle scene.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class cardPrefab;
class monsterIconUI;

class panelUIControl : public engine::Component {
public:
    static inline engine::Ref<panelUIControl> instance;

    engine::Ref<engine::Text> heroDrawCard;        // "+" and the hero's cards drawn per turn
    engine::Ref<engine::GameObject> menuPanel;     // the in-run menu
    engine::Ref<engine::GameObject> giveUpBtn;     // the menu's settle-the-run button
    engine::Ref<engine::GameObject> cardListPanel; // the pile viewer
    engine::Ref<engine::GameObject> content;       // its card list
    engine::Ref<engine::Text> title;               // its title
    engine::Ref<engine::GameObject> successPanel;
    engine::Ref<engine::Text> goldAward;           // the success panel's gold figure
    engine::Ref<engine::GameObject> failurePanel;
    engine::Ref<engine::GameObject> failureGiveUp; // the failure panel's give-up button
    engine::Ref<engine::Text> battleSpeed;         // the speed label; its parent is the button
    engine::Ref<engine::Text> tempGold;            // the gold counter; its parent's first child is the coin icon
    engine::AnimationCurve aCurve;                 // the ease of a coin's first hop

    // Builds every panel of the battle screen under `canvas` and wires their buttons.
    void buildPanels(engine::GameObject* canvas);

    void awake() override;
    // Speed set-up.
    void start() override;
    void onDestroy() override;
    // Counters.
    void update() override;

    // Lists "抽牌堆", "弃牌堆" or "消耗牌堆" and pauses the battle (not during the set-up).
    void openHeroDeckPanel(const std::string& type);
    void closeHeroDeckPanel();
    // Freezes the game (time scale 0) and opens the success panel with the gold won.
    void openSuccessPanel();
    // Freezes the game and opens the failure panel (no give-up in the tutorial battle).
    void openFailurePanel();
    // Leaves the won battle: the level screen, the settlement after the tenth boss, or after the
    // tutorial battle a new run.
    void closeSuccessPanel();
    // Retries the lost battle from the save written when it was entered.
    void restartBattle();
    // Gives the run up: to the settlement, saving nothing.
    void giveUp();
    void openMenuPanel();
    void closeMenuPanel();
    // 1 -> 2 -> 3 -> 4 -> 1, kept for the next battle.
    void changeBattleSpeed();

    // The gold a win pays: level row + difficulty + after-battle bonus + coin gold (0 in the
    // tutorial battle, which shows the hero's gold instead).
    static int32_t battlePayout();
    // A gold-carrying enemy minion died: its sound, the coin gold credited now, the coins flying.
    static void enemyMonsterGoldAward(monsterIconUI& minion);
    // The coins one gold minion is worth ("金怪奖励"; 50 without the row; 0 for 0, below or not a number).
    static int32_t goldMonsterCoins();
    // One coin worth `num` from `startPosition` (world) to the gold counter.
    void createSingleCoin(engine::Vec3 startPosition, int32_t num);

    // What the gold counter shows: raised by each coin as it lands.
    int32_t shownGold() const { return shownGold_; }
    // Coins still flying (tests).
    int32_t coinsInFlight() const { return coinsInFlight_; }

private:
    engine::GameObject* buildResultPanel(engine::GameObject* canvas, const char* name, const char* titleText,
                                         uint32_t tint);
    void buildTopBar(engine::GameObject* canvas);
    void buildPileViewer(engine::GameObject* canvas);
    void buildMenu(engine::GameObject* canvas);
    void showSpeed();
    void coinLanded(engine::GameObject* coin, int32_t num);

    int32_t shownGold_ = 0;
    int32_t coinsInFlight_ = 0;
    bool pileOpen = false;
};

}  // namespace game
