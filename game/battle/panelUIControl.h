#pragma once
// The battle screen's panels, as far as the battle flow needs them now: the success and failure
// panels opened at a result, and the gold of a dying gold-carrying enemy minion. Published in
// `instance` at creation.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class monsterIconUI;

class panelUIControl : public engine::Component {
public:
    static inline engine::Ref<panelUIControl> instance;

    engine::Ref<engine::GameObject> successPanel;
    engine::Ref<engine::Text> goldAward;  // the success panel's gold figure
    engine::Ref<engine::GameObject> failurePanel;
    engine::Ref<engine::Text> tempGold;   // the battle's gold counter

    void awake() override { instance = ref<panelUIControl>(); }
    void onDestroy() override {
        if (instance.get() == this) instance.reset();
    }
    // The gold counter follows the battle's coin gold.
    void update() override;

    // Freezes the game (time scale 0) and opens the success panel with the gold won.
    void openSuccessPanel();
    // Freezes the game and opens the failure panel.
    void openFailurePanel();
    // A gold-carrying enemy minion died: its sound, and the battle's coin gold grows by the
    // parameter "金怪奖励" (50 without the row; nothing for 0, a negative or a non-number).
    static void enemyMonsterGoldAward(monsterIconUI& minion);
    // The coins one gold minion is worth.
    static int32_t goldMonsterCoins();
};

}  // namespace game
