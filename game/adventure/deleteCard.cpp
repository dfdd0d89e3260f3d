/*
 * Lists the deck in delete mode beside a notice of price and gold. The notice is plain text, so
 * freshNotice must run again whenever either number changes.
 */
#include "game/adventure/deleteCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/adventure/stepCalls.h"
#include "game/adventure/stepViews.h"
#include "game/data/player.h"

namespace game {

void deleteCard::awake() { instance = ref<deleteCard>(); }

void deleteCard::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

void deleteCard::openPanel(const std::shared_ptr<awardAfterBattleClass>& a) {
    // A null step gets an empty record, because freshNotice dereferences aClass without a check.
    aClass = a ? a : std::make_shared<awardAfterBattleClass>();
    isOpen = true;
    selectedCard.reset();
    stepViews::clear(content.get());
    for (const auto& c : player::deck) stepViews::cardView(cardPrefab, content.get(), c, cardSelectType::delete_);
    freshNotice();
}

void deleteCard::freshNotice() {
    if (notice) notice->setText(noticeText(priceOf(*aClass), player::gold));
}

void deleteCard::closePanel() {
    if (!isOpen) return;
    stepCalls::endStep();
}

}  // namespace game
