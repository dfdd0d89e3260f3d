#include "game/adventure/shopLevel.h"

namespace game {

void shopLevel::awake() { instance = ref<shopLevel>(); }

void shopLevel::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

}  // namespace game
