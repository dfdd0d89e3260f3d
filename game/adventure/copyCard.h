#pragma once
// The "复制牌" step: the deck in copy mode; the confirmed card is copied whole into the deck.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class cardPrefab;

class copyCard : public engine::Component {
public:
    static inline engine::Ref<copyCard> instance;

    engine::Ref<engine::GameObject> content;  // the deck's card views
    std::function<engine::GameObject*(engine::GameObject* parent)> cardPrefab;  // card view template
    engine::Ref<game::cardPrefab> selectedCard;  // the card view last picked in copy mode

    void awake() override;
    void onDestroy() override;
};

}  // namespace game
