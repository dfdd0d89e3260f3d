#include "game/adventure/fuseCardLevel.h"

namespace game {

void fuseCardLevel::awake() { instance = ref<fuseCardLevel>(); }

void fuseCardLevel::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

}  // namespace game
