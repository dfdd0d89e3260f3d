#include "game/adventure/deleteCard.h"

namespace game {

void deleteCard::awake() { instance = ref<deleteCard>(); }

void deleteCard::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

}  // namespace game
