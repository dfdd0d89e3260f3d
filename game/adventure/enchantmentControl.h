#pragma once
// The enchanting screen of the level scene: the stone bag, and the list of deck cards that can
// take a stone. A stone comes from the bag, a stone reward, the stone shop or the event
// "特殊附魔"; its mode (`type`) says what follows once the stone is on a card.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/battleCardClass.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class cardPrefab;
class enchantmentPrefab;

class enchantmentControl : public engine::Component {
public:
    static inline engine::Ref<enchantmentControl> instance;

    engine::Ref<engine::GameObject> enchantmentPanel;      // the stone bag
    engine::Ref<engine::GameObject> content;               // the bag's stone views
    std::function<engine::GameObject*(engine::GameObject* parent)> ePrefab;  // stone view template
    engine::Ref<engine::GameObject> cardEnchantmentPanel;  // the cards that can take the stone
    engine::Ref<engine::GameObject> ceContent;             // its card views
    std::function<engine::GameObject*(engine::GameObject* parent)> cardPrefab;  // card view template
    engine::Ref<engine::Text> notice;                      // the instruction above the card list
    // The stone being applied: a bag view, a shop slot, a reward or an event view.
    engine::Ref<game::enchantmentPrefab> selectedEnchantment;
    engine::Ref<game::cardPrefab> selectedCard;            // the card picked in enchantment mode
    engine::Ref<engine::GameObject> redDot;                // on the bag button; hidden at start

    std::vector<std::shared_ptr<battleCardClass>> canEnchantmentCardList;  // the eligible cards
    int type = 0;  // 0 bag, 1 stone reward, 2 shop, 3 random event

    void awake() override;
    void onDestroy() override;
};

}  // namespace game
