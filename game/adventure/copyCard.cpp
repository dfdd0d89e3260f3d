#include "game/adventure/copyCard.h"

namespace game {

void copyCard::awake() { instance = ref<copyCard>(); }

void copyCard::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

}  // namespace game
