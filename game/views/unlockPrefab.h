#pragma once
// The placeholder tile of something not yet met ("未发现") or locked ("未解锁"); a locked one
// shows its unlock condition while the pointer holds it, and for a while after a tap (a mouse
// click is over before anyone could read it).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

namespace game {

class unlockPrefab : public engine::Component,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerClickHandler {
public:
    static constexpr float tapShowSeconds = 3.f;  // how long a tap keeps the condition up

    static constexpr float width = 300.f;
    static constexpr float height = 420.f;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> des;
    engine::Ref<engine::Text> unlockCondition;  // its parent is the condition panel
    std::string undiscovered = "ui/未发现";      // picture of a tile not yet found
    std::string unlock = "ui/未解锁";            // picture of a locked tile
    bool isLocked = true;

    // Builds the tile under `parent`.
    static unlockPrefab* create(engine::GameObject* parent, const char* objectName = "unlockPrefab");

    // Fills the tile: locked with the condition of kind `unlockC` ("击杀首领", "职业等级") and
    // number `unlockP`, or not found.
    void show(bool Lock, const std::string& unlockC, int unlockP);
    void showUnlockCondition();
    void hideUnlockCondition();

    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
    void onPointerClick(engine::PointerEventData& e) override;
    void update() override;

private:
    float tapShowLeft = 0.f;  // seconds the condition stays up after a tap
    static inline engine::Ref<unlockPrefab> lastTapped;  // one tapped condition up at a time
};

// The special-card panel: a card view over the screen with a close control.
class cardInfoPanelPrefab : public engine::Component {
public:
    // Builds the panel under the root canvas; its child "card" takes the card view.
    static cardInfoPanelPrefab* create(engine::GameObject* canvas);
    // Removes the panel.
    void destroySelf();
};

}  // namespace game
