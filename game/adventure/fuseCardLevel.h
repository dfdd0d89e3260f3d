#pragma once
// The fusion steps "随从融合" and "法术融合": a material card is folded into a main card of the
// same kind; the result keeps the main card and its stones and gains the material as its fused
// second card. A card already fused takes no part in another fusion.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/battleCardClass.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class cardPrefab;

class fuseCardLevel : public engine::Component {
public:
    static inline engine::Ref<fuseCardLevel> instance;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> notice;
    engine::Ref<engine::GameObject> materialCard;  // the material slot
    engine::Ref<engine::GameObject> targetCard;    // the main-card slot
    engine::Ref<engine::GameObject> buttonFuse;    // the fuse control; its tooltips show at it
    std::function<engine::GameObject*(engine::GameObject* parent)> cardPrefab;  // card view template
    engine::Ref<engine::GameObject> fuseCardPanel; // the candidate list
    engine::Ref<engine::Text> title2;
    engine::Ref<engine::Text> notice2;
    engine::Ref<engine::GameObject> content;       // the candidate views
    engine::Ref<game::cardPrefab> selectedCard;    // the candidate last picked in fuse mode
    engine::Ref<engine::GameObject> fuseCardInfoPanel;  // the preview with its confirm
    engine::Ref<engine::GameObject> cardContent;        // the preview's card view
    bool fuseMonster = true;          // minion fusion, or spell fusion
    bool isSelectingMaterial = true;  // the candidate list fills the material slot, or the main slot
    engine::Ref<engine::Text> helpText;  // the rules; its parent is the help panel

    std::shared_ptr<battleCardClass> currentMaterial;  // the material (none at first)
    std::shared_ptr<battleCardClass> currentTarget;    // the main card
    std::shared_ptr<battleCardClass> finalCard;        // the fused result

    void awake() override;
    void onDestroy() override;
};

}  // namespace game
