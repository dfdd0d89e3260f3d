#include "game/adventure/randomEvent.h"

namespace game {

void randomEvent::awake() { instance = ref<randomEvent>(); }

void randomEvent::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

}  // namespace game
