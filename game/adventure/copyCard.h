#pragma once
// The "复制牌" step: the deck in copy mode; the confirmed card is copied whole into the deck.
#include <functional>

#include <memory>

#include "game/data/battleCardClass.h"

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

    engine::Ref<engine::GameObject> leaveBtn;  // shown only for an empty deck, which has nothing to copy
    bool isOpen = false;  // the copy screen is the shown step; its confirm acts only then

    void awake() override;
    void onDestroy() override;

    // Opens the copy screen: the deck in copy mode.
    void openPanel();
    // The leave control of an empty deck: the step ends.
    void leave();

    // Appends a whole copy of `card` (stones and fused card kept, its own records) to the deck.
    static std::shared_ptr<battleCardClass> copyIntoDeck(const battleCardClass& card);
};

}  // namespace game
