#include "game/adventure/getAward.h"

namespace game {

void getAward::awake() { instance = ref<getAward>(); }

void getAward::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

}  // namespace game
