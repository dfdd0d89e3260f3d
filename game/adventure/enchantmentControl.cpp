#include "game/adventure/enchantmentControl.h"

namespace game {

void enchantmentControl::awake() { instance = ref<enchantmentControl>(); }

void enchantmentControl::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

}  // namespace game
