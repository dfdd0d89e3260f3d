#pragma once
// The "删牌" step, also opened by the event "换牌": deck cards are removed for gold, the price
// kept in the step record and raised after each removal. It ends only through its end control.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/awardAfterBattleClass.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class cardPrefab;

class deleteCard : public engine::Component {
public:
    static inline engine::Ref<deleteCard> instance;

    engine::Ref<engine::Text> notice;          // price and gold left
    engine::Ref<engine::GameObject> content;   // the deck's card views
    std::function<engine::GameObject*(engine::GameObject* parent)> cardPrefab;  // card view template
    engine::Ref<game::cardPrefab> selectedCard;  // the card view last picked in delete mode
    // The record whose `deleteCardPrice` is charged.
    std::shared_ptr<awardAfterBattleClass> aClass = std::make_shared<awardAfterBattleClass>();

    void awake() override;
    void onDestroy() override;
};

}  // namespace game
