/*
 * Shows the deck as selectable copy-mode views and offers a way out only when the deck is empty,
 * since otherwise a card has to be copied.
 */
#include "game/adventure/copyCard.h"

#include "engine/core/GameObject.h"
#include "game/adventure/stepCalls.h"
#include "game/adventure/stepViews.h"
#include "game/data/player.h"

namespace game {

void copyCard::awake() { instance = ref<copyCard>(); }

void copyCard::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

void copyCard::openPanel() {
    isOpen = true;
    selectedCard.reset();
    stepViews::clear(content.get());
    if (leaveBtn) leaveBtn->setActive(player::deck.empty());
    for (const auto& c : player::deck) stepViews::cardView(cardPrefab, content.get(), c, cardSelectType::copy);
}

}  // namespace game

namespace game {

void copyCard::leave() {
    // The deck is tested again here, so leaving does not rest on the button's visibility alone.
    if (!isOpen || !player::deck.empty()) return;
    stepCalls::endStep();
}

}  // namespace game
