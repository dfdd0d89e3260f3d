#pragma once
// A preview tile of the boss step: the boss or a starting minion with its attack, health and
// marked description; when the touch on it ends, the tooltip lists its keyword tips for 3 s.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "game/data/cardExcel.h"
#include "game/data/characterClass.h"

namespace game {

class initialMonsterPrefab : public engine::Component,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler {
public:
    static constexpr float width = 260.f;
    static constexpr float height = 380.f;
    static constexpr float tipsSeconds = 3.f;
    static constexpr float tipsWidth = 600.f;

    engine::Ref<engine::Image> head;
    engine::Ref<engine::Text> atk, atkTimes, hp, des;
    std::shared_ptr<characterClass> monster;
    std::vector<tipsInformation> tipsList;

    static initialMonsterPrefab* create(engine::GameObject* parent, const char* objectName = "initialMonsterPrefab");

    // Fills the tile for a boss or a minion.
    void show(const std::shared_ptr<characterClass>& mInfo);
    // Marks the description's keywords and collects their tips.
    void setDesKeyword();

    void onPointerEnter(engine::PointerEventData& e) override;
    // The touch ended: the tips tooltip beside the tile.
    void onPointerExit(engine::PointerEventData& e) override;
};

}  // namespace game
