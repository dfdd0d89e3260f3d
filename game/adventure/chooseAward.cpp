#include "game/adventure/chooseAward.h"

#include "game/data/loadJson.h"

namespace game {

void chooseAward::awake() {
    instance = ref<chooseAward>();
    gold = loadJson::paramInt("跳过奖励").value_or(0);
}

void chooseAward::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

}  // namespace game
